// The run object: case-file names, derived paths, the case loop, the summary and the run-level ".OUT".
#include "lib/builder/cnembarun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/resultssummarylayout.h"
#include "lib/builder/ckovradat.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/messagebox.h"
#include "tests/lib/builder/caselines.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

namespace fs = std::filesystem;
using testing_support::CaseLine;
using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

// Path to a hand-written model input under the test data folder. The real loader reads it in place
// of a built panel.
const std::string kModelFixture = std::string(KOVRA_TEST_DATA) + "/lib/small.INP";

// Records the message boxes instead of writing them to standard error.
class BoxRecorder {
public:
  // Routes every message box into boxes. SetMessageBoxSink hands back the previous sink, which the
  // destructor puts back.
  BoxRecorder() {
    old_ = SetMessageBoxSink([this](std::string_view text) { boxes.emplace_back(text); });
  }
  ~BoxRecorder() { SetMessageBoxSink(std::move(old_)); }
  std::vector<std::string> boxes;

private:
  // The sink that was installed before this recorder, restored on destruction.
  MessageBoxSink old_;
};

// Build stages that write the hand-written model file instead of building a panel.
RunStages FakeStages(double gridSizeFt = 10.0) {
  // Only the build steps are faked. The header step copies the fixture into the case's model input
  // and sets nx 4 and ny 3, and both sizes appear in the summary row.
  RunStages stages;
  stages.build.CalcGridSize = [gridSizeFt](CKOVRADat& kovra) {
    kovra.GridSize = gridSizeFt;
    return true;
  };
  stages.build.GenerateCoordsAndDxf = [](CKOVRADat&) { return true; };
  stages.build.WriteInpHeader = [](CKOVRADat& kovra) {
    // Overwriting lets a second run in the same folder replace the copy left by the first.
    fs::copy_file(kModelFixture, kovra.CaseFile(kvnm::CaseFolderFile::kModelInput),
                  fs::copy_options::overwrite_existing);
    kovra.nx = 4;
    kovra.ny = 3;
    return true;
  };
  stages.build.WriteInpGrid = [](CKOVRADat&) { return true; };
  stages.build.WriteCheckReport = [](CKOVRADat& kovra) {
    WriteText(kovra.CaseFile(kvnm::CaseFolderFile::kReport), "CHECK REPORT\n");
    return 0;
  };
  // Keeps the real model loader, so a bad model input fails as it would in a real run.
  stages.LoadKovraModel = DefaultRunStages().LoadKovraModel;
  return stages;
}

// A model whose solution gives AMZ_SF_Dev = 1.5 at once.
struct FakeModel {
  // Solve is replaced so that no real solution runs. The two values it sets show up at fixed
  // places in the summary row, and every other result stays 0.
  CModelDat model;
  FakeModel() {
    model.stages.Solve = [](CModelDat& m) {
      m.results.AMZ_SF_Dev = 1.5;
      m.results.PillarStrength[9] = 2000.25;
      return 0;
    };
  }
};

struct RunFixture {
  ScratchFolder folder;
  FakeModel fake;
  BoxRecorder boxes;

