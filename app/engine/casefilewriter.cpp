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

// Columns 26 to 37: no case-history values, fail type 1 and Sort 0, with the
// leading blanks the program has always written.
constexpr const char* kCaseHistoryColumns[] = {" 0", "0", "0", " 0", "0", "0",
                                               " 0", "0", "0", " 0", "1", "0"};

std::string Whole(int value) {
  return std::to_string(value);
}

std::string UnwritableFolderMessage(const fs::path& folder, const std::string& reason) {
  return "The folder for the laminated model files cannot be written: " + folder.string() + " (" + reason +
         ")\r\nChoose another Temporary File Location in Utilities > Options.";
}

}  // namespace

std::string NembaInputLine(const ProjectParms& r, int units) {
  std::vector<std::string> fields{"0", "0"};
  for (double value : {r.EntryHeight, r.DepthCover, r.EntryWidth, r.XcutSpacing, r.XcutAngle})
    fields.push_back(FormatGeneral(value));
  fields.push_back(Whole(r.NumberEntries));
  // Spacings beyond the entries mean nothing to the library, and one left over
  // from an earlier panel could make it refuse the case.
  for (int i = 1; i <= 9; ++i) fields.push_back(FormatGeneral(i < r.NumberEntries ? r.EntryCenters[i] : 0.0));
  fields.push_back(Whole(ModelLoadingCondition(r)));
  for (double value : {r.ExtentActiveGob, r.ExtentFirstGob, r.ExtentSecondGob, r.BarrierFirstGob,
                       r.BarrierSecondGob, r.SlabcutFirstGob, r.SlabcutSecondGob})
    fields.push_back(FormatGeneral(value));
  fields.insert(fields.end(), std::begin(kCaseHistoryColumns), std::end(kCaseHistoryColumns));
  fields.push_back(Whole(units));
  for (double value : {r.CoalStrength, r.UnitWeight, r.BreadthAMZ, r.AbutmentAngleActiveGob,
                       r.AbutmentAngleFirstGob, r.AbutmentAngleSecondGob})
    fields.push_back(FormatGeneral(value));
  for (int flag : {r.LeaveRowA, r.LeaveRowB, r.LeaveRowC, r.LeaveRowD}) fields.push_back(Whole(flag));
  fields.push_back(FormatGeneralSingle(r.WidthRowC));
  fields.push_back(FormatGeneralSingle(r.WidthRowD));
  fields.push_back("0");
  fields.push_back("0");
  return kvnm::JoinCaseRecord(fields);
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
