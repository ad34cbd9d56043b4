// The per-case object's build pipeline: step order, mining steps, and each step's message and code.
#include "lib/builder/ckovradat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/caserecordlayout.h"
#include "tests/lib/builder/caselines.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::CaseLine;
using testing_support::ReadText;
using testing_support::ScratchFolder;

// Stages that succeed and record what ran; one of them can be made to fail.
struct RecordingStages {
  // Holds one entry per stage call, in call order. The grid stage's entry carries the mining step
  // it ran for, so "grid1" then "grid3" shows two grids.
  std::vector<std::string> calls;
  // The stage whose name equals this writes a message and reports failure. When it matches no
  // stage name, every stage succeeds.
  std::string failing;

  // Every lambda captures this, so the RecordingStages must outlive the stages it returns. A
  // failing bool stage writes "inner failure of <name>" through WriteErrorToOut before returning
  // false, which is why that line leads the case ".OUT" in the expectations below.
  CaseBuildStages Make() {
    auto stage = [this](const char* name) {
      return [this, name](CKOVRADat& kovra) {
        calls.push_back(std::string(name) +
                        (std::string(name) == "grid" ? std::to_string(kovra.MiningStep) : ""));
        if (failing == name) kovra.WriteErrorToOut(std::string("inner failure of ") + name);
        return failing != name;
      };
    };
    CaseBuildStages stages;
    stages.CalcGridSize = stage("size");
    stages.GenerateCoordsAndDxf = stage("layout");
    stages.WriteInpHeader = stage("header");
    stages.WriteInpGrid = stage("grid");
    // The report stage returns an int code rather than a bool: 2 when it is the failing one,
    // otherwise 0. It writes no message, so a report failure leaves only the pipeline's own line.
    stages.WriteCheckReport = [this](CKOVRADat&) {
      calls.push_back("report");
      return failing == "report" ? 2 : 0;
    };
    // FreeWorkingData returns nothing and is recorded on every run that reaches it.
    stages.FreeWorkingData = [this](CKOVRADat&) { calls.push_back("free"); };
    return stages;
  }
};

// Builds a case whose folder is a fresh scratch folder and whose base name is "case", so the
// case's messages land in case.OUT there. The record comes from a generated case line with the
// given loading condition.
struct CaseInFolder {
  ScratchFolder folder;
  CKOVRADat kovra;
  explicit CaseInFolder(int loadingCondition, int lineNumber = 1) {
    kovra.baseName = "case";
    kovra.caseFolder = folder.path();
    kovra.lineNumber = lineNumber;
    kovra.fields = kvnm::SplitCaseRecord(CaseLine(loadingCondition, 0));
  }
  std::string Out() const { return ReadText(folder / "case.OUT"); }
};

TEST(CaseBuildPipeline, RunsTheStagesInOrderWithOneGridPerMiningStep) {
  // Loading condition 1 grids a single mining step. Loading condition 3 grids steps 1 and 3, as
  // the second expectation shows.
  CaseInFolder one(1);
  RecordingStages stages;
  EXPECT_EQ(one.kovra.RunCase(stages.Make()), 0);
  EXPECT_EQ(stages.calls, (std::vector<std::string>{"size", "layout", "header", "grid1", "report", "free"}));

  CaseInFolder three(3);
  RecordingStages stages3;
  EXPECT_EQ(three.kovra.RunCase(stages3.Make()), 0);
  EXPECT_EQ(stages3.calls,
            (std::vector<std::string>{"size", "layout", "header", "grid1", "grid3", "report", "free"}));
  // LCOND and WT are filled from the record by RunCase itself; the fixture never sets them.
  EXPECT_EQ(three.kovra.LCOND, 3);
  EXPECT_EQ(three.kovra.WT, 320.0);
}

struct StepFailure {
  const char* failing;
  int loadingCondition;
  int code;
  const char* out;
};

class CaseBuildStepFailure : public testing::TestWithParam<StepFailure> {};

// The case ".OUT" keeps every message of the failure in order, the failing stage's own first,
// and a step that repeats the line of the step it called adds nothing.
TEST_P(CaseBuildStepFailure, LeavesTheStepMessageInTheCaseOut) {
  CaseInFolder c(GetParam().loadingCondition);
  RecordingStages stages;
  stages.failing = GetParam().failing;
  // RunCase returns the code of the first failing step and stops there.
  EXPECT_EQ(c.kovra.RunCase(stages.Make()), GetParam().code);
  EXPECT_EQ(c.Out(), std::string(GetParam().out) + "\n");
}

// Size and layout failures return 3 and end with KOVRA_LGG_F1. Header and grid failures return 4
// and end with KOVRA_N_LIH_1a. A report failure returns 5. A grid failure also passes through the
// model-input step (KOVRA_N_IM_1a) before the header line.
INSTANTIATE_TEST_SUITE_P(
    Steps, CaseBuildStepFailure,
    testing::Values(StepFailure{"size", 1, 3,
                                "inner failure of size\n"
                                "Error in calculation of Grid Size, KOVRA_N_RIg_a\n\n"
                                "Could not Write the Text File_a - KOVRA_LGG_F1"},
                    StepFailure{"layout", 1, 3,
                                "inner failure of layout\n"
                                "Could not Creat the DXF file - KOVRA_N_DCs_1a!\n\n"
                                "Could not Write the Text File_a - KOVRA_LGG_F1"},
                    StepFailure{"header", 2, 4,
                                "inner failure of header\n"
                                "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a"},
                    StepFailure{"grid", 1, 4,
                                "inner failure of grid\n"
                                "Could not write the grid to file - KOVRA_N_LMSs_LM2\n\n"
                                "Could not Generate the header of the .INP file - KOVRA_N_IM_1a\n"
                                "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a"},
                    StepFailure{"report", 4, 5, "Could not Write the Text File_a - KOVRA_N_TEXT_OFO2"}));

