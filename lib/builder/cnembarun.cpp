// The run object: case-file name checks, case counting, the case loop and the summary lines.
#include "lib/builder/cnembarun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

#include "common/caserecordlayout.h"
#include "common/numbertext.h"
#include "common/resultssummarylayout.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/panelhandover.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/messagebox.h"

namespace nemba {
namespace {

namespace fs = std::filesystem;

// Reads the case file's lines that are not blank, one per call.
class CaseLineReader {
public:
  // Opens the file at construction; when it cannot be opened, is_open is false and Next returns
  // false at once.
  explicit CaseLineReader(const fs::path& path) : in_(path) {}
  bool is_open() const { return in_.is_open(); }
  bool Next(std::string& line) {
    while (std::getline(in_, line)) {
      ++lineNumber_;
      if (!kvnm::IsBlankCaseLine(line)) return true;
    }
    return false;
  }
  // The physical line number (from 1) of the line Next gave last.
  int lineNumber() const { return lineNumber_; }

private:
  std::ifstream in_;
  int lineNumber_ = 0;
};

// Columns run from 1 to kResultsSummaryColumnCount inclusive. A single NaN or infinity in any of
// them makes AppendSummaryLine refuse the whole line.
bool AllFinite(const kvnm::ResultsSummaryRow& row) {
  for (int c = 1; c <= kvnm::kResultsSummaryColumnCount; ++c) {
    if (!std::isfinite(row[c])) return false;
  }
  return true;
}

kvnm::ResultsSummaryRow MakeSummaryRow(const CKOVRADat& kovra, const CModelDat& model, int serial,
                                       int caseCount, double elapsedSeconds) {
  namespace col = kvnm::sumcol;
  const KovraResults& r = model.results;
  kvnm::ResultsSummaryRow row;
  row[col::kSerial] = serial;
  // Sort is written only when the file holds several cases; a lone case gets 0, as its folder is
  // "<base>" without a Sort number.
  row[col::kSort] = caseCount > 1 ? kovra.Sort : 0;
  row[col::kUnit] = kovra.CaseUnits;
  row[col::kLoadCond] = kovra.LCOND;
  row[col::kTotalStep] = model.nSteps;
  row[col::kGridSizeOption] = kovra.UserGridFlag;
  // With CaseUnits equal to 1 the grid size is divided by kFeetPerMetre before it is written; any
  // other unit value writes GridSize unchanged.
  row[col::kGridSize] = kovra.CaseUnits == 1 ? kovra.GridSize / kFeetPerMetre : kovra.GridSize;
  row[col::kXGrid] = kovra.nx;
  row[col::kYGrid] = kovra.ny;
  const double sf[] = {r.AMZ_SF_Dev, r.AMZ_SF_Ret, r.BP3_SF_Dev, r.BP3_SF_Ret, r.BP4_SF_Dev,
                       r.BP4_SF_Ret, r.RP3_SF_Dev, r.RP3_SF_Ret, r.RP4_SF_Dev, r.RP4_SF_Ret};
  // The ten safety factors fill ten consecutive columns from kAMZ_SF_Dev in the order of sf, so
  // those columns must stay adjacent and in this order.
  for (int k = 0; k < 10; ++k) row[col::kAMZ_SF_Dev + k] = sf[k];
  // PillarStrength indices 1 to 9 go to the nine columns from kPillar1_Strength; index 0 is not
  // written.
  for (int p = 1; p <= 9; ++p)
    row[col::kPillar1_Strength + p - 1] = r.PillarStrength[static_cast<std::size_t>(p)];
  const std::pair<int, const ZonePillarResult*> zones[] = {{col::kBP3_Strength, &r.BP3},
                                                           {col::kBP4_Strength, &r.BP4},
                                                           {col::kRP3_Strength, &r.RP3},
                                                           {col::kRP4_Strength, &r.RP4}};
  // Each zone writes four columns: its strength column, then its area, development load and
  // retreat load at the shared offsets from it.
  for (const auto& [first, zone] : zones) {
    row[first] = zone->Strength;
    row[first + col::kAreaOffset] = zone->Area;
    row[first + col::kLoadDevOffset] = zone->Load_Dev;
    row[first + col::kLoadRetOffset] = zone->Load_Ret;
  }
  row[col::kLP3_Strength] = r.LP3_Strength;
  row[col::kLP4_Strength] = r.LP4_Strength;
  // Fractional seconds are dropped toward zero: 12.9 s is written as 12.
  row[col::kTime] = std::trunc(elapsedSeconds);
  return row;
}

}  // namespace

// Only LoadKovraModel is set here; build keeps the DefaultCaseBuildStages value from RunStages'
// initializer.
RunStages DefaultRunStages() {
  RunStages stages;
  stages.LoadKovraModel = [](CModelDat& model, const CKOVRADat& kovra) { LoadKovraModel(model, kovra); };
  return stages;
}

CNembaRun::CNembaRun(CModelDat& model, RunStages stages) : model_(model), stages_(std::move(stages)) {}

bool CNembaRun::Run(std::string_view path) {
  // Clearing first makes this call's first message replace the ".OUT" left by an earlier call
  // instead of following it.
  runOut_.Clear();
  if (!CheckInputName(path)) return false;
  // Must follow CheckInputName, since the summary and ".OUT" paths are built from folder and base
  // it sets.
  MakeSummaryName();
  // A counting failure has no case folder: its specific reason (no case, a
  // duplicate Sort number, ...) is all the user gets, so the general message
  // only stands in when none was written. A failing case keeps its reason in
  // its own ".OUT".
  if (!CountCases()) {
    if (!runOut_.Started()) WriteErrorToOut("Fail to open the file-AR1!");
    return false;
  }
  if (!RunCases()) {
    // Written after the failing case's own message; the log leaves out a repeat of a message it
    // already holds.
    WriteErrorToOut("Fail to read the file!-AR2");
    return false;
  }
  return true;
}

bool CNembaRun::CheckInputName(std::string_view path) {
  path_ = fs::path(path);
  fileName_ = path_.filename().string();
  const std::string_view extension = kvnm::kCaseFileExtension;
  // An exact, case-sensitive byte comparison of the name's end with kCaseFileExtension: "A.KVNM"
  // gives base "A", while a name that is only the extension gives an empty base and is refused.
  const bool endsInExtension =
      fileName_.size() >= extension.size() &&
      fileName_.compare(fileName_.size() - extension.size(), extension.size(), extension) == 0;
  base_ = endsInExtension ? fileName_.substr(0, fileName_.size() - extension.size()) : std::string();
  // The base names the case folder and the run's files beside the case file: an empty base,
  // "." or ".." would put them on top of the folder itself or its parent.
  if (!endsInExtension || base_.empty() || base_ == "." || base_ == "..") {
    ShowMessageBox("Input file must be '.KVNM'!\n");
    return false;
  }
  return true;
}

bool CNembaRun::MakeSummaryName() {
  // A bare file name has an empty parent path, so the summary, ".OUT" and case folders are then
  // relative to the current directory.
  folder_ = path_.parent_path();
  summaryPath_ = kvnm::ResultsSummaryPath(folder_, base_);
  runOutPath_ = folder_ / (base_ + ".OUT");
  // A summary of an earlier call must never pass for this call's results.
  std::error_code ignored;
  // The error code keeps a missing file or a failed removal from throwing; CountCases recreates
  // the summary with "w" in any case.
  fs::remove(summaryPath_, ignored);
  return true;
}

void CNembaRun::WriteErrorToOut(std::string_view message) {
  if (!runOut_.Write(runOutPath_, message)) ShowMessageBox("Error in opening OUT File - RL_PETF01\n");
}

bool CNembaRun::CountCases() {
  caseCount_ = 0;
  CaseLineReader reader(path_);
  if (!reader.is_open()) {
    WriteErrorToOut("The KOVRA csv File was unsuccessfully read - CFC1b");
    return false;
  }
  std::string line;
  while (reader.Next(line)) ++caseCount_;
  if (caseCount_ == 0) {
    WriteErrorToOut("No case exist - CFC1c\n");
    return false;
  }
  // A single case is exempt, as its folder does not carry a Sort number.
  if (caseCount_ > 1 && !RefuseDuplicateSorts()) return false;
  // "w" truncates, so the summary holds only the header until AppendSummaryLine adds each case
  // that ran.
  std::FILE* summary = std::fopen(summaryPath_.c_str(), "w");
  if (!summary) {
    WriteErrorToOut("Error in Opening Output File - CFC1d\n");
    return false;
  }
  std::fputs(kvnm::kResultsSummaryHeader, summary);
  if (std::fclose(summary) != 0) {
    WriteErrorToOut("Error in Opening Output File - CFC1d\n");
    return false;
  }
  return true;
}

// Two cases with one Sort number would share a case folder, the second overwriting the first.
bool CNembaRun::RefuseDuplicateSorts() {
  CaseLineReader reader(path_);
  std::set<int> seen;
  std::string line;
  while (reader.Next(line)) {
    const std::vector<std::string> fields = kvnm::SplitCaseRecord(line);
    // A record too short to hold a Sort field is skipped here; ParseCaseRecord reports it when the
    // case runs.
    if (fields.size() < static_cast<std::size_t>(kvnm::col::kSort)) continue;  // refused by the parse
    const std::optional<int> sort = kvnm::ParseTruncatedInt(fields[kvnm::col::kSort - 1], 0);
    if (!sort) continue;
    if (!seen.insert(*sort).second) {
      WriteErrorToOut(kvnm::FormatC("Sort number %d of line %d is used by an earlier case - CFC1e\n", *sort,
                                    reader.lineNumber()));
      return false;
    }
  }
  return true;
}

bool CNembaRun::RunCases() {
  CaseLineReader reader(path_);
  if (!reader.is_open()) {
    WriteErrorToOut("Error in opening file - LD_RI1a\n");
    return false;
  }
  std::string line;
  // Reads exactly caseCount_ non-blank lines; if the file has fewer by now, the read failure below
  // ends the run.
  for (int k = 1; k <= caseCount_; ++k) {
    if (!reader.Next(line)) {
      WriteErrorToOut("Error in CSV file reading - LD_CSV_RI1a\n");
      FreeModelData(model_);
      return false;
    }
    bool ran = false;
    try {
      // An exception from a case is reported with its serial and leaves ran false, so the loop
      // stops after the cleanup below.
      ran = RunOneCase(k, reader.lineNumber(), line);
    } catch (const std::exception& error) {
      WriteErrorToOut(kvnm::FormatC("Unexpected error in case %d: %s - RLEX1\n", k, error.what()));
    }
    // FreeModelData is called after every case, whichever way it ended, before the next case or
    // the return.
    FreeModelData(model_);
    if (!ran) return false;
  }
  return true;
}

bool CNembaRun::RunOneCase(int serial, int lineNumber, const std::string& line) {
  // The steady clock times the whole case, parse and build included, for the summary's time
  // column; it is unaffected by wall-clock changes.
  const auto start = std::chrono::steady_clock::now();
  auto kovra = std::make_unique<CKOVRADat>();
  kovra->casePath = path_;
  kovra->caseFileName = fileName_;
  kovra->baseName = base_;
  kovra->lineNumber = lineNumber;
  kovra->fields = kvnm::SplitCaseRecord(line);
  // Every failure path after the parse goes through this lambda or an explicit Reset, so kovra is
  // reset on every exit.
  auto fail = [&](std::string_view message) {
    WriteErrorToOut(message);
    kovra->Reset();
    return false;
  };
  // The case folder is named after the record's Sort number, so a record that cannot be
  // read has no case ".OUT": its reason goes to the run's, ahead of the loop's own line.
  const CaseParseResult parsed = ParseCaseRecord(kovra->fields, *kovra);
  if (parsed.code != 0) {
    // The parser's specific message goes first, so it leads the run's ".OUT"; the general L_If1
    // line follows it.
    WriteErrorToOut(parsed.message);
    return fail("Data was not the Correct Format_a - L_If1");
  }

  // One case: "<folder>/<base>"; several: "<folder>/<base>_<Sort>", such as "A_7" for base "A" and
  // Sort 7.
  kovra->caseFolder =
      caseCount_ == 1 ? folder_ / base_ : folder_ / kvnm::FormatC("%s_%d", base_.c_str(), kovra->Sort);
  if (!MakeCaseFolder(kovra->caseFolder)) {
    kovra->Reset();
    return false;
  }
  if (kovra->RunCase(stages_.build) != 0) return fail("Fail to run dll process - RL01!");

  model_.inputPath = kovra->CaseFile(kvnm::CaseFolderFile::kModelInput);
  model_.inputFileName = kvnm::CaseFolderFileName(base_, kvnm::CaseFolderFile::kModelInput);
  model_.baseName = base_;
  if (model_.ReadInputFile() != 0) return fail("The input file was not the correct format - RLOFO1");
  if (model_.WriteOutputHeader() != 0) return fail("Could not write the output file - RLOFO2");
  // An empty LoadKovraModel is skipped without error.
  if (stages_.LoadKovraModel) stages_.LoadKovraModel(model_, *kovra);
  // Wall-clock seconds since the epoch, unlike the steady-clock interval used for the summary's
  // time.
  model_.startTime =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // An empty Solve is skipped, and the case still gets its summary line.
  if (model_.stages.Solve && model_.stages.Solve(model_) != 0)
    return fail("Could not solve the model - RLOFO3");

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!AppendSummaryLine(*kovra, serial, elapsed.count())) {
    kovra->Reset();
    return false;
  }
  kovra->Reset();
  return true;
}

