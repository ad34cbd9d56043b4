// The model input reader on a small hand-written ".INP": values, step code files, each refusal.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/solver/cmodeldat.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

// The small model every test here edits, line by line, by index.
const std::string kFixture = std::string(KOVRA_TEST_DATA) + "/lib/small.INP";

// Splits at '\n' without keeping the breaks; text after the last '\n' is dropped, so the fixture's
// final line counts only if it ends in a newline.
std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  std::string text = ReadText(kFixture), line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

// A replacement holding '\n' thus becomes two file lines, as the off-seam cases below rely on.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A model pointed at folder/case.INP holding `text`.
void PointAt(CModelDat& model, const ScratchFolder& folder, const std::string& text) {
  WriteText(folder / "case.INP", text);
  model.inputPath = folder / "case.INP";
  model.inputFileName = "case.INP";
  // The base name "case" puts case.OUT and the case_StepN.chr files in the same scratch folder.
  model.baseName = "case";
}

TEST(ModelInputReader, ReadsTheFixture) {
  ScratchFolder folder;
  CModelDat m;
  PointAt(m, folder, ReadText(kFixture));
  ASSERT_EQ(m.ReadInputFile(), 0);
  // The title keeps its line break.
  EXPECT_EQ(m.title, "7\n");
  EXPECT_EQ(m.nu, 0.25);
  EXPECT_EQ(m.E, 1e6);
  EXPECT_EQ(m.t, 600.0);
  EXPECT_EQ(m.nSeams, 1);
  EXPECT_EQ(m.unitCode, 1);
  EXPECT_EQ(m.nMaterials, 3);
  EXPECT_EQ(m.materials[1].type, 3);
  EXPECT_EQ(m.materials[1].p[2], 0.005);
  EXPECT_EQ(m.materials[2].p[5], 0.2);
  EXPECT_EQ(m.w, 10.0);
  EXPECT_EQ(m.nx, 4);
  EXPECT_EQ(m.ny, 3);
  EXPECT_EQ(m.stressGradient, 1.1);
  EXPECT_EQ(m.seamZ[1], -500.0);
  EXPECT_EQ(m.seamThickness[1], 6.0);
  EXPECT_EQ(m.omega, 1.9);
  EXPECT_EQ(m.maxIterations, 5000);
  EXPECT_EQ(m.nSteps, 2);
  EXPECT_EQ(m.safetyFactors, 1);
  EXPECT_EQ(m.boundaryWest, 1);
  EXPECT_EQ(m.lengthUnit, "ft");
  EXPECT_DOUBLE_EQ(m.lengthFactor, 1.0 / 12.0);
  // The first file row is the north row j = ny, read left to right.
  EXPECT_EQ(m.codes(1, 1, 3), 'A');
  EXPECT_EQ(m.codes(1, 1, 2), 'B');  // the last step read stays in the cube
  EXPECT_EQ(m.codes(1, 2, 2), '1');
  // Each step file holds one row per line, nx = 4 codes wide, north row first.
  EXPECT_EQ(ReadText(folder / "case_Step1.chr"), "AAAA\nA11A\nAAAA\n");
  EXPECT_EQ(ReadText(folder / "case_Step2.chr"), "ABBA\nB11B\nABBA\n");
  // A successful read writes no report file; only refusals create case.OUT.
  EXPECT_FALSE(std::filesystem::exists(folder / "case.OUT"));
}

TEST(ModelInputReader, CodesMayStandOnOneLineOrBetweenBlanks) {
  ScratchFolder folder;
  std::vector<std::string> lines = FixtureLines();
  lines.resize(10);
  lines.push_back("AAAAA11AAAAA");
  lines.push_back("A B B A B 1 1 B A B B A");
  CModelDat m;
  PointAt(m, folder, Join(lines));
  ASSERT_EQ(m.ReadInputFile(), 0);
  EXPECT_EQ(ReadText(folder / "case_Step1.chr"), "AAAA\nA11A\nAAAA\n");
  EXPECT_EQ(ReadText(folder / "case_Step2.chr"), "ABBA\nB11B\nABBA\n");
}

TEST(ModelInputReader, StepCodeFileSitsBesideTheInputWithoutItsExtension) {
  CModelDat m;
  m.inputPath = "/cases/A.INP_3/A.INP";
  // Only the file's own extension goes; the ".INP" inside the folder name "A.INP_3" stays.
  EXPECT_EQ(m.GetStepCodeFileName(2), std::filesystem::path("/cases/A.INP_3/A_Step2.chr"));
  m.inputPath = "/cases/x/B.INP";
  EXPECT_EQ(m.GetStepCodeFileName(12), std::filesystem::path("/cases/x/B_Step12.chr"));
}

