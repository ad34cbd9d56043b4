// Reading the cell values of one named worksheet from an .xlsx workbook (the
// Office Open XML zip package), without a spreadsheet program.
//
// Only what a batch import needs: numbers, shared and inline strings, formula
// strings, booleans, error cells and empty cells, by row and column. Styles,
// dates and formulas are not interpreted (a cell gives its stored value).
//
// A workbook is a few kilobytes of compressed XML that can name a huge sheet,
// so the reader keeps every text once, stores only the cells a row holds and
// refuses a sheet past its limits (below) instead of growing without bound.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

// The last row and column a sheet can have.
inline constexpr int kMaxSheetRow = 1048576;
inline constexpr int kMaxSheetColumn = 16384;
// What one read takes at most: the parts the package lists, the size of a
// part of the package uncompressed (and again once decoded into UTF-8;
// compressed, a sixty-fourth more), the relationships one relationships part
// lists, the entries of the shared-string table and their text, the
// non-empty cells kept (columns 1..maxColumn), and the text of those cells, a
// shared string counted at each cell that refers to it (the import copies it
// for each of them). Text is counted in UTF-8 bytes as it is read, so no text
// grows past its limit.
inline constexpr std::size_t kMaxPackageParts = 100000;
inline constexpr std::uint64_t kMaxWorkbookPartBytes = 64u << 20;
inline constexpr std::size_t kMaxRelationships = 10000;
inline constexpr std::size_t kMaxSharedStrings = 1u << 21;
inline constexpr std::uint64_t kMaxSharedStringTextBytes = 16u << 20;
inline constexpr std::size_t kMaxSheetCells = 1u << 20;
inline constexpr std::uint64_t kMaxSheetTextBytes = 16u << 20;
// Markup no spreadsheet program writes, refused in any part before it is read
// as XML (see XmlMarkupWithinLimits): more attributes on one element
// (namespace declarations included), more namespace declarations in force at
// once (an element's own and those of the elements it lies within), more
// elements open within one another, a token (a tag, comment, CDATA section or
// processing instruction, or the text between two of them) of more bytes, and
// an XML declaration holding more than a version, an encoding and a
// standalone. The elements of a workbook's parts carry some twenty attributes
// at most (a sheet's protection or page setup, a root element with its
// namespaces), lie a dozen deep, and a cell holds at most 32,767 characters,
// about 100 KB as UTF-8: the limits leave these far inside, and keep every
// part as quick to read as an ordinary sheet of its size.
inline constexpr std::size_t kMaxElementAttributes = 64;
inline constexpr std::size_t kMaxNamespacesInForce = 64;
inline constexpr std::size_t kMaxElementDepth = 256;
inline constexpr std::size_t kMaxXmlTokenBytes = 1u << 20;

struct SheetCell {
  enum class Kind : std::uint8_t { kEmpty, kNumber, kText, kError };
  Kind kind = Kind::kEmpty;
  double number = 0;      // kNumber (booleans read as 0 or 1)
  std::string_view text;  // kText: the string; kError: the error code such as "#DIV/0!"
};

// The cells of one worksheet, kept for columns 1..maxColumn only. Rows and
// columns are numbered from 1 as the spreadsheet shows them.
class Worksheet {
public:
  explicit Worksheet(int maxColumn = 0) : maxColumn_(maxColumn) {}

  // The cell, empty for anything the sheet does not hold. Its text views the
  // sheet's own copy: valid while the sheet lives and is neither moved nor
  // assigned to.
  SheetCell Cell(int row, int column) const;
  // Whether the row holds at least one non-empty cell within the kept columns.
  bool RowHasData(int row) const;
  // The last row holding data; 0 for an empty sheet.
  int LastRow() const { return cells_.empty() ? 0 : cells_.back().row; }

private:
  friend class WorksheetReader;

  struct StoredCell {
    std::int32_t row = 0;
    std::int16_t column = 0;
    SheetCell::Kind kind = SheetCell::Kind::kEmpty;
    std::uint32_t text = 0;  // index into texts_ (kText, kError)
    double number = 0;
  };
  struct TextSpan {
    std::size_t begin = 0;
    std::size_t size = 0;
  };

  std::vector<StoredCell>::const_iterator FirstOfRow(int row) const;

  int maxColumn_;
  std::string textBytes_;          // every text once, one after the other
  std::vector<TextSpan> texts_;    // the shared strings first, then the cells' own texts
  std::vector<StoredCell> cells_;  // non-empty cells, by row and column
};

struct WorksheetReadResult {
  std::optional<Worksheet> sheet;  // set when the sheet was read whole
  std::string error;               // why not, otherwise
  bool stopped = false;            // the read was stopped before its end
};

// Told now and then during a long read, with the sheet row reached (0 while
// the shared strings are read), so that a window can show it and repaint.
using WorksheetProgress = std::function<void(int row)>;
// Asked many times a second during a read, on the reading thread: once it
// answers true the read ends soon, with no sheet and `stopped` set.
using WorksheetStop = std::function<bool()>;

// Reads the worksheet named `sheetName` (compared exactly) of the workbook at
// `path`, keeping columns 1..maxColumn. Refuses a file that is no zip package,
// a package without a workbook, a workbook without that sheet, damaged
// compressed data or XML, a part holding a document type declaration (no
// spreadsheet program writes one; its entities would let a few bytes of XML
// stand for any amount of text) or markup past the limits above, a sheet whose
// rows pass the last row or whose cell references disagree with their rows,
// and a package, part or sheet past the other limits. The file is read as
// its parts are needed, not whole. Never throws; running out of memory is a
// refusal too. `stop` is asked on the thread that reads, at least every few
// tenths of a second however the workbook is made.
WorksheetReadResult ReadWorksheet(const std::string& path, const std::string& sheetName, int maxColumn,
                                  const WorksheetProgress& progress = {}, const WorksheetStop& stop = {});

// The same from the package's bytes in memory (tests and fuzzing).
WorksheetReadResult ReadWorksheetFromBytes(const std::string& bytes, const std::string& sheetName,
                                           int maxColumn, const WorksheetProgress& progress = {},
                                           const WorksheetStop& stop = {});

// Column number of a cell reference such as "AR3" (44); 0 when the reference
// has no column letters or more than three.
int CellReferenceColumn(const std::string& reference);

}  // namespace kovra
