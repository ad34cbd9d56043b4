// Case-history workbook: any bytes as an .xlsx package, its "Cases" sheet
// imported row by row. The reader ends with a sheet or a reason; every row it
// accepts gives a project that saves and reopens unchanged; a refused row does
// not stop the rows after it; nothing is written outside the chosen folder.
//
// Compressed bytes rarely mutate into a sheet that grows, so an input that is
// no zip package gives the XML itself: the shared-string items, a NUL, the
// sheet's rows, after a second NUL how many times the rows repeat (rows
// without a number count on), and after a third NUL a prolog put before the
// root element of every part, where a document type can declare entities
// that the items and rows refer to. A few kilobytes can so ask for a sheet
// past the last row, shared strings referred to many times or text expanded
// from entities, and the reader must refuse it within its limits; a document
// type is refused whatever it declares.
#include <algorithm>
#include <charconv>
#include <string>

#include "app/project/casehistoryimport.h"
#include "app/project/unitfactors.h"
#include "app/shell/settings.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/projectinvariants.h"
#include "tests/app/project/xlsxpackage.h"

namespace {

// Enough rows to reach the ones after a refused row, few enough to keep a run quick.
constexpr int kRowsPerInput = 12;
// The grown sheet stays near the reader's own limits, not far past them.
constexpr std::size_t kMaxGrownSheetBytes = 24u << 20;

// The next field of an XML input: the text up to a NUL, or the rest.
std::string_view NextField(std::string_view& input) {
  const auto nul = std::min(input.find('\0'), input.size());
  const std::string_view field = input.substr(0, nul);
  input = input.substr(std::min(nul + 1, input.size()));
  return field;
}

struct GrownInput {
  std::string package;
  bool declaresDocumentType = false;
};

// The package an XML input stands for.
GrownInput GrownWorkbook(std::string_view input) {
  const std::string_view strings = NextField(input);
  const std::string_view rows = NextField(input);
  const std::string_view count = NextField(input);
  const std::string_view prolog = input;
  std::size_t repeat = 1;
  std::from_chars(count.data(), count.data() + count.size(), repeat);
  repeat = std::clamp<std::size_t>(repeat, 1, kMaxGrownSheetBytes / std::max<std::size_t>(rows.size(), 1));
  std::string sheetRows;
  sheetRows.reserve(rows.size() * repeat);
  for (std::size_t i = 0; i < repeat; ++i) sheetRows += rows;
  return {
      kovra::test::CasesWorkbookBytes(std::string(strings), sheetRows, /*stored=*/true, std::string(prolog)),
      prolog.find("<!DOCTYPE") != std::string_view::npos};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzsupport::AsText(data, size);
  const GrownInput grown = input.substr(0, 2) == "PK" ? GrownInput{std::string(input)} : GrownWorkbook(input);
  const kovra::WorksheetReadResult read =
      kovra::ReadWorksheetFromBytes(grown.package, kovra::kCasesSheetName, kovra::kCaseHistoryColumns);
  if (!read.sheet) {
    fuzzsupport::Require(!read.error.empty(), "a refused workbook says why");
    return 0;
  }
  fuzzsupport::Require(!grown.declaresDocumentType, "a workbook whose parts hold a document type is refused");
  const kovra::Worksheet& sheet = *read.sheet;
  fuzzsupport::Require(sheet.LastRow() <= kovra::kMaxSheetRow, "no row past the last row");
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
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    fuzzsupport::Require(name.size() <= 255 && name.rfind(".kovra-import.", 0) != 0,
                         "every file written has a name the file system takes, and no temporary file stays",
                         name);
  }
  return 0;
}
