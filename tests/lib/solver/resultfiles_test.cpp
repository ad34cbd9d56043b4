// Element result files, unit labels and profile tables against their layouts.
#include "lib/solver/resultfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/solutiondriver.h"
#include "tests/lib/solver/casefixture.h"

namespace nemba {
namespace {

// Reads the whole file into one string for a byte-for-byte comparison against the expected layout.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Two elements of one seam, feet and psi (unit code 1: the solver works in
// inches), safety factors on, two steps.
void MakeTwoElementModel(CModelDat& m, const std::filesystem::path& folder) {
  m.nSeams = 1;
  m.nx = 2;
  m.ny = 1;
  m.w = 30.0;
  // Unit code 1 is the feet and psi case, whose values are stored in inches.
  m.unitCode = 1;
  m.safetyFactors = 1;
  m.nSteps = 2;
  m.stressGradient = 1.1 / 12.0;
  m.seamZ[1] = -9600.0;
  m.caseFolder = folder;
  m.inputPath = folder / "golden.INP";
  m.baseName = "golden";
  SetUnits(m);
  AllocateArrays(m);
  // Element 2's 0.6 in should appear as 0.05 ft. Only element 1 gets safety factors, so element
  // 2's stay at whatever AllocateArrays left.
  m.convergence(1, 1, 1) = 1.2;
  m.convergence(1, 2, 1) = 0.6;
  m.totalStress(1, 1, 1) = 1000.0;
  m.totalStress(1, 2, 1) = 2500.5;
  m.elementStrainSF(1, 1, 1) = 2.0;
  m.pillarStressSF(1, 1, 1) = 1.5;
  m.pillarStrainSF(1, 1, 1) = 1.25;
}

TEST(ElementResults, FileMatchesTheLayoutAndConvertsUnits) {
  test::CaseFolder folder("elementresults");
  CModelDat m;
  MakeTwoElementModel(m, folder.Path("").parent_path());
  // One call per step, each appending its block to golden.f1 in the case folder.
  ASSERT_EQ(WriteElementResults(m, 1), 0);
  ASSERT_EQ(WriteElementResults(m, 2), 0);
  // Read against the layout by hand: header, name and unit lines with the
  // column count 6, then one block per call; 1.2 in is written as 0.1 ft.
  EXPECT_EQ(ReadFile(folder.Path("").parent_path() / "golden.f1"),
            ReadFile(std::filesystem::path(KOVRA_TEST_DATA) / "solver/elementresults.f1"));
}

TEST(ElementResults, UnreadableFolderGivesPES1) {
  test::CaseFolder folder("noresults");
  CModelDat m;
  MakeTwoElementModel(m, folder.Path("").parent_path());
  // Only the result folder is redirected to a folder that does not exist. The input path is
  // unchanged, so the error message lands in golden.OUT beside it.
  m.caseFolder /= "missing";
  EXPECT_EQ(WriteElementResults(m, 1), 1);
  EXPECT_EQ(ReadFile(folder.Path("").parent_path() / "golden.OUT"),
            "Error in Opening Output File - PES1\n\n");
}

TEST(SetUnits, MegapascalCaseWritesStressInMegapascals) {
  CModelDat m;
  m.unitCode = 3;
  m.nSeams = 2;
  SetUnits(m);
  // This is an exact comparison: the factor has to map 5e6 internal stress to exactly 5.0 in the
  // output.
  EXPECT_EQ(5.0e6 * m.stressFactor, 5.0);
  EXPECT_EQ(m.lengthUnit, "m");
  // With two seams the name and unit lines begin with the column count 4. Each unit field is
  // right-aligned behind a comma.
  EXPECT_EQ(m.elementNameLine.substr(0, 4), "  4,");
  EXPECT_EQ(m.elementNameLine.substr(m.elementNameLine.size() - 27), ",Multiple Seam Stress     \n");
  EXPECT_EQ(m.elementUnitLine, "  4," + std::string(24, ' ') + "m," + std::string(22, ' ') + "MPa," +
                                   std::string(22, ' ') + "MPa," + std::string(22, ' ') + "MPa\n");
}

TEST(SetUnitsDeathTest, UnitCodeOutsideTheTableEndsWithPU1) {
  // The threadsafe style runs the death statement in a fresh run of the test binary. The exit code
  // 1 and the message file written by that child are then checked from the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::CaseFolder folder("pu1");
  EXPECT_EXIT(
      {
        CModelDat m;
        m.inputPath = folder.Path(".INP");
        m.baseName = "pu1";
        m.unitCode = -1;
        SetUnits(m);
      },
      ::testing::ExitedWithCode(1), "");
  // The parent reads the .OUT that the child wrote before exiting.
  EXPECT_EQ(folder.Text(".OUT"), "Unit Code Out of Range in Input File - PU1\n\n");
}

TEST(Profiles, StepTableAddsEverySeamIntoTheRunTotal) {
  CModelDat m;
  m.nSeams = 2;
  m.profiles[1].solutionLoops[3] = 2;
  m.profiles[1].sorIterations[3] = 486;
  m.profiles[1].sorSeconds[3] = 7;
  m.profiles[2].solutionLoops[3] = 3;
  m.profiles[2].sorIterations[3] = 14;
  m.profiles[2].sorSeconds[0] = 1;
  std::FILE* report = std::tmpfile();
  // Printing the step table also adds each seam's step values into profiles[0], the run total.
  PrintStepProfile(m, 1, report);
  PrintTotalProfile(m, report);
  std::rewind(report);
  std::string text(4096, '\0');
  // fread returns the byte count, which trims the 4096-byte buffer to what was written.
  text.resize(std::fread(text.data(), 1, text.size(), report));
  std::fclose(report);
  // Row 3 totals: 2 + 3 = 5 loops and 486 + 14 = 500 iterations; seam 2's one second sits in slot
  // 0.
  EXPECT_EQ(m.profiles[0].solutionLoops[3], 5);
  EXPECT_EQ(m.profiles[0].sorIterations[3], 500);
  EXPECT_EQ(m.profiles[0].sorSeconds[0], 1);
  // rfind with start 0 can only match at the beginning, so this is a prefix check.
  EXPECT_EQ(text.rfind("Profile Information for Step 1\n\nFor Seam #1 --\n", 0), 0u);
  EXPECT_NE(text.find("|    3    |      2  |     486 |       7 |       0 |       0 |       7 |\n"),
            std::string::npos);
  EXPECT_NE(text.find("|    3    |      5  |     500 |       7 |       0 |       0 |       7 |\n"
                      "|    2    |      0  |       0 |       0 |       0 |       0 |       0 |\n"),
            std::string::npos);
  // The run total line adds the 7 seconds of row 3 and the 1 second of slot 0 into 8.
  EXPECT_NE(text.find("\n                 5        500         8         0         0         8  \n\n\n"),
            std::string::npos);
}

}  // namespace
}  // namespace nemba