TEST(ModelInputReader, CsvFieldIsTheTextBetweenCommas) {
  // Fields count from 0 and keep their spaces and '\r'; an empty or missing field is the empty
  // string.
  EXPECT_EQ(GetCsvField("1, 2,3\r", 1), " 2");
  EXPECT_EQ(GetCsvField("1, 2,3\r", 2), "3\r");
  EXPECT_EQ(GetCsvField("1,,3", 1), "");
  EXPECT_EQ(GetCsvField("1,2", 5), "");
}

// Line indices in the fixture: 1 the general line, 2 the material count, 3 and 4 the material
// lines, 6 the grid line, 7 the seam, 8 the solver line, 9 the boundaries, and from 10 the code
// maps.
struct ReaderRefusal {
  const char* name;
  int lineIndex;  // line of the fixture to replace (0 = title), -1 for none
  const char* replacement;
  const char* message;
  int result;
  int secondLineIndex = -1;  // a second line to replace, -1 for none
  const char* secondReplacement = "";
  const char* seamLine = nullptr;  // the seam's line (X, Y, Z, thickness) when not the fixture's
};

class ModelInputReaderRefusal : public testing::TestWithParam<ReaderRefusal> {};

TEST_P(ModelInputReaderRefusal, WritesItsMessageAndReturnsItsNumber) {
  const ReaderRefusal& c = GetParam();
  ScratchFolder folder;
  std::vector<std::string> lines = FixtureLines();
  if (c.lineIndex >= 0) lines[static_cast<std::size_t>(c.lineIndex)] = c.replacement;
  if (c.secondLineIndex >= 0) lines[static_cast<std::size_t>(c.secondLineIndex)] = c.secondReplacement;
  if (c.seamLine) lines[7] = c.seamLine;
  CModelDat m;
  PointAt(m, folder, Join(lines));
  // Each message is written followed by one blank line, which is why "\n" is appended to texts
  // that already end in one.
  EXPECT_EQ(m.ReadInputFile(), c.result);
  EXPECT_EQ(ReadText(folder / "case.OUT"), std::string(c.message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ModelInputReaderRefusal,
    testing::Values(
        ReaderRefusal{"FiveSeams", 1, "0.25,1000000,600,5,1,0",
                      "Can Only Specify up to 4 Different Seams - RI2b\n", 2},
        ReaderRefusal{"NoSeam", 1, "0.25,1000000,600,0,1,0",
                      "The Number of Seams Must Be Between 1 and 4 - RI2d\n", 2},
        ReaderRefusal{"UnitFour", 1, "0.25,1000000,600,1,4,0",
                      "Can Only Specify a Unit Number up to 4 - RI2c\n", 2},
        ReaderRefusal{"NoMaterial", 2, "0,0",
                      "The Number of In Seam Materials Must Be Between 1 and 52 - RI3b\n", 3},
        ReaderRefusal{"FiftyThreeMaterials", 2, "53,0",
                      "The Number of In Seam Materials Must Be Between 1 and 52 - RI3b\n", 3},
        ReaderRefusal{"MaterialType7", 4, "7,2000,0.005,0,0.25,0",
                      "The Material Type Number Must Be Between 1 and 6 - RI4b\n", 4},
        ReaderRefusal{"ZeroWidth", 6, "0,4,3,1.1", "Element width must be non-zero - RI5c\n", 5},
        ReaderRefusal{"ZeroNx", 6, "10,0,3,1.1", "The number of X elements must be non-zero - RI5d\n", 5},
        ReaderRefusal{"ZeroNy", 6, "10,4,0,1.1", "The number of Y elements must be non-zero - RI5e\n", 5},
        ReaderRefusal{"Steps201", 8, "1.9,0.0001,5000,1,201,0,0,0,1,0,0,0,0",
                      "The Number of Steps Must be Less Than 200 - RI7b\n", 7},
        ReaderRefusal{"NoStep", 8, "1.9,0.0001,5000,1,0,0,0,0,1,0,0,0,0",
                      "The Number of Steps Must be at Least 1 - RI7c\n", 7},
        ReaderRefusal{"Boundary2", 9, "1,2,1,1",
                      "The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8},
        ReaderRefusal{"ShortCodeMap", 15, "AB", "Error reading the fine mesh codes - RI11b\n", 11},
        // Off-seam planes and the mirror seam; the fixture's seam lies at Z = -500.
        ReaderRefusal{"FiveOffSeamPlanes", 8, "1.9,0.0001,5000,1,2,0,5,0,1,0,0,0,0",
                      "The Number of Off-Seam Planes Must Be Between 0 and 4 - RI7d\n", 7},
        ReaderRefusal{"NegativeOffSeamPlanes", 8, "1.9,0.0001,5000,1,2,0,-1,0,1,0,0,0,0",
                      "The Number of Off-Seam Planes Must Be Between 0 and 4 - RI7d\n", 7},
        ReaderRefusal{"SurfaceSwitchTwo", 8, "1.9,0.0001,5000,1,2,2,0,0,1,0,0,0,0",
                      "The Surface Effects Switch must be either a '0' or a '1' - RI7e\n", 7},
        ReaderRefusal{"NoOffSeamBlockWidth", 8, "1.9,0.0001,5000,1,2,0,1,0,1,0,0,0,0",
                      "The Off-Seam Grid Needs Blocks Along X and Y and a Block Width Above 0 - RI9c\n", 9, 9,
                      "1,1,1,1\n6,0,2,3,0,0,-3000"},
        // The stress planes lie at the fixed depths -3600 and -6960.
        ReaderRefusal{"PlaneAtTheSeam", 8, "1.9,0.0001,5000,1,2,0,1,0,1,0,0,0,0",
                      "Off-Seam Plane 2 Lies at the Depth of Seam 1 - RI9e\n", 9, 9,
                      "1,1,1,1\n6,100,2,3,0,0,-3000", "0,0,-6960,6"},
        ReaderRefusal{"PlaneAtTheMirrorSeam", 8, "1.9,0.0001,5000,1,2,1,1,0,1,0,0,0,0",
                      "Off-Seam Plane 1 Lies at the Depth of the Mirror Image of Seam 1 - RI9f\n", 9, 9,
                      "1,1,1,1\n6,100,2,3,0,0,-3000", "0,0,3600,6"}),
    [](const testing::TestParamInfo<ReaderRefusal>& info) { return std::string(info.param.name); });

// Whatever planes and depths the file asks for, the reader leaves no
// displacement plane and two stress planes at the solver's fixed depths, the
// first of which replaces the grid's origin Z.
TEST(ModelInputReader, OffSeamLineGivesTwoStressPlanesAtFixedDepths) {
  ScratchFolder folder;
  std::vector<std::string> lines = FixtureLines();
  for (const char* planes : {"1", "2", "4"}) {
    SCOPED_TRACE(std::string("planes selected ") + planes);
    // The seventh field asks for 1, 2 or 4 planes; the off-seam line gives depths -3000 and -2500.
    lines[8] = std::string("1.9,0.0001,5000,1,2,0,") + planes + ",0,1,0,0,0,0";
    lines[9] = "1,1,1,1\n6,100,2,3,-20,-30,-3000,-2500";
    CModelDat m;
    PointAt(m, folder, Join(lines));
    ASSERT_EQ(m.ReadInputFile(), 0);
    EXPECT_EQ(m.offSeamPlanesSelected, 0);
    EXPECT_EQ(m.offSeamStressPlanes, 2);
    // The file's depths -3000 and -2500 appear nowhere in the array; the same fixed values come
    // out for every plane count.
    EXPECT_EQ(m.offSeamDepth, (std::array<double, 4>{-3600.0, -6960.0, -8400.0, -3600.0}));
    EXPECT_EQ(m.nOffSeamBlocks, 6);
    EXPECT_EQ(m.offSeamBlockWidth, 100.0);
    EXPECT_EQ(m.nOffSeamBlocksX, 2);
    EXPECT_EQ(m.nOffSeamBlocksY, 3);
    EXPECT_EQ(m.offSeamOriginX, -20.0);
    EXPECT_EQ(m.offSeamOriginY, -30.0);
    EXPECT_EQ(m.codes(1, 1, 3), 'A')
        << "the code maps follow the off-seam line, one line whatever the planes";
  }

  // A grid of no blocks is read as well; the stress planes then have nothing to be calculated on.
  lines[9] = "1,1,1,1\n0,100,0,0,0,0,-3000";
  CModelDat empty;
  PointAt(empty, folder, Join(lines));
  // Zero blocks pass, unlike a zero block width (RI9c), and the stress plane count is still 2.
  ASSERT_EQ(empty.ReadInputFile(), 0);
  EXPECT_EQ(empty.nOffSeamBlocks, 0);
  EXPECT_EQ(empty.offSeamStressPlanes, 2);

  // No planes selected: no line read, and the counts stay as they were.
  lines[8] = "1.9,0.0001,5000,1,2,0,0,0,1,0,0,0,0";
  lines[9] = "1,1,1,1";
  CModelDat none;
  PointAt(none, folder, Join(lines));
  ASSERT_EQ(none.ReadInputFile(), 0);
  EXPECT_EQ(none.offSeamStressPlanes, 0);
  // No off-seam line is read, so no stress plane is set up and the depths keep their initial
  // values.
  EXPECT_EQ(none.offSeamDepth, (std::array<double, 4>{}));

  lines[8] = "1.9,0.0001,5000,1,2,0,2,0,1,0,0,0,0";
  lines[9] = "1,1,1,1\n6,100,2,2,0,0,-3000,-2500";
  CModelDat inconsistent;
  PointAt(inconsistent, folder, Join(lines));
  // Six blocks cannot be laid out as 2 x 2 = 4, so the line is refused with code 9.
  EXPECT_EQ(inconsistent.ReadInputFile(), 9);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Inconsistent Data in the Offseam Input Line - RI9b\n\n");
}

// A coal-set count of 2^31 - 1 in a file of a few lines once read past the end
// for 2^31 steps; the reader now stops at the end of the file and the missing
// grid line is refused.
TEST(ModelInputReader, LyingCoalSetCountStopsAtTheEndOfTheFile) {
  ScratchFolder folder;
  CModelDat m;
  // The fourth line asks for 2147483647 sets and only one set line follows; reading stops at the
  // end of the file, so no grid line is found and the width reads as zero, giving code 5 (RI5c).
  PointAt(m, folder, "7\n0.25,1000000,600,1,1,1\n\n1,2147483647\n1,400000,160000,0,0,0\n");
  EXPECT_EQ(m.ReadInputFile(), 5);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Element width must be non-zero - RI5c\n\n");
}

TEST(ModelInputReader, MissingFileIsRefused) {
  ScratchFolder folder;
  CModelDat m;
  m.inputPath = folder / "none.INP";
  m.baseName = "none";
  // Even with no input file, case "none" gets its none.OUT beside the given path.
  EXPECT_EQ(m.ReadInputFile(), 1);
  EXPECT_EQ(ReadText(folder / "none.OUT"), "Error in Opening Input File - RI1a\n\n");
}

TEST(ModelInputReader, EmptyFileHasNoTitle) {
  ScratchFolder folder;
  CModelDat m;
  PointAt(m, folder, "");
  // An empty file is refused with the same code, 1, as a missing one.
  EXPECT_EQ(m.ReadInputFile(), 1);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Error in Reading Title - RI1b\n\n");
}

TEST(ModelInputReader, AllMaterialLinesAreReadBeforeTheTypeCheck) {
  ScratchFolder folder;
  std::vector<std::string> lines = FixtureLines();
  // The first material line gets type 9, yet material 2 (type 5, p[3] = 3000) is still read before
  // the refusal with code 4.
  lines[3] = "9,1,2,3,4,5";
  CModelDat m;
  PointAt(m, folder, Join(lines));
  EXPECT_EQ(m.ReadInputFile(), 4);
  EXPECT_EQ(m.materials[2].type, 5);
  EXPECT_EQ(m.materials[2].p[3], 3000.0);
}

TEST(ModelInputReader, TwoHundredStepsAreAccepted) {
  ScratchFolder folder;
  std::vector<std::string> lines = FixtureLines();
  lines[8] = "1.9,0.0001,5000,1,200,0,0,0,1,0,0,0,0";
  lines.resize(10);
  // Each of the 200 steps gets its own 12-code map line.
  for (int step = 0; step < 200; ++step) lines.push_back("AAAAA11AAAAA");
  CModelDat m;
  PointAt(m, folder, Join(lines));
  EXPECT_EQ(m.ReadInputFile(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "case_Step200.chr"));
}

TEST(ModelInputReader, StepFileThatCannotBeMadeIsRefused) {
  ScratchFolder folder;
  // A directory under the step file's name makes opening it fail; this message ends in a single
  // newline, unlike the others.
  std::filesystem::create_directory(folder / "case_Step1.chr");
  CModelDat m;
  PointAt(m, folder, ReadText(kFixture));
  EXPECT_EQ(m.ReadInputFile(), 11);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Could Not Open Temporary File for Seam Codes- RI11a\n");
}

using ModelInputReaderDeathTest = ::testing::Test;

TEST_F(ModelInputReaderDeathTest, MissingStepFileEndsTheProcessWithCodeOne) {
  ScratchFolder folder;
  CModelDat m;
  PointAt(m, folder, ReadText(kFixture));
  ASSERT_EQ(m.ReadInputFile(), 0);
  std::filesystem::remove(folder / "case_Step2.chr");
  // The child exits with status 1 once step 2's file is gone; the parent then finds RC1 in
  // case.OUT with a single newline.
  EXPECT_EXIT(m.ReadStepCodes(m.previousCodes, m.codes, 2, nullptr), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Could Not Open Temporary File with Seam Codes - RC1\n");
}

}  // namespace
}  // namespace nemba
