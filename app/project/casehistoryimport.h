// Turning the rows of a case-history workbook (sheet "Cases", one case per
// row from row 3 on) into project files, one file per row.
//
// Values are taken in the unit system of the current project, without
// conversion. Each row's project is checked with the parameter form's rules
// before it is written, so every file written opens and computes; a row that
// fails is reported and skipped, the others go on. A file is written only
// into the chosen folder and never over an existing file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/project/projectfile.h"
#include "app/project/xlsxworksheet.h"

namespace kovra {

inline constexpr const char* kCasesSheetName = "Cases";
// The last workbook column the import reads (State/County, second part).
constexpr int kCaseHistoryColumns = 47;
// Rows 1 and 2 hold the column headings.
constexpr int kFirstCaseRow = 3;
// The row-box value that selects every data row.
constexpr int kAllCaseRows = 999;

struct CaseRowRange {
  int first = kFirstCaseRow;
  int last = kFirstCaseRow;
};

// The rows the row box selects, its text read by the number-reading rule and
// rounded halves to even: 0 gives row 3; 999 every row from 3 to the sheet's
// last row holding data; any other whole number n from 1 up the row n alone.
// nullopt for a negative number or one beyond the sheet's row limit.
std::optional<CaseRowRange> SelectCaseRows(const std::string& rowBoxText, int lastSheetRow);

// One row's project, ready to write.
struct CaseHistoryProject {
  ProjectDocument document;
  std::string fileName;  // without folder, already made safe
};

struct CaseRowResult {
  std::optional<CaseHistoryProject> project;  // set when the row gives a valid project
  std::string refusal;                        // why not, otherwise
};

// Reads row `row` of the sheet into a new project of the given unit system:
// the column table of the import, the automatic pressure-arch factor
// (unrounded) and the parameter form's checks. `spare` is the Spare value the
// new project keeps.
CaseRowResult ProjectFromCaseRow(const Worksheet& sheet, int row, int units, const std::string& fileExtension,
                                 std::int16_t spare);

// The file name of a row, "NNN-TITLE.EXT", made safe to write into one folder
// and honest to look at: path separators, "..", C0 and C1 control characters,
// line and paragraph separators, invisible format characters (such as U+202E,
// the right-to-left override), bytes that are no UTF-8 and leading "-" are
// removed, letters that look blank (such as U+3164, the Hangul filler) become
// "_", and a name longer than a name can be (255 bytes) is shortened within
// its title, on a character boundary.
std::string SafeCaseFileName(const std::string& caseNumberText, const std::string& title,
                             const std::string& fileExtension);

// Writes a new project file at `path` and never replaces a file: the text goes
// to a temporary file in the same folder, which takes the name only when no
// file or link holds it at that moment. No temporary file is left either way.
struct NewProjectFileResult {
  enum class Status { kWritten, kExists, kFailed };
  Status status = Status::kFailed;
  std::string reason;  // kFailed: why
};
NewProjectFileResult WriteNewProjectFile(const std::string& path, const std::string& utf8Text);

// What happened to one row.
struct CaseRowReport {
  enum class Status { kWritten, kSkippedExists, kRefused, kFailed, kEmpty };
  int row = 0;
  Status status = Status::kEmpty;
  std::string path;    // the file written or skipped
  std::string reason;  // refused or failed: why
};

struct CaseHistoryImportReport {
  std::vector<CaseRowReport> rows;
  int Count(CaseRowReport::Status status) const;
  // The last row written, with its project (the project the program then shows).
  std::optional<CaseHistoryProject> lastWritten;
  std::string lastWrittenPath;
};

// Writes one project per selected row into `folder`. Rows without any data are
// passed over (reported as empty). `onRow` is told after each row and returns
// whether to go on: false stops the import after that row. The temporaries an
// import killed during a write left in `folder` are removed first, and nothing
// else (RemoveStaleTemporariesIn with ".kovra-import.").
CaseHistoryImportReport ImportCaseRows(const Worksheet& sheet, CaseRowRange range, int units,
                                       const std::string& folder, const std::string& fileExtension,
                                       std::int16_t spare,
                                       const std::function<bool(const CaseRowReport&)>& onRow = {});

// The summary shown when an import ends: the counts, then one line per row
// that was not written (at most `maxDetailLines`, then how many more).
std::string CaseHistoryImportSummary(const CaseHistoryImportReport& report, int maxDetailLines = 15);

}  // namespace kovra