  // Writes each line followed by a newline and returns the file's path. Calling it again with the
  // same name replaces the text, which the tests use to rerun one case file.
  fs::path CaseFile(const std::vector<std::string>& lines, const std::string& name = "panel.KVNM") {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteText(folder / name, text);
    return folder / name;
  }
  // Each call builds a new CNembaRun on the same fake.model, so consecutive calls show whether a
  // run leaves the shared model empty.
  bool Run(const fs::path& caseFile, RunStages stages = FakeStages()) {
    CNembaRun run(fake.model, std::move(stages));
    return run.Run(caseFile.string());
  }
  std::string RunOut() const { return ReadText(folder / "panel.OUT"); }
  // When the summary file is missing the stream fails to open and the result is empty.
  std::vector<std::string> SummaryLines() const {
    std::vector<std::string> lines;
    std::ifstream in(folder / "panel_KVNM.csv");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

struct NameCase {
  const char* fileName;
  const char* base;  // nullptr: refused
};

class CaseFileName : public testing::TestWithParam<NameCase> {};

TEST_P(CaseFileName, MustEndInKvnmAndLeaveAProperBase) {
  BoxRecorder boxes;
  CModelDat model;
  CNembaRun run(model, RunStages{});
  // Only the name is checked, so the path need not exist.
  const bool accepted = run.CheckInputName(std::string("/cases/") + GetParam().fileName);
  if (GetParam().base) {
    EXPECT_TRUE(accepted);
    EXPECT_EQ(run.base(), GetParam().base);
    EXPECT_TRUE(boxes.boxes.empty());
  } else {
    EXPECT_FALSE(accepted);
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Input file must be '.KVNM'!\n"});
  }
}

// The suffix match is case-sensitive and only the last ".KVNM" is stripped: "a.KVNMb.KVNM" keeps
// "a.KVNMb". Names whose base would be empty or made only of dots are refused.
INSTANTIATE_TEST_SUITE_P(Names, CaseFileName,
                         testing::Values(NameCase{"panel.KVNM", "panel"}, NameCase{"a.KVNMb.KVNM", "a.KVNMb"},
                                         NameCase{"my case.KVNM", "my case"}, NameCase{"case.txt", nullptr},
                                         NameCase{"x.KVNM.txt", nullptr}, NameCase{"case.kvnm", nullptr},
                                         NameCase{".KVNM", nullptr}, NameCase{"..KVNM", nullptr},
                                         NameCase{"...KVNM", nullptr}, NameCase{"", nullptr}));

TEST(NembaRun, DerivesEveryPathFromTheCaseFile) {
  CModelDat model;
  CNembaRun run(model, RunStages{});
  ASSERT_TRUE(run.CheckInputName("/data/runs/Untitled.KVNM"));
  // summaryPath is set only by MakeSummaryName, after CheckInputName.
  run.MakeSummaryName();
  EXPECT_EQ(run.fileName(), "Untitled.KVNM");
  EXPECT_EQ(run.folder(), fs::path("/data/runs"));
  EXPECT_EQ(run.summaryPath(), fs::path("/data/runs/Untitled_KVNM.csv"));
  EXPECT_EQ(run.runOutPath(), fs::path("/data/runs/Untitled.OUT"));
}

TEST(NembaRun, OneCaseRunsInTheBaseFolderWithSortZero) {
  RunFixture f;
  // The case line asks for sort 9, yet a lone case is written with sort 0 and built in a folder
  // named after the base.
  ASSERT_TRUE(f.Run(f.CaseFile({CaseLine(2, 9)})));
  EXPECT_TRUE(f.boxes.boxes.empty());
  // A successful run writes no run-level ".OUT".
  EXPECT_FALSE(fs::exists(f.folder / "panel.OUT"));
  ASSERT_TRUE(fs::is_directory(f.folder / "panel"));
  const std::vector<std::string> summary = f.SummaryLines();
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0] + "\n", kvnm::kResultsSummaryHeader);
  const std::optional<kvnm::ResultsSummaryRow> row = kvnm::ParseResultsSummaryLine(summary[1]);
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[kvnm::sumcol::kSerial], 1);
  EXPECT_EQ((*row)[kvnm::sumcol::kSort], 0);
  // Everything up to the last comma is compared, leaving out the final column. The row reads
  // serial 1, sort 0, unit 0, loading condition 2, grid 10.00, nx 4, ny 3, then the factor 1.5 and
  // the pillar strength 2000.25 at their places.
  EXPECT_EQ(summary[1].substr(0, summary[1].rfind(',')),
            "1,0,0,2,2,0,10.00,4,3,1.500000, 0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,"
            "0.000000,0.000000,0.000000, 0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,"
            "2000.250000,0.000000,0.000000, 0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,"
            "0.000000,0.000000,0.000000, 0.000000,0.000000,0.000000,0.000000,0.000000,0.000000");
  // The case ".OUT" holds the check report, then the solver's echo.
  const std::string report = ReadText(f.folder / "panel" / "panel.OUT");
  // rfind at position 0 is a starts-with test.
  EXPECT_EQ(report.rfind("CHECK REPORT\n====", 0), 0u) << report.substr(0, 40);
  // The global model is empty again for the next case.
  EXPECT_EQ(f.fake.model.nx, 0);
  EXPECT_TRUE(f.fake.model.codes.empty());
}

TEST(NembaRun, SeveralCasesGetFoldersNamedAfterTheirSortNumbers) {
  RunFixture f;
  // Blank and whitespace-only lines are skipped. The three cases get serials 1 to 3 and keep their
  // sorts 5 to 7, so sort equals 4 + serial.
  ASSERT_TRUE(f.Run(f.CaseFile({CaseLine(1, 5), "", CaseLine(2, 6), "  \t", CaseLine(1, 7), ""})));
  for (const char* name : {"panel_5", "panel_6", "panel_7"})
    EXPECT_TRUE(fs::is_directory(f.folder / name)) << name;
  EXPECT_FALSE(fs::exists(f.folder / "panel"));
  const std::vector<std::string> summary = f.SummaryLines();
  ASSERT_EQ(summary.size(), 4u);
  for (int k = 1; k <= 3; ++k) {
    const std::optional<kvnm::ResultsSummaryRow> row = kvnm::ParseResultsSummaryLine(summary[k]);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[kvnm::sumcol::kSerial], k);
    EXPECT_EQ((*row)[kvnm::sumcol::kSort], 4 + k);
  }
}

