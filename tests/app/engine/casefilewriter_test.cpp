// Tests of the case line and the case file writer.
#include "app/engine/casefilewriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/caserecordlayout.h"
#include "lib/builder/caseparser.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Column by column: what the library reads for the worked-example panel
// (English, development load), in the case file's column order.
TEST(NembaInputLine, WorkedExampleColumnByColumn) {
  // One expected string per column of the 52. Columns 26, 29, 32 and 35 carry a leading space, and
  // the exact comparison keeps it, so the writer's spacing is checked as well as its values.
  const std::vector<std::string> expected = {
      "0",   "0",   "7",   "500", "20", "80", "90", "5", "80", "80", "80", "80", "0", "0",  // 1-14
      "0",   "0",   "0",                            // 15-17 spacings 7..9
      "1",                                          // 18 loading condition
      "0",   "0",   "0",   "0",   "0",  "0",  "0",  // 19-25 gobs, barriers, slabs
      " 0",  "0",   "0",   " 0",  "0",  "0",  " 0", "0", "0",  " 0", "1",  "0",  // 26-37
      "0",                                                                       // 38 English
      "900", "162", "112", "21",  "21", "21",                                    // 39-44
      "0",   "0",   "0",   "0",   "0",  "0",  "0",  "0"};                        // 45-52
  // With a second argument of 0, column 38 comes out as 0 (English). The metric test below passes
  // 1 and gets 1 in that column.
  const std::string line = NembaInputLine(test::WorkedExamplePanel(), 0);
  const std::vector<std::string> fields = kvnm::SplitCaseRecord(line);
  ASSERT_EQ(fields.size(), 52u);
  // Columns are compared one at a time so that a failure names its column, counted from 1.
  for (std::size_t c = 0; c < fields.size(); ++c) EXPECT_EQ(fields[c], expected[c]) << "column " << c + 1;
  // The whole line is also checked, so a stray separator shows. A spaced column reads as a comma
  // followed by a space.
  EXPECT_EQ(line,
            "0,0,7,500,20,80,90,5,80,80,80,80,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
            "0,1,0,0,900,162,112,21,"
            "21,21,0,0,0,0,0,0,0,0");
}

TEST(NembaInputLine, GobsRowsAndMetricValues) {
  ProjectParms p = test::WorkedExamplePanel();
  p.NumberEntries = 3;
  // With 3 entries only spacings 1 and 2 (columns 9 and 10) are written. The 77s in slots 3 to 9
  // must come out as 0 in columns 11 to 17.
  p.EntryCenters = {0, 85.5, 90, 77, 77, 77, 77, 77, 77, 77};  // stale spacings beyond the entries
  // Loading condition 3 is written as 4 in column 18, while the development record below writes 1.
  p.LoadingCondition = 3;
  p.ExtentActiveGob = 1000;
  p.ExtentFirstGob = 900;
  p.ExtentSecondGob = 800;
  p.BarrierFirstGob = 100;
  p.BarrierSecondGob = 120;
  p.SlabcutFirstGob = 20;
  p.SlabcutSecondGob = 25;
  p.AbutmentAngleFirstGob = 18.5;
  p.LeaveRowA = 1;
  p.LeaveRowD = 1;
  p.WidthRowC = 12.5f;
  p.WidthRowD = 40;
  p.CoalStrength = 6.205283178097832;  // 900 psi in MPa
  p.UnitWeight = 25.446482633742956;   // 162 pcf in kN/m3
  const std::vector<std::string> f = kvnm::SplitCaseRecord(NembaInputLine(p, 1));
  ASSERT_EQ(f.size(), 52u);
  auto col = [&](int c) { return f[static_cast<std::size_t>(c - 1)]; };
  EXPECT_EQ(col(8), "3");
  EXPECT_EQ(col(9), "85.5");
  EXPECT_EQ(col(10), "90");
  for (int c = 11; c <= 17; ++c) EXPECT_EQ(col(c), "0") << "column " << c;
  EXPECT_EQ(col(18), "4");
  const char* gobs[] = {"1000", "900", "800", "100", "120", "20", "25"};
  for (int c = 19; c <= 25; ++c) EXPECT_EQ(col(c), gobs[c - 19]) << "column " << c;
  EXPECT_EQ(col(38), "1");
  // Written to 15 significant digits with trailing zeros dropped: 6.205283178097832 becomes
  // 6.20528317809783, and 25.446482633742956 rounds to 25.4464826337430, which is written as
  // 25.446482633743.
  EXPECT_EQ(col(39), "6.20528317809783");
  EXPECT_EQ(col(40), "25.446482633743");
  EXPECT_EQ(col(43), "18.5");
  // Columns 45 to 48 are the flags of rows A to D (A and D set above), and columns 49 and 50 are
  // the widths of rows C and D.
  const char* rows[] = {"1", "0", "0", "1", "12.5", "40"};
  for (int c = 45; c <= 50; ++c) EXPECT_EQ(col(c), rows[c - 45]) << "column " << c;
}