// Calls the inner steps directly rather than through RunCase. GenerateGrid returns 1 for a size
// failure and 2 for a layout failure, WriteStepGrids returns false, and WriteInp returns 2 for a
// grid failure.
TEST(CaseBuildPipeline, InnerStepsWriteTheirOwnMessagesFirst) {
  struct Step {
    const char* failing;
    int loadingCondition;
    std::function<bool(CKOVRADat&, const CaseBuildStages&)> run;
    const char* out;
  };
  const Step steps[] = {
      {"size", 1, [](CKOVRADat& k, const CaseBuildStages& s) { return k.GenerateGrid(s) == 1; },
       "inner failure of size\nError in calculation of Grid Size, KOVRA_N_RIg_a\n\n"},
      {"layout", 1, [](CKOVRADat& k, const CaseBuildStages& s) { return k.GenerateGrid(s) == 2; },
       "inner failure of layout\nCould not Creat the DXF file - KOVRA_N_DCs_1a!\n\n"},
      {"grid", 1, [](CKOVRADat& k, const CaseBuildStages& s) { return !k.WriteStepGrids(s); },
       "inner failure of grid\nCould not write the grid to file - KOVRA_N_LMSs_LM2\n\n"},
      {"grid", 2, [](CKOVRADat& k, const CaseBuildStages& s) { return !k.WriteStepGrids(s); },
       "inner failure of grid\nCould not write the grid to file - KOVRA_N_LMSs_LM1\n\n"},
      {"grid", 2, [](CKOVRADat& k, const CaseBuildStages& s) { return k.WriteInp(s) == 2; },
       "inner failure of grid\nCould not write the grid to file - KOVRA_N_LMSs_LM1\n\n"
       "Could not Generate the header of the .INP file - KOVRA_N_IM_1a\n"},
  };
  for (const Step& step : steps) {
    CaseInFolder c(1);
    // LCOND is set by hand because these calls skip the record read that fills it. The grid
    // message ends in LM2 under loading condition 1 and LM1 under 2.
    c.kovra.LCOND = step.loadingCondition;
    RecordingStages stages;
    stages.failing = step.failing;
    // Printing step.out names the row when the result is wrong.
    EXPECT_TRUE(step.run(c.kovra, stages.Make())) << step.out;
    EXPECT_EQ(c.Out(), step.out);
  }
}

TEST(CaseBuildPipeline, RejectedRecordNamesItsLineAfterTheReason) {
  CaseInFolder c(1, 4);
  // Field index 2 is column 3, the mining height. A zero there makes the record read fail before
  // any stage runs.
  c.kovra.fields[2] = "0";
  RecordingStages stages;
  // A refused record returns 2. The field's reason comes first, then the line named by the
  // fixture's lineNumber 4.
  EXPECT_EQ(c.kovra.RunCase(stages.Make()), 2);
  EXPECT_EQ(c.Out(),
            "Error reading KOVRA Data, KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n\n"
            "Line 4 was not the Correct Format_a - KOVRA_N_CSV_OFO1\n");
  EXPECT_TRUE(stages.calls.empty());
}

// Any default-constructible type can key stageData; this one holds a single counter.
struct GridRecord {
  int nCells = 0;
};

// Get creates a record on first use and Find returns nullptr while none exists. InitVariables
// drops the records, and Reset also clears the fields and the line number.
TEST(CaseBuildPipeline, StageRecordsLiveUntilResetAndAreDroppedByANewBuild) {
  CaseInFolder c(1);
  c.kovra.stageData.Get<GridRecord>().nCells = 12;
  ASSERT_NE(c.kovra.stageData.Find<GridRecord>(), nullptr);
  EXPECT_EQ(c.kovra.stageData.Get<GridRecord>().nCells, 12);
  c.kovra.InitVariables();
  EXPECT_EQ(c.kovra.stageData.Find<GridRecord>(), nullptr);
  // Re-creates the record so that Reset has one to drop.
  c.kovra.stageData.Get<GridRecord>();
  c.kovra.Reset();
  EXPECT_EQ(c.kovra.stageData.Find<GridRecord>(), nullptr);
  EXPECT_TRUE(c.kovra.fields.empty());
  EXPECT_EQ(c.kovra.lineNumber, 0);
}

// With no caseFolder set, a one-field record fails the read with code 100, and no ".OUT" is
// written anywhere.
TEST(CaseBuildPipeline, WithoutACaseFolderTheFirstParseWritesNoFile) {
  ScratchFolder folder;
  CKOVRADat kovra;
  kovra.baseName = "case";
  kovra.fields = {"0"};
  EXPECT_EQ(kovra.ReadRecord(), 100);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace nemba
