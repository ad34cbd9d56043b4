// The check report of whole case builds: record echo, grid tables and material calibration lines.
#include "lib/builder/checkreport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/caserecordlayout.h"
#include "lib/builder/ckovradat.h"
#include "tests/lib/builder/caselines.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;

// Only the first line of the shipped ".KVNM" file is read. If the file is missing, getline fails
// and the returned line is empty.
std::string ShippedLine(const char* base) {
  std::ifstream in(std::string(KOVRA_TEST_DATA) + "/cases/" + base + ".KVNM");
  std::string line;
  std::getline(in, line);
  return line;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // The search restarts one character after each hit, so overlapping matches count: Count("aaa",
  // "aa") is 2.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Builds one case into `folder` / "case" and returns its ".OUT".
class CheckReportCase {
public:
  // Sets the case path, file name, base name and folder, and creates that folder so the report has
  // somewhere to go. It then runs the whole case from the split line and reads back the ".OUT"
  // report, even when RunCase fails.
  explicit CheckReportCase(const std::string& line, const std::string& subfolder = "case") {
    kovra.casePath = folder / (subfolder + ".KVNM");
    kovra.caseFileName = subfolder + ".KVNM";
    kovra.baseName = subfolder;
    kovra.caseFolder = folder / subfolder;
    std::filesystem::create_directories(kovra.caseFolder);
    kovra.lineNumber = 1;
    kovra.fields = kvnm::SplitCaseRecord(line);
    result = kovra.RunCase();
    out = ReadText(kovra.CaseFile(kvnm::CaseFolderFile::kReport));
  }
  ScratchFolder folder;
  CKOVRADat kovra;
  // RunCase overwrites this, and 0 means the case built.
  int result = -1;
  std::string out;
};

TEST(CheckReport, SideGobCaseListsInputsGridAndMaterials) {
  CheckReportCase c(ShippedLine("english_lc3"));
  ASSERT_EQ(c.result, 0) << c.out;
  const std::string& out = c.out;
  // rfind(prefix, 0) == 0 only matches at position 0, so the report must begin with exactly this
  // banner, path and unit line.
  EXPECT_EQ(
      out.rfind(
          "====================================== KOVRA INPUT DATA ======================================\n\n"
          "- TEMPORARY FILE TO CHECK PARAMETERS FROM KOVRA INPUT FILE :\n  " +
              c.kovra.casePath.string() +
              "\n\n- UNIT SYSTEM USED IN ORIGINAL KOVRA INPUT FILE\n\n    The units system is: 0\n",
          0),
      0u);
  // Each fragment must appear verbatim, including its padding, its decimals and the blank lines
  // that follow.
  for (const char* line : {
           "    Entry Height               =  7.000000\n",
           "    Number of Entries          =  5\n\n",
           "    5 Entry Spacing (c-to-c)   =  0.000000\n",
           "  Loading Condition            =  3\n    Description                =  One active section & one "
           "side gob\n\n",
           "    1st Barrier Pillar Width   =  100.000000\n",
           "    2nd Side Gob Extent        =  0.000000\n",
           "    Row C                      =  1\n    Row C width                =  40.000000\n",
           "    Fail Type                  =  1.00\n\n",
           "    Poisson's Ratio of Laminations                =  0.250000\n",
           "    Note: Default Upper Size Limit is 10.0 ft / 3.05 m.\n\n",
           "    Grid Size Defined by User                     =  NO\n",
           "|        Entry Width         |     20.000000  |     20.000000  |",
           "    Number of Gob Materials to be Defined   =  3\n",
           "      2nd Gob Material (1st Side Gob)\n        Width of Gob Area                   =  "
           "800.000000\n",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(Count(out, "Entry Spacing (c-to-c)   ="), 9);
  EXPECT_EQ(Count(out, "Pillar Width (r-to-r)  |"), 9);
  EXPECT_EQ(Count(out, " Pillar  |"), 9);
  EXPECT_NE(out.find("    Total Elements in X Axis                =  " + std::to_string(c.kovra.nx) + "\n"),
            std::string::npos);
  // The element count in X is printed, and it is a multiple of 10 for this case.
  EXPECT_EQ(c.kovra.nx % 10, 0);
  // Each of the three gob materials gets a final modulus, and none of them is 0.
  EXPECT_EQ(Count(out, "        Final Modulus for Gob               =  "), 3);
  EXPECT_EQ(out.find("        Final Modulus for Gob               =  0.000000"), std::string::npos);
  // The report ends with three newlines.
  EXPECT_EQ(out.substr(out.size() - 3), "\n\n\n");
}

TEST(CheckReport, DevelopmentCaseShowsNoGobsWhateverTheFileHeld) {
  CheckReportCase c(testing_support::CaseLine(1, 0));  // the line holds an active gob of 1000 ft
  ASSERT_EQ(c.result, 0) << c.out;
  EXPECT_NE(c.out.find("    Description                =  Development Load (no nearby gob)\n"),
            std::string::npos);
  EXPECT_NE(c.out.find("    Front Gob Extent           =  0.000000\n"), std::string::npos);
  // With no gobs, the report gives a final grid size of exactly 1.
  EXPECT_NE(c.out.find("    Final Grid Size                               =  1.000000\n"), std::string::npos);
}

TEST(CheckReport, MetricCaseIsListedInFeetAndPsi) {
  CheckReportCase c(ShippedLine("metric_lc1"));
  ASSERT_EQ(c.result, 0) << c.out;
  // The metric file is listed in feet and psi, so the unit system shows 0 and the depth appears in
  // feet.
  EXPECT_NE(c.out.find("    The units system is: 0\n"), std::string::npos);
  EXPECT_NE(c.out.find("    Depth of Cover             =  500.000000\n"), std::string::npos);
  EXPECT_NE(c.out.find("    - ft lb psi pcf\n"), std::string::npos);
}

TEST(CheckReport, PathWithPercentSignIsWrittenUnchanged) {
  // The case folder and path contain "%d". The test checks that the path is copied literally
  // rather than read as a format directive.
  CheckReportCase c(ShippedLine("english_lc3"), "100%d");
  ASSERT_EQ(c.result, 0) << c.out;
  EXPECT_NE(c.out.find("  " + c.kovra.casePath.string() + "\n\n"), std::string::npos);
}

TEST(CheckReport, UnopenableReportFailsWithItsCode) {
  CheckReportCase c(ShippedLine("english_lc3"));
  ASSERT_EQ(c.result, 0);
  // Removing the case folder after a good run leaves the report with no folder to be opened in.
  std::filesystem::remove_all(c.kovra.caseFolder);
  ::testing::internal::CaptureStderr();
  // WriteCheckReport returns 1 and names KOVRA_PETF01 on standard error.
  EXPECT_EQ(WriteCheckReport(c.kovra), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("KOVRA_PETF01"), std::string::npos);
}

}  // namespace
}  // namespace nemba