TEST(NembaRun, DuplicateSortNumbersAreRefusedBeforeTheFirstCase) {
  RunFixture f;
  const fs::path caseFile = f.CaseFile({CaseLine(1, 5), CaseLine(1, 6), "", CaseLine(1, 5)});
  CNembaRun counting(f.fake.model, FakeStages());
  ASSERT_TRUE(counting.CheckInputName(caseFile.string()));
  counting.MakeSummaryName();
  // CountCases finds the duplicate before any case folder or summary exists.
  EXPECT_FALSE(counting.CountCases());
  EXPECT_EQ(f.RunOut(), "Sort number 5 of line 4 is used by an earlier case - CFC1e\n\n");

  // The whole call keeps the specific refusal instead of the general "AR1" message.
  EXPECT_FALSE(f.Run(caseFile));
  EXPECT_EQ(f.RunOut(), "Sort number 5 of line 4 is used by an earlier case - CFC1e\n\n");
  EXPECT_FALSE(fs::exists(f.folder / "panel_5"));
  EXPECT_FALSE(fs::exists(f.folder / "panel_KVNM.csv"));
}

TEST(NembaRun, FailingSecondCaseKeepsTheFirstLineAndTheNextCallRunsNormally) {
  RunFixture f;
  std::string bad = CaseLine(1, 6);
  bad.replace(bad.find(",6,500,"), 7, ",0,500,");  // mining height 0
  const fs::path caseFile = f.CaseFile({CaseLine(1, 5), bad, CaseLine(1, 7)});
  EXPECT_FALSE(f.Run(caseFile));
  // The record has no case folder yet: its reason leads the run's ".OUT".
  EXPECT_EQ(f.RunOut(),
            "Error reading KOVRA Data, KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n\n"
            "Data was not the Correct Format_a - L_If1\n"
            "Fail to read the file!-AR2\n");
  // Header plus the first case's row: the loop stops at the failing second case, and the third is
  // never built.
  EXPECT_EQ(f.SummaryLines().size(), 2u);
  EXPECT_FALSE(fs::exists(f.folder / "panel_6"));  // refused before its folder is made
  EXPECT_FALSE(fs::exists(f.folder / "panel_7"));
  // The shared model is emptied even after a failed case.
  EXPECT_EQ(f.fake.model.nx, 0);

  // Rewriting the same file with two good cases shows that the failed call leaves nothing behind
  // that stops a fresh call: its summary holds the header and two rows.
  f.CaseFile({CaseLine(1, 5), CaseLine(1, 7)});
  EXPECT_TRUE(f.Run(caseFile));
  EXPECT_EQ(f.SummaryLines().size(), 3u);
}

TEST(NembaRun, CountFailuresLeaveNoSummaryOfAnEarlierCall) {
  RunFixture f;
  const fs::path caseFile = f.CaseFile({CaseLine(1, 0)});
  ASSERT_TRUE(f.Run(caseFile));
  // After a successful call, a file of blank lines counts no case, and the summary written by the
  // earlier call is removed.
  f.CaseFile({"", " ", ""});
  EXPECT_FALSE(f.Run(caseFile));
  EXPECT_EQ(f.RunOut(), "No case exist - CFC1c\n\n");
  EXPECT_FALSE(fs::exists(f.folder / "panel_KVNM.csv"));

  // The following calls reuse one CNembaRun to show how its run-level ".OUT" grows.
  CNembaRun counting(f.fake.model, FakeStages());
  ASSERT_TRUE(counting.CheckInputName(caseFile.string()));
  counting.MakeSummaryName();
  EXPECT_FALSE(counting.CountCases());
  EXPECT_EQ(f.RunOut(), "No case exist - CFC1c\n\n");

  fs::remove(caseFile);
  // With the case file gone, the same object's second message is appended below its first rather
  // than replacing it.
  EXPECT_FALSE(counting.CountCases());
  EXPECT_EQ(f.RunOut(), "No case exist - CFC1c\n\nThe KOVRA csv File was unsuccessfully read - CFC1b\n")
      << "one call's messages follow its first";
}

TEST(NembaRun, MetricGridSizeIsPrintedInMetres) {
  RunFixture f;
  // 3.28083989501312 ft is one metre, so a metric case prints its grid size as 1.00, with unit 1
  // in column 3.
  ASSERT_TRUE(f.Run(f.CaseFile({CaseLine(1, 0, 1)}), FakeStages(3.28083989501312)));
  const std::vector<std::string> summary = f.SummaryLines();
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[1].rfind("1,0,1,1,2,0,1.00,4,3,", 0), 0u) << summary[1];
}

