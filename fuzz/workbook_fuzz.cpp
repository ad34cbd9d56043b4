// Case-history workbook: any bytes as an .xlsx package, its "Cases" sheet
// imported row by row. The reader ends with a sheet or a reason; every row it
// accepts gives a project that saves and reopens unchanged; a refused row does
// not stop the rows after it; nothing is written outside the chosen folder.
//
// Compressed bytes rarely mutate into a sheet that grows, so an input that is
// no zip package gives the XML itself: the shared-string items, a NUL, the
// sheet's rows, after a second NUL the counts "R,A,N", and after a third NUL
// a prolog put before the root element of every part, where a document type
// can declare entities that the items and rows refer to, and an XML
// declaration can open the part. The rows repeat R times (rows without a
// number count on); wherever the items, rows or prolog say "{a}" come A
// distinct attributes (a000000, a000001, ...), and "{n}" N distinct namespace
// declarations (prefixes n000000, n000001, ...). A few kilobytes can so ask
// for a sheet past the last row, shared strings referred to many times, text
// expanded from entities, or start tags and declarations that hold the XML
// reader within one token or for a whole part, and the reader must refuse it
// within its limits; a document type is refused whatever it declares, and so
// is an XML declaration given attributes.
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

// The counts field: how many times the rows repeat, and how many attributes
// and namespace declarations "{a}" and "{n}" stand for.
struct GrowthCounts {
  std::size_t rows = 1;
  std::size_t attributes = 0;
  std::size_t declarations = 0;
};

GrowthCounts ReadCounts(std::string_view field) {
  GrowthCounts counts;
  for (std::size_t* count : {&counts.rows, &counts.attributes, &counts.declarations}) {
    const auto comma = std::min(field.find(','), field.size());
    std::from_chars(field.data(), field.data() + comma, *count);
    field = field.substr(std::min(comma + 1, field.size()));
  }
  return counts;
}

// `count` attributes with distinct names of one length, which the XML reader
// must compare letter by letter: the stem and a number in six digits, each
// with the value `valueStem` and the same number (no number for an empty stem).
std::string DistinctAttributes(std::string_view stem, std::string_view valueStem, std::size_t count) {
  std::string xml;
  for (std::size_t i = 0; i < count && xml.size() < kMaxGrownSheetBytes; ++i) {
    std::string number = std::to_string(i);
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    xml.append(" ").append(stem).append(number).append("=\"").append(valueStem);
    if (!valueStem.empty()) xml.append(number);
    xml.append("\"");
  }
  return xml;
}

// `text` with each `marker` replaced by `spread` while `budget` lasts, and
// dropped after.
std::string Expanded(std::string_view text, std::string_view marker, const std::string& spread,
                     std::size_t& budget) {
  std::string out;
  for (std::size_t at = 0;;) {
    const auto found = text.find(marker, at);
    out.append(text.substr(at, found == std::string_view::npos ? found : found - at));
    if (found == std::string_view::npos) return out;
    if (spread.size() <= budget) {
      out += spread;
      budget -= spread.size();
    }
    at = found + marker.size();
  }
}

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
  bool attributesInXmlDeclaration = false;
};

// Whether the prolog opens with an XML declaration that holds the first of
// `spread` (the attributes or declarations "{a}" or "{n}" stand for). Wherever
// they stand in it, even within a quoted value, the part cannot be read.
bool XmlDeclarationHolds(std::string_view prolog, std::string_view spread) {
  if (spread.empty() || prolog.size() < 6 || !prolog.starts_with("<?xml")) return false;
  if (prolog[5] != ' ' && prolog[5] != '\t' && prolog[5] != '\r' && prolog[5] != '\n') return false;
  const std::string_view first = spread.substr(0, spread.find(' ', 1));
  return prolog.substr(0, prolog.find("?>")).find(first) != std::string_view::npos;
}

// The package an XML input stands for.
GrownInput GrownWorkbook(std::string_view input) {
  std::string fields[3];
  fields[0] = NextField(input);  // the shared-string items
  fields[1] = NextField(input);  // the rows
  const GrowthCounts counts = ReadCounts(NextField(input));
  fields[2] = input;  // the prolog
  const std::string attributes = DistinctAttributes("a", "", counts.attributes);
  const std::string declarations = DistinctAttributes("xmlns:n", "urn:n", counts.declarations);
  std::size_t budget = kMaxGrownSheetBytes;
  for (std::string& field : fields)
    field = Expanded(Expanded(field, "{a}", attributes, budget), "{n}", declarations, budget);
  const std::string& rows = fields[1];
  const std::size_t repeat =
      std::clamp<std::size_t>(counts.rows, 1, kMaxGrownSheetBytes / std::max<std::size_t>(rows.size(), 1));
  std::string sheetRows;
  sheetRows.reserve(rows.size() * repeat);
  for (std::size_t i = 0; i < repeat; ++i) sheetRows += rows;
  const std::string& prolog = fields[2];
  return {kovra::test::CasesWorkbookBytes(fields[0], sheetRows, /*stored=*/true, prolog),
          prolog.find("<!DOCTYPE") != std::string::npos,
          XmlDeclarationHolds(prolog, attributes) || XmlDeclarationHolds(prolog, declarations)};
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
  fuzzsupport::Require(!grown.attributesInXmlDeclaration,
                       "a workbook whose XML declarations hold attributes of the grower's is refused");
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
