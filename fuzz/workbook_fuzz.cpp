// Case-history workbook: any bytes as an .xlsx package, its "Cases" sheet
// imported row by row. The reader ends with a sheet or a reason; every row it
// accepts gives a project that saves and reopens unchanged; a refused row does
// not stop the rows after it; nothing is written outside the chosen folder.
#include <algorithm>
#include <string>

#include "app/project/casehistoryimport.h"
#include "app/project/unitfactors.h"
#include "app/shell/settings.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/projectinvariants.h"

namespace {

// Enough rows to reach the ones after a refused row, few enough to keep a run quick.
constexpr int kRowsPerInput = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kovra::WorksheetReadResult read = kovra::ReadWorksheetFromBytes(
      std::string(fuzzsupport::AsText(data, size)), kovra::kCasesSheetName, kovra::kCaseHistoryColumns);
  if (!read.sheet) {
    fuzzsupport::Require(!read.error.empty(), "a refused workbook says why");
    return 0;
  }
  const kovra::Worksheet& sheet = *read.sheet;
  const int lastRow = std::min(sheet.LastRow(), kovra::kFirstCaseRow + kRowsPerInput - 1);
  if (lastRow < kovra::kFirstCaseRow) return 0;

  for (int units : {kovra::UnitSystem::kEnglish, kovra::UnitSystem::kMetric})
    for (int row = kovra::kFirstCaseRow; row <= lastRow; ++row) {
      const kovra::CaseRowResult result =
          kovra::ProjectFromCaseRow(sheet, row, units, kovra::kDefaultExtension, 0);
      if (result.project)
        fuzzsupport::RequireSavesAndReopens(result.project->document);
      else
        fuzzsupport::Require(!result.refusal.empty(), "a refused row says why");
    }

  const std::filesystem::path root = fuzzsupport::ScratchFolder::Fresh();
  const std::filesystem::path folder = root / "cases";
  std::filesystem::create_directory(folder);
  const kovra::CaseHistoryImportReport report =
      kovra::ImportCaseRows(sheet, {kovra::kFirstCaseRow, lastRow}, kovra::UnitSystem::kEnglish,
                            folder.string(), kovra::kDefaultExtension, 0);
  fuzzsupport::Require(report.rows.size() == static_cast<std::size_t>(lastRow - kovra::kFirstCaseRow + 1),
                       "every selected row is reported, refused rows included");
  fuzzsupport::Require(fuzzsupport::FilesOutside(root, folder).empty(),
                       "the import writes nothing outside the chosen folder",
                       fuzzsupport::FilesOutside(root, folder));
  return 0;
}
