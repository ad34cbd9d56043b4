// Tests of the laminated run with a scripted host: case file, stale files, host outcomes and summary checks.
#include "app/engine/nembabridge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/engine/casefilewriter.h"
#include "app/engine/laminatedreport.h"
#include "app/engine/modelsetup.h"
#include "app/engine/runlock.h"
#include "app/shell/settings.h"
#include "common/casefolderfiles.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Plays the host in process: records its call, then leaves what a host would.
class ScriptedHost : public ProcessRunner {
public:
  // Records the call, then snapshots what the host would find at start: whether a summary exists,
  // the case file's text and the lock's status. Only then does it create the scripted files beside
  // the case file and return the scripted outcome. The cancel callback is ignored, so a kCancelled
  // result comes only from `outcome`.
  ProcessOutcome Run(const fs::path& program, const std::vector<std::string>& arguments,
                     const std::function<bool()>&) override {
    ++calls;
    this->program = program;
    this->arguments = arguments;
    // The case file is the first argument. With no arguments, an empty path makes every name below
    // relative to the working folder instead of failing.
    const fs::path caseFile = arguments.empty() ? fs::path() : fs::path(arguments[0]);
    // Every file name is derived from the stem. For ".../Temp/panel.KVNM" the base is "panel",
    // giving "panel_KVNM.csv", "panel.OUT", "panel/panel.OUT" and ".panel.lock".
    const std::string base = caseFile.stem().string();
    // Checked before the copy below, so it shows whether the run removed an earlier summary before
    // starting the host.
    summaryExistedAtCall = fs::exists(caseFile.parent_path() / (base + "_KVNM.csv"));
    caseLineAtCall = test::ReadFile(caseFile);
    // The lock's status while the host is running. The tests expect kBusy, which means the run
    // held its files' lock across this call.
    lockAtCall = RunLock::TakeExisting(caseFile.parent_path() / ("." + base + ".lock")).Status();
    // copy_file with default options fails when the target already exists, so this copy also
    // depends on the run having removed any earlier summary first.
    if (!summaryFile.empty())
      fs::copy_file(test::BridgeData(summaryFile), caseFile.parent_path() / (base + "_KVNM.csv"));
    if (!runOutText.empty()) test::WriteFile(caseFile.parent_path() / (base + ".OUT"), runOutText);
    // The case report sits in a folder named after the base, beside the case file.
    if (!caseOutText.empty()) test::WriteFile(caseFile.parent_path() / base / (base + ".OUT"), caseOutText);
    // Each suffix is appended to the base inside the case folder; for example, ".INP" gives
    // "panel/panel.INP".
    for (const std::string& suffix : caseFolderFiles)
      test::WriteFile(caseFile.parent_path() / base / (base + suffix), "written by the library");
    return outcome;
  }

  // What the host leaves.
  std::string summaryFile;  // a prepared summary of tests/data/bridge, or none
  // Text for the run-level "<base>.OUT" beside the case file. When empty, no file is written.
  std::string runOutText;
  // Text for the case report "<base>/<base>.OUT". When empty, no file is written, so a report left
  // there earlier stays.
  std::string caseOutText;
  std::vector<std::string> caseFolderFiles;  // more files in the case folder, by what follows the base
  // Defaults to a clean exit with code 0 and no output, so a test that sets only summaryFile gets
  // a successful host.
  ProcessOutcome outcome{ProcessOutcome::Status::kExited, 0, "", ""};
  // What it saw.
  int calls = 0;
  fs::path program;
  std::vector<std::string> arguments;
  bool summaryExistedAtCall = false;
  // The case file's whole text at call time, line ending included.
  std::string caseLineAtCall;
  // Stays kAbsent until the first call.
  RunLockStatus lockAtCall = RunLockStatus::kAbsent;
};

// Gives every test the same worked two-sided gob parameters; only the project file name varies,
// and the run derives its files' base from that name.
ProjectState TwoSideGobProject(const std::string& fileName) {
  ProjectState project;
  project.FileName = fileName;
  project.CalcParms = test::WorkedExampleTwoSideGobs();
  return project;
}

// Each test gets a fresh scratch folder, a host that exits cleanly by default, and the two-sided
// gob project.
class NembaBridgeTest : public ::testing::Test {
protected:
  // The host path is only recorded by ScriptedHost, never executed. The run folder is "Temp" under
  // the scratch folder, and the folder option is 3.
  NembaRunSetup RunSetup() const { return {"/opt/kovra/bin/kovra-nemba-run", scratch_.Path() / "Temp", 3}; }
  fs::path Folder() const { return scratch_.Path() / "Temp"; }