TEST(NembaInputLine, DevelopmentRecordWritesLoadingConditionOne) {
  ProjectParms p = test::WorkedExamplePanel();
  p.DepthCover = 900;
  const std::vector<std::string> f = kvnm::SplitCaseRecord(NembaInputLine(p, 0));
  // The fields are indexed from 0, so f[3] is column 4 (the depth, 500 in the worked example) and
  // f[17] is column 18.
  EXPECT_EQ(f[3], "900");
  EXPECT_EQ(f[17], "1");
}

// The writer's line read back by the library's parser: each value arrives in the
// input the library takes it for. Every value differs from its neighbours, so a
// column shifted or swapped at either end shows.
TEST(NembaInputLine, TheLibrarysParserReadsEachValueBack) {
  ProjectParms p = test::WorkedExamplePanel();
  // The crosscut angle is changed from the example so that PHI reads back a value of its own.
  p.XcutAngle = 75;
  p.NumberEntries = 3;
  p.EntryCenters = {0, 85.5, 90, 77, 77, 77, 77, 77, 77, 77};
  p.LoadingCondition = 3;
  p.ExtentActiveGob = 1000;
  p.ExtentFirstGob = 900;
  p.ExtentSecondGob = 800;
  p.BarrierFirstGob = 100;
  p.BarrierSecondGob = 120;
  p.SlabcutFirstGob = 20;
  p.SlabcutSecondGob = 25;
  p.AbutmentAngleActiveGob = 22;
  p.AbutmentAngleFirstGob = 18.5;
  p.AbutmentAngleSecondGob = 24;
  p.LeaveRowA = 1;
  // Row C is set here but not in the metric test, so BP checks a third flag.
  p.LeaveRowC = 1;
  p.LeaveRowD = 1;
  p.WidthRowC = 12.5f;
  p.WidthRowD = 40;
  nemba::CaseInputs in;
  const nemba::CaseParseResult parsed =
      nemba::ParseCaseRecord(kvnm::SplitCaseRecord(NembaInputLine(p, 0)), in);
  ASSERT_EQ(parsed.code, 0) << parsed.message;
  EXPECT_EQ(in.HHCapRk, p.EntryHeight);
  EXPECT_EQ(in.H, p.DepthCover);
  EXPECT_EQ(in.WE, p.EntryWidth);
  EXPECT_EQ(in.XC, p.XcutSpacing);
  EXPECT_EQ(in.PHI, p.XcutAngle);
  EXPECT_EQ(in.NE, p.NumberEntries);
  EXPECT_EQ(in.ECTR[1], 85.5);
  EXPECT_EQ(in.ECTR[2], 90);
  // Spacings past the entry count read back as 0, not as the stale 77s.
  for (int k = 3; k <= 9; ++k) EXPECT_EQ(in.ECTR[k], 0) << "spacing " << k;
  EXPECT_EQ(in.LCOND, ModelLoadingCondition(p));
  // The parser's gob arrays put the active gob at index 2, the first at 3 and the second at 4.
  // Barriers and slabs use only 3 and 4.
  EXPECT_EQ(in.GEXT[2], p.ExtentActiveGob);
  EXPECT_EQ(in.GEXT[3], p.ExtentFirstGob);
  EXPECT_EQ(in.GEXT[4], p.ExtentSecondGob);
  EXPECT_EQ(in.WBAR[3], p.BarrierFirstGob);
  EXPECT_EQ(in.WBAR[4], p.BarrierSecondGob);
  EXPECT_EQ(in.DSLB[3], p.SlabcutFirstGob);
  EXPECT_EQ(in.DSLB[4], p.SlabcutSecondGob);
  EXPECT_EQ(in.FailType, 1);
  EXPECT_EQ(in.Sort, 0);
  EXPECT_EQ(in.CaseUnits, 0);
  EXPECT_EQ(in.CoalStrength, p.CoalStrength);
  EXPECT_EQ(in.UnitWeight, p.UnitWeight / 144.0);  // pcf to psi per foot
  EXPECT_EQ(in.AMZBreadth, p.BreadthAMZ);
  EXPECT_EQ(in.AbutAngle[2], p.AbutmentAngleActiveGob);
  EXPECT_EQ(in.AbutAngle[3], p.AbutmentAngleFirstGob);
  EXPECT_EQ(in.AbutAngle[4], p.AbutmentAngleSecondGob);
  // Index 0 is 0, and indices 1 to 4 are rows A to D.
  EXPECT_EQ(in.BP, (std::array<int, 5>{0, 1, 0, 1, 1}));
  EXPECT_EQ(in.BPWidth[3], p.WidthRowC);
  EXPECT_EQ(in.BPWidth[4], p.WidthRowD);
  EXPECT_EQ(in.UserGridFlag, 0);
}

