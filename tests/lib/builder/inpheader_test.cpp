// The model input header inside the case pipeline: a case whose materials or grid cannot be made stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/caserecordlayout.h"
#include "common/numbertext.h"
#include "lib/builder/casebuildstages.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/inpwriter.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;

std::string ShippedLine(const char* base) {
  std::ifstream in(std::string(KOVRA_TEST_DATA) + "/cases/" + base + ".KVNM");
  std::string line;
  std::getline(in, line);
  return line;
}

class InpHeaderCase : public ::testing::Test {
protected:
  void Prepare(const std::string& line) {
    kovra.casePath = folder / "case.KVNM";
    kovra.baseName = "case";
    kovra.caseFolder = folder / "case";
    std::filesystem::create_directories(kovra.caseFolder);
    kovra.lineNumber = 1;
    kovra.fields = kvnm::SplitCaseRecord(line);
  }
  ScratchFolder folder;
  CKOVRADat kovra;
};

TEST_F(InpHeaderCase, FailedGobCalibrationFailsTheCaseAndRemovesItsScratchFiles) {
  Prepare(ShippedLine("english_lc2"));
  CaseBuildStages stages = DefaultCaseBuildStages();
  stages.WriteInpHeader = [](CKOVRADat& k) {
    return WriteInpHeader(k, [](CNemba3Nemba2DDoc& doc) {
      // A goal that no modulus reaches.
      return doc.CalcGobModulus([](double) -> std::optional<double> { return 0.0; });
    });
  };
  EXPECT_EQ(kovra.RunCase(stages), 4);
  EXPECT_EQ(
      ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kReport)),
      "The abutment angle of the active gob (21 degrees) leaves the gob more load than the stiffest gob "
      "of the laminated model carries at every abutment angle from 10 to 90 degrees: change the depth of "
      "cover, the unit weight or the extent of the active gob - SH1a"
      "\n"
      "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a\n");
  EXPECT_FALSE(std::filesystem::exists(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput)));
  // The scratch files were the case's own (in its folder) and are gone after the failure too.
  std::vector<std::string> scratch;
  for (const auto& dir : {folder.path(), kovra.caseFolder})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().find("Nemba3Nemba2D") != std::string::npos)
        scratch.push_back(entry.path().string());
  EXPECT_TRUE(scratch.empty()) << scratch.front();
}

TEST_F(InpHeaderCase, GridSizeThatMakesTooManyCellsIsRefused) {
  std::string line = ShippedLine("english_lc2");
  line.replace(line.rfind(",0,0"), 4, ",1,0.01");  // user grid of 0.01 ft
  Prepare(line);
  EXPECT_EQ(kovra.RunCase(), 4);
  EXPECT_FALSE(std::filesystem::exists(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput)));
}

TEST_F(InpHeaderCase, HeaderCutsElementCountsToTens) {
  Prepare(ShippedLine("english_lc3"));
  ASSERT_EQ(kovra.RunCase(), 0) << ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kReport));
  const std::string inp = ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput));
  EXPECT_EQ(kovra.nx % 10, 0);
  EXPECT_EQ(kovra.ny % 10, 0);
  // Two step grids of ny lines of nx codes after the header, then the empty line.
  std::size_t lines = 0, gridLines = 0;
  for (std::size_t start = 0, end; (end = inp.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    if (end - start == static_cast<std::size_t>(kovra.nx) && inp.compare(start, 1, " ") != 0) ++gridLines;
  }
  EXPECT_EQ(gridLines, static_cast<std::size_t>(2 * kovra.ny));
  EXPECT_EQ(inp.substr(inp.size() - 2), "\n\n");
}

// A two-entry development panel at 90 degrees (5.9 ft seam at 275 ft, entries 70.5 ft
// apart) with the given entry width and crosscut spacing, in feet.
std::string DevelopmentPanel(double entryWidth, double crosscutSpacing) {
  return kvnm::FormatC(
      "0,0,5.9,275,%g,%g,90,2,70.5,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
      "900,162,100,21,21,21,0,0,0,0,0,0,0,0",
      entryWidth, crosscutSpacing);
}

// The lines of the step grid: those of exactly nx characters after the header.
std::vector<std::string> GridLines(const std::string& inp, int nx) {
  std::vector<std::string> lines;
  std::istringstream in(inp);
  for (std::string line; std::getline(in, line);)
    if (static_cast<int>(line.size()) == nx && line.find(',') == std::string::npos) lines.push_back(line);
  return lines;
}

struct CountCase {
  const char* name;
  double entryWidth;
  double crosscutSpacing;
  int ny;  // the frame has one row per foot of crosscut spacing, rounded
};

class ElementCountCase : public InpHeaderCase, public ::testing::WithParamInterface<CountCase> {};

// The model of a development panel at 90 degrees runs from one crosscut centre line to
// the next, so its first and last rows both lie in a crosscut. Cutting the rows to a
// multiple of 10 takes crosscut rows only while the cut stays within half an entry width;
// a longer cut would end the model inside the pillars, and the rows are then kept whole.
TEST_P(ElementCountCase, TheModelEndsInTheCrosscut) {
  const CountCase& c = GetParam();
  Prepare(DevelopmentPanel(c.entryWidth, c.crosscutSpacing));
  ASSERT_EQ(kovra.RunCase(), 0) << ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kReport));
  EXPECT_EQ(kovra.ny, c.ny);
  EXPECT_EQ(kovra.nx % 10, 0);
  const std::vector<std::string> grid =
      GridLines(ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput)), kovra.nx);
  ASSERT_EQ(grid.size(), static_cast<std::size_t>(kovra.ny));
  EXPECT_TRUE(grid.back() == grid.front()) << "the last row is not the crosscut of the first";
}

INSTANTIATE_TEST_SUITE_P(CrosscutSpacings, ElementCountCase,
                         ::testing::Values(CountCase{"Cut7RowsOfA15_5ftCrosscut", 15.5, 57, 50},
                                           CountCase{"Cut8RowsOfA15_5ftCrosscut", 15.5, 57.5, 58},
                                           CountCase{"Cut9RowsOfA15_5ftCrosscut", 15.5, 59, 59},
                                           CountCase{"NoCutAt60ft", 15.5, 59.5, 60},
                                           CountCase{"Cut8RowsOfA20ftCrosscut", 20, 67.5, 60},
                                           CountCase{"Cut9RowsOfAn18ftCrosscut", 18, 58.5, 59}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace nemba