  test::ScratchFolder scratch_;
  ScriptedHost host_;
  // A name with two dots: the tests expect the run's files to be named "panel", so the base ends
  // at the first dot.
  ProjectState project_ = TwoSideGobProject("/home/u/panel.second.KVN");
};

TEST_F(NembaBridgeTest, SuccessfulRunWritesCaseFileDeletesStaleSummaryAndReadsResults) {
  test::WriteFile(Folder() / "panel_KVNM.csv", "stale summary of an earlier run\n");
  host_.summaryFile = "english-lc4.csv";
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
  ASSERT_EQ(run.status, NembaRunStatus::kDone) << run.message;
  EXPECT_TRUE(run.message.empty());
  EXPECT_EQ(host_.program, fs::path("/opt/kovra/bin/kovra-nemba-run"));
  // The host receives exactly one argument: the case file "panel.KVNM" in the run folder.
  EXPECT_EQ(host_.arguments, std::vector<std::string>{(Folder() / "panel.KVNM").string()});
  EXPECT_FALSE(host_.summaryExistedAtCall);
  // The case file holds the single line NembaInputLine builds for index 0, ended with CRLF.
  EXPECT_EQ(host_.caseLineAtCall, NembaInputLine(project_.CalcParms, 0) + "\r\n");
  EXPECT_EQ(run.paths.CsvFile, Folder() / "panel_KVNM.csv");
  // This value comes from the prepared english-lc4.csv, showing the results were read from the
  // summary this host left.
  EXPECT_DOUBLE_EQ(run.results.NembaSF[2], 1.876543);
}

// One scripted host outcome, the files the host leaves (an empty string means none), and the
// fragments the failure message must contain.
struct HostCase {
  const char* name;
  ProcessOutcome outcome;
  const char* summaryFile;
  const char* runOut;
  const char* caseOut;
  std::vector<std::string> messageParts;  // "{RUN}" and "{CASE}" stand for the .OUT paths
};

