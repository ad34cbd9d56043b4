// CNembaRun: one call of the library export: checks the case file name, runs every case, writes the summary.
//
// Files, all beside the case file "<folder>/<base>.KVNM": the results summary
// "<base>_KVNM.csv" (created anew by every call, one line per case that ran), the run-level
// "<base>.OUT" (holding only the last failure message of the call) and per case the folder
// "<base>" (one case) or "<base>_<Sort>" (several cases) with the case's model files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "lib/builder/casebuildstages.h"
#include "lib/builder/failurelog.h"

namespace nemba {

class CKOVRADat;
class CModelDat;

// Everything a case runs besides the solver stages of the model itself.
struct RunStages {
  CaseBuildStages build = DefaultCaseBuildStages();
  // Copies from the panel model what the solver and its results need.
  std::function<void(CModelDat&, const CKOVRADat&)> LoadKovraModel;
};

// The stages the library runs.
RunStages DefaultRunStages();

class CNembaRun {
public:
  CNembaRun(CModelDat& model, RunStages stages);

  // Runs every case of the case file `path`; false after a failure (its message is in the
  // run-level ".OUT", or a message box was shown for a bad name).
  bool Run(std::string_view path);

  // Sets the path, file name and base; false (after the box "Input file must be '.KVNM'!\n")
  // unless the file name ends in ".KVNM" and leaves a base other than "", "." and "..".
  bool CheckInputName(std::string_view path);
  // Sets the folder, the summary path and the run-level ".OUT" path.
  bool MakeSummaryName();
  // Writes `message` and one line break to the run-level ".OUT": the call's first message
  // replaces the file, each later one is added after it, so that the first reason leads;
  // a message the file already holds is not written again.
  void WriteErrorToOut(std::string_view message);
  // Counts the case lines (blank lines are none), refuses duplicate Sort numbers and creates
  // the summary with its header line.
  bool CountCases();
  // Runs the cases in order; stops at the first that fails.
  bool RunCases();

  const std::string& fileName() const { return fileName_; }
  const std::string& base() const { return base_; }
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& summaryPath() const { return summaryPath_; }
  const std::filesystem::path& runOutPath() const { return runOutPath_; }
  int caseCount() const { return caseCount_; }

private:
  bool RefuseDuplicateSorts();
  // serial: the case's place among the cases, from 1; lineNumber: its line in the file.
  bool RunOneCase(int serial, int lineNumber, const std::string& line);
  bool MakeCaseFolder(const std::filesystem::path& caseFolder);
  bool AppendSummaryLine(const CKOVRADat& kovra, int serial, double elapsedSeconds);

  CModelDat& model_;
  RunStages stages_;
  std::filesystem::path path_;
  std::string fileName_;
  std::string base_;
  int caseCount_ = 0;
  FailureLog runOut_;  // the failure messages in the run-level ".OUT"
  std::filesystem::path summaryPath_;
  std::filesystem::path folder_;
  std::filesystem::path runOutPath_;
};

}  // namespace nemba
