// The grid and drawing stages inside a case's build: grid size, ".DXF" in the case folder, step failures.
#include "lib/builder/panelmodelstages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/builder/ckovradat.h"
#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the system temp directory, named with the process id so
// separate runs of the test binary do not share it. The case writes "panel.OUT" and "panel.DXF"
// there, and TearDown removes the whole folder.
class CaseBuild : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kovra_builder_case_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    kovra_.caseFolder = folder_;
    kovra_.baseName = "panel";
    kovra_.lineNumber = 1;
    // Later stages are not under test here: they succeed without output.
    stages_ = DefaultCaseBuildStages();
    stages_.WriteInpHeader = [](CKOVRADat&) { return true; };
    stages_.WriteInpGrid = [](CKOVRADat&) { return true; };
    stages_.WriteCheckReport = [](CKOVRADat&) { return 0; };
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Reads the case's text log back. A missing file gives an empty string, so a failed assertion
  // that streams this text simply shows nothing.
  std::string OutText() const {
    std::ifstream file(folder_ / "panel.OUT");
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
  }

  fs::path folder_;
  CKOVRADat kovra_;
  CaseBuildStages stages_;
};

TEST_F(CaseBuild, AngledActiveGobCaseDrawsItsPanel) {
  kovra_.fields = testing::SplitFields(testing::kLineL2);
  // Streaming the log makes a failing case print the reasons it recorded.
  ASSERT_EQ(kovra_.RunCase(stages_), 0) << OutText();
  EXPECT_NEAR(kovra_.GridSize, 4.0, 1e-9);
  EXPECT_TRUE(fs::exists(folder_ / "panel.DXF"));
  EXPECT_EQ(kovra_.currentOutputPath, folder_ / "panel.DXF");
  const PanelModel* model = kovra_.stageData.Find<PanelModel>();
  ASSERT_NE(model, nullptr);
  // Index 2 is the only gob flag set for this line, matching the ActiveAngled condition in the
  // outline tests.
  EXPECT_EQ(model->outlines.GobPresent[2], 1);
  EXPECT_GT(model->outlines.PillarPolygonCount, 40);
}

TEST_F(CaseBuild, DrawingThatCannotBeCreatedFailsTheGridStep) {
  kovra_.fields = testing::SplitFields(testing::kLineL1);
  stages_.GenerateCoordsAndDxf = [](CKOVRADat& k) {
    // A factory that returns a null pointer stands for a drawing that could not be created,
    // without touching the file system.
    return GenerateCoordsAndDxfStage(k, [] { return std::unique_ptr<CDrawing>(); });
  };
  // Both failure tests expect 3 from RunCase when the grid step fails.
  EXPECT_EQ(kovra_.RunCase(stages_), 3);
  // The messages come in step order: the drawing creation, then the coordinates and DXF step, then
  // the text file write, each followed by a blank line except the last.
  EXPECT_EQ(OutText(),
            "Fatal error on creating CDrawing - KOVRA_DXF_1a0\n\n"
            "Could not Creat the DXF file - KOVRA_N_DCs_1a!\n\n"
            "Could not Write the Text File_a - KOVRA_LGG_F1\n");
  EXPECT_FALSE(fs::exists(folder_ / "panel.DXF"));
}

// The plausibility check's reason stays first, ahead of the steps it fails.
TEST_F(CaseBuild, ImplausibleGobFailsTheGridStep) {
  // Setting column 19 to zero makes the gob extent fail the plausibility check before any size is
  // worked out.
  kovra_.fields = testing::SplitFields(testing::WithColumn(testing::kLineL2, 19, "0"));
  EXPECT_EQ(kovra_.RunCase(stages_), 3);
  // The grid size stays at zero because the minimum and grid size calculations fail after the data
  // check.
  EXPECT_EQ(kovra_.GridSize, 0.0);
  EXPECT_EQ(OutText(),
            "Error reading KOVRA Data, KOVRA_RI19con2 - Nonreasonable Gob Extent, GEXT[ 2 ], Column 19\n\n"
            "Error in calculation of Minimum Size, KOVRA_N_RIm_a\n\n"
            "Error in calculation of Grid Size, KOVRA_N_RIg_a\n\n"
            "Could not Write the Text File_a - KOVRA_LGG_F1\n");
}

}  // namespace
}  // namespace nemba