bool CNembaRun::MakeCaseFolder(const fs::path& caseFolder) {
  std::error_code error;
  // symlink_status does not follow links, so a link, even to a folder, reports as a link and is
  // refused below; on a lookup error the status reports no file, and creation is tried.
  const fs::file_status status = fs::symlink_status(caseFolder, error);
  if (fs::exists(status)) {
    // Writing through a link or onto a file of that name would put the case's files elsewhere.
    if (fs::is_directory(status)) return true;
    WriteErrorToOut(kvnm::FormatC("The case folder %s is not a folder - RLCF1\n", caseFolder.c_str()));
    return false;
  }
  // create_directory returns false for a folder that already exists; the is_directory check then
  // accepts one that appeared after the status check.
  if (!fs::create_directory(caseFolder, error) && !fs::is_directory(caseFolder)) {
    WriteErrorToOut(kvnm::FormatC("Could not create the case folder %s - RLCF2\n", caseFolder.c_str()));
    return false;
  }
  return true;
}

bool CNembaRun::AppendSummaryLine(const CKOVRADat& kovra, int serial, double elapsedSeconds) {
  const kvnm::ResultsSummaryRow row = MakeSummaryRow(kovra, model_, serial, caseCount_, elapsedSeconds);
  // Checked before the file is opened, so a non-finite result adds nothing to the summary.
  if (!AllFinite(row)) {
    WriteErrorToOut("The solution gave a result that is not a number - RLSCL1b\n");
    return false;
  }
  // "a" appends after the header and the lines of earlier cases of this call.
  std::FILE* summary = std::fopen(summaryPath_.c_str(), "a");
  if (!summary) {
    WriteErrorToOut("Error in Opening Output File - RLSCL1a\n");
    return false;
  }
  const std::string text = kvnm::FormatResultsSummaryLine(row);
  const bool written = std::fputs(text.c_str(), summary) >= 0;
  // Both a failed fputs and a failed fclose count as a failed write, and each gives the same
  // message.
  if (std::fclose(summary) != 0 || !written) {
    WriteErrorToOut("Error in Opening Output File - RLSCL1a\n");
    return false;
  }
  return true;
}

}  // namespace nemba
