// Builds the case line from the working record and writes the case file.
#include "app/engine/casefilewriter.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/shell/numberformat.h"
#include "common/caserecordlayout.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

namespace col = kvnm::col;

// The fields of one case line, filled by column name; a column left alone holds "0".
class CaseLine {
public:
  void Text(int column, std::string text) { fields_[static_cast<std::size_t>(column - 1)] = std::move(text); }
  void Whole(int column, int value) { Text(column, std::to_string(value)); }
  void Number(int column, double value) { Text(column, FormatGeneral(value)); }
  void Single(int column, float value) { Text(column, FormatGeneralSingle(value)); }
  std::string Joined() const { return kvnm::JoinCaseRecord(fields_); }

private:
  std::vector<std::string> fields_ = std::vector<std::string>(kvnm::kCaseRecordColumnCount, "0");
};

// The case-history columns hold no values: fail type 1, and the leading blanks
// the program has always written.
void CaseHistoryColumns(CaseLine& line) {
  for (int column : {col::kCMRR, col::kRegionName, col::kW2, col::kSuccess}) line.Text(column, " 0");
  line.Text(col::kFailType, "1");
}

void PanelColumns(CaseLine& line, const ProjectParms& r) {
  line.Number(col::kMiningHeight, r.EntryHeight);
  line.Number(col::kDepthCover, r.DepthCover);
  line.Number(col::kEntryWidth, r.EntryWidth);
  line.Number(col::kXcutSpacing, r.XcutSpacing);
  line.Number(col::kXcutAngle, r.XcutAngle);
  line.Whole(col::kNumberEntries, r.NumberEntries);
  // Spacings beyond the entries mean nothing to the library, and one left over
  // from an earlier panel could make it refuse the case.
  for (int i = 1; i <= col::kMaxEntrySpacings; ++i)
    line.Number(col::kFirstEntrySpacing + i - 1, i < r.NumberEntries ? r.EntryCenters[i] : 0.0);
}

void GobColumns(CaseLine& line, const ProjectParms& r) {
  line.Whole(col::kLoadingCondition, ModelLoadingCondition(r));
  line.Number(col::kActiveGobExtent, r.ExtentActiveGob);
  line.Number(col::kActiveGobExtent + 1, r.ExtentFirstGob);
  line.Number(col::kActiveGobExtent + 2, r.ExtentSecondGob);
  line.Number(col::kFirstBarrierWidth, r.BarrierFirstGob);
  line.Number(col::kSecondBarrierWidth, r.BarrierSecondGob);
  line.Number(col::kFirstSlabCut, r.SlabcutFirstGob);
  line.Number(col::kSecondSlabCut, r.SlabcutSecondGob);
}

void MaterialAndRowColumns(CaseLine& line, const ProjectParms& r, int units) {
  line.Whole(col::kUnits, units);
  line.Number(col::kCoalStrength, r.CoalStrength);
  line.Number(col::kUnitWeight, r.UnitWeight);
  line.Number(col::kAMZBreadth, r.BreadthAMZ);
  line.Number(col::kActiveAbutmentAngle, r.AbutmentAngleActiveGob);
  line.Number(col::kActiveAbutmentAngle + 1, r.AbutmentAngleFirstGob);
  line.Number(col::kActiveAbutmentAngle + 2, r.AbutmentAngleSecondGob);
  const int rows[col::kBleederRows] = {r.LeaveRowA, r.LeaveRowB, r.LeaveRowC, r.LeaveRowD};
  for (int k = 0; k < col::kBleederRows; ++k) line.Whole(col::kFirstBleederRow + k, rows[k]);
  line.Single(col::kRowCWidth, r.WidthRowC);
  line.Single(col::kRowDWidth, r.WidthRowD);
}

std::string UnwritableFolderMessage(const fs::path& folder, const std::string& reason) {
  return "The folder for the laminated model files cannot be written: " + folder.string() + " (" + reason +
         ")\r\nChoose another Temporary File Location in Utilities > Options.";
}

}  // namespace

// State name, mine number and the user grid stay "0": the program lets the
// library choose the grid.
std::string NembaInputLine(const ProjectParms& r, int units) {
  CaseLine line;
  PanelColumns(line, r);
  GobColumns(line, r);
  CaseHistoryColumns(line);
  MaterialAndRowColumns(line, r, units);
  return line.Joined();
}

std::optional<std::string> WriteNembaInputFile(const fs::path& caseFile, const std::string& line) {
  const fs::path folder = caseFile.parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return UnwritableFolderMessage(folder, error.message());
  std::ofstream out(caseFile, std::ios::binary | std::ios::trunc);
  if (!out)
    return UnwritableFolderMessage(folder,
                                   "the case file " + caseFile.filename().string() + " cannot be created");
  out << line << "\r\n";
  out.close();
  if (!out)
    return UnwritableFolderMessage(folder,
                                   "the case file " + caseFile.filename().string() + " cannot be written");
  return std::nullopt;
}

}  // namespace kovra