// Replaces only the first occurrence; a part without the placeholder passes through unchanged.
void Substitute(std::string& text, const std::string& placeholder, const std::string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// Runs every HostCase against the same fixture folder and project.
class NembaBridgeFailureTest : public NembaBridgeTest, public ::testing::WithParamInterface<HostCase> {};

// Each expected part is checked only as a substring, so its order and any other text in the
// message do not matter.
TEST_P(NembaBridgeFailureTest, FailsWithTheHostsWordsAndTheReportPaths) {
  const HostCase& c = GetParam();
  host_.outcome = c.outcome;
  host_.summaryFile = c.summaryFile;
  host_.runOutText = c.runOut;
  host_.caseOutText = c.caseOut;
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
  EXPECT_EQ(run.status, NembaRunStatus::kFailed);
  // Taken by value so that substitution never alters the shared parameter.
  for (std::string part : c.messageParts) {
    // {RUN} becomes Temp/panel.OUT and {CASE} becomes Temp/panel/panel.OUT.
    Substitute(part, "{RUN}", (Folder() / "panel.OUT").string());
    Substitute(part, "{CASE}", (Folder() / "panel" / "panel.OUT").string());
    EXPECT_NE(run.message.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << run.message;
  }
}

using Status = ProcessOutcome::Status;
// Cases are named by HostCase::name through the final lambda, for example
// HostOutcomes/NembaBridgeFailureTest.LibraryReportsFailure. The exit-0 cases still fail, because
// the summary is missing, header-only, short, holds zeros, or belongs to the other unit system.
INSTANTIATE_TEST_SUITE_P(
    HostOutcomes, NembaBridgeFailureTest,
    ::testing::Values(
        HostCase{
            "LibraryReportsFailure",
            {Status::kExited, 3, "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n",
             ""},
            "header-only.csv",
            "Fail to read the file!-AR2\n",
            "",
            {"The laminated model run failed.", "Fail to run the dll, please check .OUT file for details!",
             "Details are in the file: {RUN}"}},
        HostCase{"FatalSolverCheck",
                 {Status::kExited, 2, "", ""},
                 "",
                 "",
                 "Material Code Out of Range in Element Stress Routine - ES2\n",
                 {"error code 2", "The case report is: {CASE}"}},
        HostCase{"AllocationFailureOnStandardError",
                 {Status::kExited, 1, "Allocation failure\n...now exiting to the system...\n", ""},
                 "",
                 "",
                 "",
                 {"error code 1", "...now exiting to the system..."}},
        HostCase{"LibraryNotLoadable",
                 {Status::kExited, 4, "kovra-nemba-run: cannot load libKOVRANEMBADLL.so\n", ""},
                 "",
                 "",
                 "",
                 {"library cannot be loaded", "cannot load libKOVRANEMBADLL.so"}},
        HostCase{"HostCrashed", {Status::kCrashed, 11, "", ""}, "", "", "", {"stopped unexpectedly"}},
        HostCase{"HostMissing",
                 {Status::kFailedToStart, -1, "", "No such file or directory"},
                 "",
                 "",
                 "",
                 {"cannot be started: /opt/kovra/bin/kovra-nemba-run", "No such file or directory"}},
        HostCase{
            "SuccessButNoSummary", {Status::kExited, 0, "", ""}, "", "", "", {"left no results summary"}},
        HostCase{"SuccessButHeaderOnly",
                 {Status::kExited, 0, "", ""},
                 "header-only.csv",
                 "",
                 "",
                 {"holds no results", "panel_KVNM.csv"}},
        HostCase{"SuccessButShortLine",
                 {Status::kExited, 0, "", ""},
                 "short.csv",
                 "",
                 "",
                 {"incomplete or damaged"}},
        HostCase{"SuccessButZeros",
                 {Status::kExited, 0, "", ""},
                 "zero-pillars-lc4.csv",
                 "",
                 "",
                 {"stability factor or pillar strength of 0", "no result is shown: ",
                  "panel_KVNM.csv\r\nTry another crosscut angle, depth of cover or pillar size"}},
        HostCase{"SummaryOfOtherLoadingCondition",
                 {Status::kExited, 0, "", ""},
                 "metric-lc3.csv",
                 "",
                 "",
                 {"other unit system"}}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

// A run that stopped before the library wrote anything must not send the user
// looking for a ".OUT" file that is not there.
TEST_F(NembaBridgeTest, AFailureNamesOnlyTheReportFilesTheRunLeft) {
  // A crash before anything is written: the host leaves no report files.
  host_.outcome = {Status::kCrashed, 11, "", ""};
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
  EXPECT_EQ(run.status, NembaRunStatus::kFailed);
  // Searches the whole message, so no sentence may point the user to a ".OUT" file.
  EXPECT_EQ(run.message.find(".OUT"), std::string::npos) << run.message;
}

TEST_F(NembaBridgeTest, AMissingHostIsNamedWithTheFolderItWasLookedFor) {
  // The host path points into a "bin" folder that does not exist yet.
  const NembaRunSetup missing{scratch_.Path() / "bin" / "kovra-nemba-run", Folder(), 3};
  EXPECT_FALSE(NembaHostPresent(missing));
  const std::string text = NembaHostMissingText(missing);
  // The message must name the program and the folder it was looked for in.
  EXPECT_NE(text.find("\"kovra-nemba-run\" was not found in " + (scratch_.Path() / "bin").string()),
            std::string::npos)
      << text;
  // Any file at the path is enough for the presence check to pass.
  test::WriteFile(missing.hostProgram, "#!/bin/sh\n");
  EXPECT_TRUE(NembaHostPresent(missing));
}

TEST_F(NembaBridgeTest, UnwritableFolderStopsBeforeTheHostStarts) {
  // A regular file occupies the path the run must use as its folder.
  test::WriteFile(scratch_.Path() / "blocked", "a file where the folder should be");
  // Uses a different host path and folder option 0; the run must stop before either matters.
  const NembaRunResult run = RunNembaModel(host_, {"/opt/host", scratch_.Path() / "blocked", 0}, project_);
  EXPECT_EQ(run.status, NembaRunStatus::kNotStarted);
  // A call count of 0 shows the problem was found before the host could start.
  EXPECT_EQ(host_.calls, 0);
  EXPECT_NE(run.message.find("cannot be written"), std::string::npos) << run.message;
}

// A project name that is not UTF-8, or too long for the run's files, once failed
// with words about the ".OUT" file or "an earlier run"; it now says why, and
// neither the case file nor the host is touched.
TEST_F(NembaBridgeTest, UnusableProjectNamesAreRefusedWithTheRealCause) {
  // Each name pairs with the words its refusal must contain.
  const struct {
    std::string name;
    std::string words;
  } cases[] = {
      {"/home/u/panel\xFF\xFE.KVN", "not valid UTF-8"},
      {"/home/u/" + std::string(240, 'p') + ".KVN", "too long"},
  };
  for (const auto& c : cases) {
    ProjectState project = TwoSideGobProject(c.name);
    const NembaRunResult run = RunNembaModel(host_, RunSetup(), project);
    EXPECT_EQ(run.status, NembaRunStatus::kNotStarted) << c.words;
    EXPECT_NE(run.message.find(c.words), std::string::npos) << run.message;
    // The refusal must not be worded as a clash with another or earlier run.
    EXPECT_EQ(run.message.find("earlier"), std::string::npos) << run.message;
    EXPECT_EQ(host_.calls, 0);
    // Nothing may exist at the reported case file path.
    EXPECT_FALSE(fs::exists(run.paths.CaseFile));
  }
  // The longest name that fits runs.
  ProjectState project =
      TwoSideGobProject("/home/u/" + std::string(kLongestFileName - kLongestNembaSuffix, 'p') + ".KVN");
  host_.summaryFile = "english-lc4.csv";
  // The result is ignored; only that the host was reached matters here.
  RunNembaModel(host_, RunSetup(), project);
  // The count stayed 0 through both refused names, so 1 means this run reached the host.
  EXPECT_EQ(host_.calls, 1);
}

// Two runs of one project name in one folder would write and read each other's
// files: the run holds its files' lock while the host runs, and a second run
// that finds it held stops before it writes anything.
TEST_F(NembaBridgeTest, TheRunsFilesAreLockedForTheLengthOfTheRun) {
  host_.summaryFile = "english-lc4.csv";
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
  ASSERT_EQ(run.status, NembaRunStatus::kDone) << run.message;
  // The lock file is the base with a leading dot, in the run folder.
  EXPECT_EQ(run.paths.LockFile, Folder() / ".panel.lock");
  // Seen from inside the host call, so the lock was held while the host ran.
  EXPECT_EQ(host_.lockAtCall, RunLockStatus::kBusy);
  // Released once the run ends.
  EXPECT_FALSE(fs::exists(run.paths.LockFile));

  // summaryFile is still set, so a summary is left. Exit code 3 alone makes the run fail, and the
  // lock must still be released.
  host_.outcome = {Status::kExited, 3, "", ""};
  EXPECT_EQ(RunNembaModel(host_, RunSetup(), project_).status, NembaRunStatus::kFailed);
  EXPECT_FALSE(fs::exists(run.paths.LockFile)) << "a failed run releases its files too";
}

TEST_F(NembaBridgeTest, ARunWhoseFilesAnotherRunHoldsStopsAndTouchesNothing) {
  // Files that belong to a run holding the lock; the refused run below must leave them as they
  // are.
  test::WriteFile(Folder() / "panel.KVNM", "the other run's case\r\n");
  test::WriteFile(Folder() / "panel_KVNM.csv", "the other run's summary\n");
  // Holds the lock the way a second, concurrent run would.
  RunLock other = RunLock::Take(Folder() / ".panel.lock");
  ASSERT_TRUE(other.Held());

  // Another folder choice, or another project name in this folder, is free.
  for (const NembaRunSetup& setup :
       {NembaRunSetup{"/opt/host", Folder(), NembaFolderOption::kProgramFolder}, RunSetup()}) {
    // The RunSetup entry (option 3) uses another project name in the same folder. The other entry
    // keeps "panel" and differs only by folder choice.
    const ProjectState project = TwoSideGobProject(setup.iOptDir == 3 ? "/b/other.KVN" : "/b/panel.KVN");
    host_.summaryFile = "english-lc4.csv";
    EXPECT_EQ(RunNembaModel(host_, setup, project).status, NembaRunStatus::kDone) << project.FileName;
  }
  const int callsBefore = host_.calls;
  // Same base "panel" but a different project folder: the lock depends on the run folder and base,
  // not on the project's own path.
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), TwoSideGobProject("/a/panel.KVN"));
  EXPECT_EQ(run.status, NembaRunStatus::kNotStarted);
  EXPECT_EQ(host_.calls, callsBefore);
  // The whole message is compared exactly, with CRLF between its two sentences.
  EXPECT_EQ(
      run.message,
      "Another laminated model run is using the files of \"panel\" in " + Folder().string() + ".\r\n" +
          "Wait until that run ends, or choose another Temporary File Location in Utilities > Options.");
  // The refused run changed neither of the other run's files.
  EXPECT_EQ(test::ReadFile(Folder() / "panel.KVNM"), "the other run's case\r\n");
  EXPECT_EQ(test::ReadFile(Folder() / "panel_KVNM.csv"), "the other run's summary\n");

  // Once the lock is released, the same project runs.
  other.Release();
  EXPECT_EQ(RunNembaModel(host_, RunSetup(), project_).status, NembaRunStatus::kDone);
}

// A run whose files are removed as soon as it ends says what its ".OUT" reports
// said, the case's before the run's, and never names a file that will be gone; a
// whole case report is no reason and is not copied out.
TEST_F(NembaBridgeTest, AFailureWhoseFilesAreRemovedQuotesTheReports) {
  NembaRunSetup setup = RunSetup();
  // With filesKept false the run's files are removed when it ends, so the message must quote the
  // reports instead of naming paths.
  setup.filesKept = false;
  host_.outcome = {Status::kExited, 3,
                   "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n", ""};
  // Two lines with mixed line endings; each is quoted as its own line, prefixed with "panel.OUT:
  // ".
  host_.runOutText = "Could not solve the model - RLOFO3\nFail to read the file!-AR2\r\n";
  host_.caseOutText = "Solution diverged - SOR2\n";
  NembaRunResult run = RunNembaModel(host_, setup, project_);
  EXPECT_EQ(run.status, NembaRunStatus::kFailed);
  // The message runs in this order: headline, the reason taken from the case report, the host's
  // own text, the case report's lines, then the run report's lines, each ended with CRLF.
  EXPECT_EQ(run.message,
            "The laminated model run failed.\r\n"
            "The laminated model reports: Solution diverged - SOR2\r\n"
            "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\r\n"
            "panel/panel.OUT: Solution diverged - SOR2\r\n"
            "panel.OUT: Could not solve the model - RLOFO3\r\n"
            "panel.OUT: Fail to read the file!-AR2\r\n");

  std::string report;
  // Builds a 200-line case report.
  for (int line = 0; line < 200; ++line) report += "report line " + std::to_string(line) + "\n";
  // For so long a case report, the reason falls back to the run report's first line, and none of
  // the case report is copied.
  host_.caseOutText = report;
  run = RunNembaModel(host_, setup, project_);
  EXPECT_NE(run.message.find("The laminated model reports: Could not solve the model - RLOFO3"),
            std::string::npos)
      << run.message;
  EXPECT_EQ(run.message.find("report line"), std::string::npos) << run.message;
  // No folder path may appear, because everything in it will be removed.
  EXPECT_EQ(run.message.find(Folder().string()), std::string::npos) << run.message;

  // A summary that reads 0 for a pillar: what to change, and no summary that is gone.
  host_.outcome = {Status::kExited, 0, "", ""};
  host_.summaryFile = "zero-pillars-lc4.csv";
  // Clears both reports so that only the summary's zeros can explain the failure.
  host_.runOutText = host_.caseOutText = "";
  run = RunNembaModel(host_, setup, project_);
  // rfind at position 0 returning 0 means the message begins with exactly this text.
  EXPECT_EQ(
      run.message.rfind("The laminated model gave a stability factor or pillar strength of 0 for pillars the "
                        "panel has (it did not find them whole in its grid), so no result is shown\r\n"
                        "Try another crosscut angle, depth of cover or pillar size (entry width, centre "
                        "distances, crosscut spacing).",
                        0),
      0u)
      << run.message;
  // The summary is removed with the run's files, so the message must not name it.
  EXPECT_EQ(run.message.find("_KVNM.csv"), std::string::npos) << run.message;
}

// The library keeps a failure's messages in order; the user is told the first,
// the real reason, not the step message the failure ended with.
TEST_F(NembaBridgeTest, AFailureLeadsWithTheLibrarysFirstReason) {
  struct Case {
    const char* name;
    const char* runOut;
    const char* caseOut;
    const char* reason;
  };
  // The first case has both reports. The second has no case report, so its reason must come from
  // the run report's first line.
  const Case cases[] = {
      {"ImplausibleCase", "Fail to run dll process - RL01!\nFail to read the file!-AR2\n",
       "Error reading KOVRA Data, KOVRA_RI19con2 - Nonreasonable Gob Extent, GEXT[ 2 ], Column 19\n\n"
       "Error in calculation of Minimum Size, KOVRA_N_RIm_a\n\n"
       "Error in calculation of Grid Size, KOVRA_N_RIg_a\n\n"
       "Could not Write the Text File_a - KOVRA_LGG_F1\n",
       "Error reading KOVRA Data, KOVRA_RI19con2 - Nonreasonable Gob Extent, GEXT[ 2 ], Column 19"},
      {"RecordWithoutCaseFolder",
       "Error reading KOVRA Data, KOVRA_RI39a - KOVRA_Abut_Angle\n\n"
       "Data was not the Correct Format_a - L_If1\nFail to read the file!-AR2\n",
       "", "Error reading KOVRA Data, KOVRA_RI39a - KOVRA_Abut_Angle"},
  };
  for (const Case& c : cases) {
    // A case report an earlier run left is never taken for this run's reason.
    test::WriteFile(Folder() / "panel" / "panel.OUT", "Solution diverged - SOR2\n");
    host_.outcome = {Status::kExited, 3,
                     "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n", ""};
    // The library's first message comes first, and the step message it ends with comes last.
    host_.runOutText = c.runOut;
    host_.caseOutText = c.caseOut;
    const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
    EXPECT_EQ(run.status, NembaRunStatus::kFailed) << c.name;
    // The message must begin with the headline followed immediately by the library's first reason.
    EXPECT_EQ(run.message.rfind("The laminated model run failed.\r\nThe laminated model reports: " +
                                    std::string(c.reason) + "\r\n",
                                0),
              0u)
        << c.name << ":\n"
        << run.message;
    // Nothing from the earlier run's report may appear.
    EXPECT_EQ(run.message.find("SOR2"), std::string::npos) << c.name << ":\n" << run.message;
  }
}

// A cancel is the user's own choice, so the run reports kCancelled with an empty message and the
// caller has nothing to show.
TEST_F(NembaBridgeTest, CancelledRunIsSilent) {
  host_.outcome = {Status::kCancelled, -1, "", ""};
  const NembaRunResult run = RunNembaModel(host_, RunSetup(), project_);
  EXPECT_EQ(run.status, NembaRunStatus::kCancelled);
  EXPECT_TRUE(run.message.empty());
}

// Every name the library writes into a case folder for `base`.
std::vector<std::string> LibraryCaseFolderSuffixes() {
  using F = kvnm::CaseFolderFile;
  // Names are built with an empty base so each can be appended to any base, as the host does with
  // base + suffix. The numbered kinds are listed for numbers 1 and 2.
  std::vector<std::string> suffixes;
  for (const F file :
       {F::kModelInput, F::kDrawing, F::kOffSeamStresses, F::kCalibrationLog, F::kCalibrationErrors})
    suffixes.push_back(kvnm::CaseFolderFileName("", file));
  for (const F file : {F::kSeamResults, F::kOffSeamDisplacements, F::kStepCodes})
    for (int number : {1, 2}) suffixes.push_back(kvnm::CaseFolderFileName("", file, number));
  return suffixes;
}

// A stopped run's files are half written: none of them may stay to pass for a
// result or be mistaken for one. Only they go: another project's files, the
// user's own files named after the project in the case folder (a copy of the
// drawing, notes, the project itself), a folder there, a link the user put at
// the run folder's name and the option's folder itself stay.
TEST_F(NembaBridgeTest, ACancelledRunRemovesOnlyTheNamesTheRunWrites) {
  struct FolderCase {
    // The folder option under test.
    int iOptDir;
    std::string runFolder;  // under the option's folder
    bool linkAtRunFolder;   // the run folder's name is the user's link to a folder elsewhere
  };
  // Names that share the base as a prefix but are not the run's own. A removal by prefix would
  // take them.
  const std::vector<std::string> usersFiles = {"base-notes.txt", "base copy.DXF", "base.KVN", "basement.txt",
                                               "base.backup.KVN"};
  const ProjectState project = TwoSideGobProject("/home/u/base.KVN");
  // kProductTemp puts the run's files straight in the option's folder. The kHome and
  // kProgramFolder cases use a "base" run folder under it, and two of those make that folder a
  // symlink.
  for (const FolderCase& c : {FolderCase{NembaFolderOption::kProductTemp, "", false},
                              FolderCase{NembaFolderOption::kHome, "base", false},
                              FolderCase{NembaFolderOption::kHome, "base", true},
                              FolderCase{NembaFolderOption::kProgramFolder, "base", true}}) {
    // Labels each failure with the option and whether a link was used.
    SCOPED_TRACE(std::to_string(c.iOptDir) + (c.linkAtRunFolder ? " with a link" : ""));
    // Each case gets its own scratch folder and host, so earlier cases cannot leave files behind.
    const test::ScratchFolder scratch;
    // As the program names its folders: with a separator at the end.
    const fs::path option = scratch.Path() / "option" / "";
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directories(option);
    fs::create_directories(elsewhere);
    // The link points into "elsewhere", so the run's files are written there.
    if (c.linkAtRunFolder) fs::create_directory_symlink(elsewhere, option / c.runFolder);
    const NembaRunSetup setup{"/opt/kovra/bin/kovra-nemba-run", option, c.iOptDir};
    ScriptedHost host;
    host.outcome = {Status::kCancelled, -1, "", ""};
    host.summaryFile = "english-lc4.csv";
    host.runOutText = "run messages";
    host.caseOutText = "case report so far";
    // The host also leaves every case-folder file the library can write.
    host.caseFolderFiles = LibraryCaseFolderSuffixes();

    // A first run with none of the user's files present.
    const NembaRunResult alone = RunNembaModel(host, setup, project);
    EXPECT_EQ(alone.status, NembaRunStatus::kCancelled);
    EXPECT_EQ(host.lockAtCall, RunLockStatus::kBusy) << "the host ran under the lock";
    ASSERT_TRUE(fs::is_directory(option)) << "the option's folder is the program's, not the run's";
    if (c.linkAtRunFolder) {
      EXPECT_TRUE(fs::is_symlink(option / c.runFolder)) << "the user's link stays";
      // Empty means the run removed everything it wrote through the link, its case folder
      // included.
      EXPECT_TRUE(fs::is_empty(elsewhere));
    } else {
      // Empty means the run folder and case folder the run created are gone too, while the
      // option's folder stays.
      EXPECT_TRUE(fs::is_empty(option));
    }

    // The case folder is the base's folder inside the run folder.
    const fs::path caseFolder = option / c.runFolder / "base";
    test::WriteFile(option / "other.KVNM", "another project's case");
    test::WriteFile(option / "other" / "other.OUT", "another project's report");
    for (const std::string& name : usersFiles) test::WriteFile(caseFolder / name, "the user's own");
    fs::create_directories(caseFolder / "base.d");
    // A directory sitting at the ".INP" name; the loop below therefore skips that suffix.
    fs::create_directories(caseFolder / "base.INP");  // a folder at one of the run's names is never removed
    // A second run, now beside the user's files and the other project's files.
    const NembaRunResult beside = RunNembaModel(host, setup, project);
    EXPECT_EQ(beside.status, NembaRunStatus::kCancelled);
    for (const std::string& name : usersFiles) EXPECT_TRUE(fs::exists(caseFolder / name)) << name;
    EXPECT_TRUE(fs::is_directory(caseFolder / "base.d"));
    EXPECT_TRUE(fs::is_directory(caseFolder / "base.INP"));
    EXPECT_TRUE(fs::exists(option / "other.KVNM"));
    EXPECT_TRUE(fs::exists(option / "other" / "other.OUT"));
    for (const std::string& suffix : LibraryCaseFolderSuffixes()) {
      if (suffix != ".INP") {
        EXPECT_FALSE(fs::exists(caseFolder / ("base" + suffix))) << suffix;
      }
    }
    // The case report in the case folder is removed as well.
    EXPECT_FALSE(fs::exists(caseFolder / "base.OUT"));
    const fs::path runFolder = caseFolder.parent_path();
    // The run folder's own files are removed too, the lock included.
    for (const char* name : {"base.KVNM", "base_KVNM.csv", "base.OUT", ".base.lock"})
      EXPECT_FALSE(fs::exists(runFolder / name)) << name;
    // The link survives where one was made, and no link appears where none was made.
    EXPECT_EQ(fs::is_symlink(option / c.runFolder), c.linkAtRunFolder);
  }
}

// Preset pages and a preset warning let each test see what a report replaced and what it kept.
class LaminatedReportTest : public NembaBridgeTest {
protected:
  // Every page starts as "old page" so a cleared or rewritten page stands out.
  LaminatedReportTest() {
    for (std::string& page : pages_.OutBuf) page = "old page\r\n";
    pages_.PopWarnings = "old warning";
  }
  // Returns false if model inputs cannot be prepared, before any host call. Otherwise it returns
  // what MakeLaminatedReport returns.
  bool Make(LaminatedReportKind kind) {
    if (!PrepareModelInputs(model_, project_.CalcParms, 0, 1, messages_)) return false;
    return MakeLaminatedReport(kind, host_, RunSetup(), model_, pages_, results_, project_, options_,
                               messages_);
  }

  // Records every message box shown, with its style and prompt.
  test::RecordingPresenter presenter_;
  // Messages routes everything to the recording presenter.
  Messages messages_{presenter_};
  TraditionalModel model_;
  ReportPages pages_;
  NembaResults results_;
  ProgramOptions options_;
};

// A failed comparison run shows exactly one Stop box and leaves the pages alone.
TEST_F(LaminatedReportTest, FailedRunShowsOneStopMessageAndKeepsThePages) {
  host_.outcome = {Status::kExited, 3,
                   "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n", ""};
  EXPECT_FALSE(Make(LaminatedReportKind::kComparison));
  ASSERT_EQ(presenter_.boxes.size(), 1u);
  EXPECT_EQ(presenter_.boxes[0].style, MsgStyle::kStop);
  // Page 1 still holds its old text, so nothing was replaced.
  EXPECT_EQ(pages_.OutBuf[1], "old page\r\n");
  EXPECT_EQ(pages_.PopWarnings, "old warning");
}

// The caller closes the run's window when the host has ended: the failure is told after that.
TEST_F(LaminatedReportTest, TheCallerHearsThatTheHostHasEndedBeforeTheUserIsTold) {
  // The host gives exit code 3 and no output.
  host_.outcome = {Status::kExited, 3, "", ""};
  ASSERT_TRUE(PrepareModelInputs(model_, project_.CalcParms, 0, 1, messages_));
  std::vector<std::size_t> boxesWhenTheHostEnded;
  // No cancel check is given; hostEnded records how many boxes had been shown at that moment.
  const LaminatedRunWatch watch{
      .cancelRequested = {}, .hostEnded = [&] { boxesWhenTheHostEnded.push_back(presenter_.boxes.size()); }};
  EXPECT_EQ(RunLaminatedReport(LaminatedReportKind::kLaminated, host_, RunSetup(), model_, pages_, results_,
                               project_, options_, messages_, watch),
            NembaRunStatus::kFailed);
  // The callback ran once, while no box had been shown yet.
  EXPECT_EQ(boxesWhenTheHostEnded, std::vector<std::size_t>{0u});
  // The failure box came afterwards.
  EXPECT_EQ(presenter_.boxes.size(), 1u);
}

TEST_F(LaminatedReportTest, ComparisonRunsTraditionalModelTellsUserAndClearsTraditionalOnlyPages) {
  // A valid summary, so the comparison succeeds.
  host_.summaryFile = "english-lc4.csv";
  ASSERT_TRUE(Make(LaminatedReportKind::kComparison));
  ASSERT_EQ(presenter_.boxes.size(), 1u);
  // The one box shown tells the user that the traditional model was included.
  EXPECT_EQ(presenter_.boxes[0].prompt, kTraditionalIncludedText);
  // The traditional model ran and produced a positive stability factor at index 1.
  EXPECT_GT(model_.KovraSF[1], 0);
  // Page 1 is rewritten and starts with the stability factor header.
  EXPECT_EQ(pages_.OutBuf[1].rfind("[KOVRA STABILITY FACTORS]\r\n", 0), 0u);
  // Page 5 is cleared by the comparison.
  EXPECT_TRUE(pages_.OutBuf[5].empty());
  // The preset warning is cleared as well.
  EXPECT_TRUE(pages_.PopWarnings.empty());
  EXPECT_EQ(pages_.OutBuf[0], "old page\r\n");  // page 0 is the caller's
}

}  // namespace
}  // namespace kovra