class WriteNembaInputFileTest : public ::testing::Test {
protected:
  test::ScratchFolder scratch_;
};

TEST_F(WriteNembaInputFileTest, CreatesFoldersAndWritesOneCrLfLine) {
  // Neither "a" nor "b" exists yet, so the writer has to create both folders.
  const fs::path caseFile = scratch_.Path() / "a" / "b" / "mine.KVNM";
  EXPECT_EQ(WriteNembaInputFile(caseFile, "0,0,7"), std::nullopt);
  // A nullopt result means success. The file holds just the line and a CR LF ending.
  EXPECT_EQ(test::ReadFile(caseFile), "0,0,7\r\n");
  // A second run replaces the line.
  EXPECT_EQ(WriteNembaInputFile(caseFile, "1"), std::nullopt);
  // The whole earlier content is gone, not appended to.
  EXPECT_EQ(test::ReadFile(caseFile), "1\r\n");
}

TEST_F(WriteNembaInputFileTest, FolderThatCannotBeMadeGivesMessageNamingIt) {
  // A file where the folder should be: no folder can be made there, whoever runs the test.
  const fs::path blocked = scratch_.Path() / "blocked";
  test::WriteFile(blocked, "not a folder");
  // The path runs through the plain file "blocked", so the folder "blocked/mine" cannot be
  // created.
  const std::optional<std::string> message = WriteNembaInputFile(blocked / "mine" / "mine.KVNM", "0");
  ASSERT_TRUE(message.has_value());
  // The message names the folder that could not be made, not the case file.
  EXPECT_NE(message->find("cannot be written: " + (blocked / "mine").string()), std::string::npos)
      << *message;
  // It also refers the user to the Temporary File Location setting.
  EXPECT_NE(message->find("Temporary File Location"), std::string::npos);
}

}  // namespace
}  // namespace kovra