struct LoopFailure {
  const char* name;
  std::function<void(RunStages&, CModelDat&)> breakIt;
  // Compared only when set.
  const char* caseOut;  // the case folder's ".OUT" afterwards, or nullptr when none is written
  const char* runOut;   // the loop's own message, ahead of "AR2" in the run-level ".OUT"
};

class NembaRunFailure : public testing::TestWithParam<LoopFailure> {};

// Each broken step makes the call return false, writes its own line and then "AR2" to the
// run-level ".OUT", and leaves the model with no codes.
TEST_P(NembaRunFailure, EndsWithAr2AndAnEmptyModel) {
  RunFixture f;
  RunStages stages = FakeStages();
  GetParam().breakIt(stages, f.fake.model);
  EXPECT_FALSE(f.Run(f.CaseFile({CaseLine(1, 0)}), stages));
  EXPECT_EQ(f.RunOut(), std::string(GetParam().runOut) + "Fail to read the file!-AR2\n");
  if (GetParam().caseOut) {
    EXPECT_EQ(ReadText(f.folder / "panel" / "panel.OUT"), GetParam().caseOut);
  }
  EXPECT_TRUE(f.fake.model.codes.empty());
}

// A build step failure gives RL01 and a bad model input gives RLOFO1. A solver failure gives
// RLOFO3, a NaN result gives RLSCL1b, and an exception gives RLEX1 with the exception's text and
// the case number.
INSTANTIATE_TEST_SUITE_P(
    Loop, NembaRunFailure,
    testing::Values(LoopFailure{"BuildStep",
                                [](RunStages& s, CModelDat&) {
                                  s.build.GenerateCoordsAndDxf = [](CKOVRADat&) { return false; };
                                },
                                "Could not Creat the DXF file - KOVRA_N_DCs_1a!\n\n"
                                "Could not Write the Text File_a - KOVRA_LGG_F1\n",
                                "Fail to run dll process - RL01!\n"},
                    LoopFailure{"ModelInput",
                                [](RunStages& s, CModelDat&) {
                                  s.build.WriteInpHeader = [](CKOVRADat& kovra) {
                                    // An empty model input makes the real loader fail at the title
                                    // (RI1b).
                                    WriteText(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput), "");
                                    return true;
                                  };
                                },
                                "Error in Reading Title - RI1b\n\n",
                                "The input file was not the correct format - RLOFO1\n"},
                    LoopFailure{"Solver",
                                [](RunStages&, CModelDat& m) {
                                  m.stages.Solve = [](CModelDat& model) {
                                    // The solver's own message is the case ".OUT"'s only line, and
                                    // the loop adds RLOFO3 to the run-level file.
                                    model.WriteErrorToOut("Solution diverged - SOR2");
                                    return 1;
                                  };
                                },
                                "Solution diverged - SOR2\n", "Could not solve the model - RLOFO3\n"},
                    LoopFailure{"NotANumberResult",
                                [](RunStages&, CModelDat& m) {
                                  m.stages.Solve = [](CModelDat& model) {
                                    // A NaN in any result field is enough for the loop to refuse
                                    // the results, even with Solve returning 0.
                                    model.results.BP3.Area = std::nan("");
                                    return 0;
                                  };
                                },
                                nullptr, "The solution gave a result that is not a number - RLSCL1b\n\n"},
                    LoopFailure{"StageThrows",
                                [](RunStages& s, CModelDat&) {
                                  s.build.CalcGridSize = [](CKOVRADat&) -> bool {
                                    // The loop catches the exception and puts its what() text in
                                    // the run-level message.
                                    throw std::runtime_error("out of memory");
                                  };
                                },
                                nullptr, "Unexpected error in case 1: out of memory - RLEX1\n\n"}),
    [](const testing::TestParamInfo<LoopFailure>& info) { return std::string(info.param.name); });

// A plain file where the case folder belongs fails the case with RLCF1 naming that path. The
// file's contents are left untouched.
TEST(NembaRun, CaseFolderNameTakenByAFileFailsTheCase) {
  RunFixture f;
  WriteText(f.folder / "panel", "not a folder");
  EXPECT_FALSE(f.Run(f.CaseFile({CaseLine(1, 0)})));
  EXPECT_EQ(f.RunOut(), "The case folder " + (f.folder / "panel").string() +
                            " is not a folder - RLCF1\n\nFail to read the file!-AR2\n");
  EXPECT_EQ(ReadText(f.folder / "panel"), "not a folder");
}

}  // namespace
}  // namespace nemba
