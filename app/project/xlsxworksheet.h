// Reading the cell values of one named worksheet from an .xlsx workbook (the
// Office Open XML zip package), without a spreadsheet program.
//
// Only what a batch import needs: numbers, shared and inline strings, formula
// strings, booleans, error cells and empty cells, by row and column. Styles,
// dates and formulas are not interpreted (a cell gives its stored value).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovra {

struct SheetCell {
  enum class Kind { kEmpty, kNumber, kText, kError };
  Kind kind = Kind::kEmpty;
  double number = 0;  // kNumber (booleans read as 0 or 1)
  std::string text;   // kText: the string; kError: the error code such as "#DIV/0!"
};

// The cells of one worksheet, kept for columns 1..maxColumn only. Rows and
// columns are numbered from 1 as the spreadsheet shows them.
class Worksheet {
public:
  explicit Worksheet(int maxColumn = 0) : maxColumn_(maxColumn) {}

  // An empty cell for anything the sheet does not hold.
  const SheetCell& Cell(int row, int column) const;
  // Whether the row holds at least one non-empty cell within the kept columns.
  bool RowHasData(int row) const;
  // The last row holding data; 0 for an empty sheet.
  int LastRow() const { return rows_.empty() ? 0 : rows_.rbegin()->first; }

  void Set(int row, int column, SheetCell cell);

private:
  int maxColumn_;
  std::map<int, std::vector<SheetCell>> rows_;
};

struct WorksheetReadResult {
  std::optional<Worksheet> sheet;  // set when the sheet was read whole
  std::string error;               // why not, otherwise
};

// Reads the worksheet named `sheetName` (compared exactly) of the workbook at
// `path`, keeping columns 1..maxColumn. Refuses a file that is no zip package,
// a package without a workbook, a workbook without that sheet, a part larger than
// the reader accepts, and damaged compressed data or XML.
WorksheetReadResult ReadWorksheet(const std::string& path, const std::string& sheetName, int maxColumn);

// The same from the package's bytes in memory (tests and fuzzing).
WorksheetReadResult ReadWorksheetFromBytes(const std::string& bytes, const std::string& sheetName,
                                           int maxColumn);

// Column number of a cell reference such as "AR3" (44); 0 when the reference
// has no column letters or more than three.
int CellReferenceColumn(const std::string& reference);

}  // namespace kovra
