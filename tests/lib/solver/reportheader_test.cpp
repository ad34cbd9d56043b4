// The solver's report header and input echo, appended to the case ".OUT" after the builder's text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "lib/solver/cmodeldat.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

const std::string kData = std::string(KOVRA_TEST_DATA) + "/lib/";

// ASSERT_EQ inside a void helper returns only from the helper. The calling test goes on even if
// reading the input failed.
void ReadFixture(CModelDat& m, const ScratchFolder& folder, const std::string& text) {
  WriteText(folder / "case.INP", text);
  m.inputPath = folder / "case.INP";
  m.inputFileName = "case.INP";
  m.baseName = "case";
  ASSERT_EQ(m.ReadInputFile(), 0);
}

TEST(ReportHeader, EchoesTheFixtureAfterTheCheckReport) {
  ScratchFolder folder;
  CModelDat m;
  ReadFixture(m, folder, ReadText(kData + "small.INP"));
  // The report already holds text, so the check shows the header is appended after it rather than
  // written over it.
  WriteText(folder / "case.OUT", "CHECK REPORT\n");
  ASSERT_EQ(m.WriteOutputHeader(), 0);
  // The expected echo was written by hand from the report layout.
  EXPECT_EQ(ReadText(folder / "case.OUT"), "CHECK REPORT\n" + ReadText(kData + "small.echo.OUT"));
  EXPECT_EQ(m.reportPath, folder / "case.OUT");
  EXPECT_EQ(m.caseFolder, folder.path());
}

TEST(ReportHeader, RunningTheEchoTwiceAppendsItTwice) {
  ScratchFolder folder;
  CModelDat m;
  ReadFixture(m, folder, ReadText(kData + "small.INP"));
  ASSERT_EQ(m.WriteOutputHeader(), 0);
  // A second call appends the same echo again; nothing truncates the report between calls.
  ASSERT_EQ(m.WriteOutputHeader(), 0);
  const std::string echo = ReadText(kData + "small.echo.OUT");
  EXPECT_EQ(ReadText(folder / "case.OUT"), echo + echo);
}

TEST(ReportHeader, TwoSeamsGiveTwoMultipleSeamRows) {
  ScratchFolder folder;
  CModelDat m;
  ReadFixture(m, folder,
              "3\n0.25,1000000,600,2,1,0\n1,0\n1,400000,160000,0,0,0\n10,2,1,1.1\n0,0,-1000,6\n0,0,-1200,6\n"
              "1.9,0.0001,5000,1,1,0,0,0,1,0,0,0,0\n1,1,1,1\nAA\nAA\n");
  ASSERT_EQ(m.WriteOutputHeader(), 0);
  const std::string report = ReadText(folder / "case.OUT");
  // lambda = sqrt(600^2 / (12 * (1 - 0.25^2))) = 178.885438; f = sqrt(-4 lambda ln 1e-6 / 200) = 7.028...
  const double lambda = std::sqrt(600.0 * 600.0 / (12.0 * (1.0 - 0.0625)));
  // This follows the formula in the comment above, with the 200 that it divides by.
  const double f = std::sqrt(-4.0 * lambda * std::log(1.0e-6) / 200.0);
  char row[200];
  // The columns are widths 5, 18, 22, 24, 22 and 28. The fourth value is the angle in degrees
  // whose tangent is f, and the last is 200 * f.
  std::snprintf(row, sizeof row, "%5i%18i%22.2f%24.2f%22.2f%28.2f\n", 1, 2, 200.0, f,
                std::atan(f) * 180.0 / 3.141592653589793, 200.0 * f);
  EXPECT_NE(report.find("  DISTANCE FACTOR FOR MULTIPLE-SEAM\n"), std::string::npos);
  EXPECT_NE(report.find(row), std::string::npos) << row;
  // row[4] is the last character of the first 5-wide field, and row[22] is the last character of
  // the 18-wide field (5 + 18 - 1). The row becomes seam 2 against seam 1.
  row[4] = '2';
  row[22] = '1';
  EXPECT_NE(report.find(row), std::string::npos) << row;
  // With two seams the report has the multiple-seam table but no mirror-seam section.
  EXPECT_EQ(report.find("MIRROR-SEAM"), std::string::npos);
  EXPECT_NE(report.find("       2        0.00        0.00    -1200.00        6.00\n"), std::string::npos);
}

TEST(ReportHeader, MissingStepFileLeavesOnlyItsMessage) {
  ScratchFolder folder;
  CModelDat m;
  ReadFixture(m, folder, ReadText(kData + "small.INP"));
  // After the input is read, removing the step file makes the header return 4. The report then
  // holds only the message, not a partial echo.
  std::filesystem::remove(folder / "case_Step2.chr");
  EXPECT_EQ(m.WriteOutputHeader(), 4);
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Could Not Open Temporary File with Seam Codes - PI4\n");
}

TEST(ReportHeader, ReportThatCannotBeOpenedFails) {
  ScratchFolder folder;
  CModelDat m;
  ReadFixture(m, folder, ReadText(kData + "small.INP"));
  // A directory named case.OUT cannot be opened as the report, so the header returns 1.
  std::filesystem::create_directory(folder / "case.OUT");
  EXPECT_EQ(m.WriteOutputHeader(), 1);
}

}  // namespace
}  // namespace nemba
