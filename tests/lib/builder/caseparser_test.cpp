// Case-line parsing: valid lines per loading condition and unit system, and every refusal in order.
#include "lib/builder/caseparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/caserecordlayout.h"

namespace nemba {
namespace {

// Lines as the main program writes them: h 6 ft, H 500 ft, WE 20, XC 100, NE 5, ECTR 80 x 4.
const char* const kL1 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0";
// The line has a 60-degree crosscut angle in column 7, loading condition 2 in column 18 and a
// 1000-ft front gob in column 19.
const char* const kL2 =
    "0,0,6,500,20,100,60,5,80,80,80,80,0,0,0,0,0,2,1000,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0";
// Loading condition 3 adds the 800-ft first side gob (column 20) and the 100-ft first barrier
// (column 22). Row C is flagged (column 47) with width 40 (column 49).
const char* const kL3 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,3,1000,800,0,100,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,1,0,40,0,0,0";
// Loading condition 4 also sets both side gobs, both barriers and a 10-ft second slab cut (column
// 25). Rows C and D are flagged with widths of 40.
const char* const kL4 =
    "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,4,1000,800,800,100,144,0,10, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,1,1,40,40,0,0";
// Metric, loading condition 2: h 1.8 m, H 150 m, WE 6 m, XC 30 m, ECTR 24 m, 6.2 MPa, 25 kN/m3.
const char* const kM2 =
    "0,0,1.8,150,6,30,90,5,24,24,24,24,0,0,0,0,0,2,300,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,1,6.2,25,34,21,21,21,0,0,0,0,0,0,0,0";

// The line is split into fields first, so these tests reach ParseCaseRecord the same way a field
// list from a file would.
CaseParseResult Parse(const std::string& line, CaseInputs& inputs) {
  return ParseCaseRecord(kvnm::SplitCaseRecord(line), inputs);
}

// Columns are 1-based, as in the parser's messages, so column 3 replaces fields[2]. The changes
// are applied in order, and the fields are rejoined so the parser sees a whole line.
std::string WithColumns(const char* line, std::vector<std::pair<int, std::string>> changes) {
  std::vector<std::string> fields = kvnm::SplitCaseRecord(line);
  for (const auto& [column, text] : changes) fields[column - 1] = text;
  return kvnm::JoinCaseRecord(fields);
}

TEST(CaseParser, EnglishLinesGiveTheDerivedSizes) {
  for (const char* line : {kL1, kL2, kL3, kL4}) {
    CaseInputs in;
    ASSERT_EQ(Parse(line, in).code, 0) << line;
    // WP is ECTR less WE, so 80 - 20 gives 60 for pillars 1..4. NE 5 leaves slots 5..9 at zero.
    for (int k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(in.WP[k], 60.0);
    for (int k = 5; k <= 9; ++k) EXPECT_EQ(in.WP[k], 0.0);
    // WT is the sum of the NE - 1 used spacings: 4 x 80 = 320.
    EXPECT_DOUBLE_EQ(in.WT, 320.0);
    EXPECT_DOUBLE_EQ(in.UnitWeight, 1.125);  // 162 pcf / 144
    EXPECT_NEAR(in.AbutmentExtent, 111.80339887498948, 1e-12);
    // Column 29 holds " 0", and the region name keeps its leading blank.
    EXPECT_EQ(in.RegionName, " 0");
    EXPECT_EQ(in.FailType, 1.0);
    EXPECT_EQ(in.CaseUnits, 0);
    EXPECT_EQ(in.WorkUnits, 0);
    // GridItemSize[10] carries the entry width WE of 20.
    EXPECT_EQ(in.GridItemSize[10], 20.0);
  }
  CaseInputs l1;
  Parse(kL1, l1);
  EXPECT_NEAR(l1.CrosscutSpan, 20.0, 1e-12);
  // At 90 degrees the crosscut span equals WE (20), and the rib length is XC less the span: 100 -
  // 20 = 80.
  EXPECT_NEAR(l1.PillarRibLength, 80.0, 1e-12);
  EXPECT_EQ(l1.LCOND, 1);
  CaseInputs l2;
  Parse(kL2, l2);
  EXPECT_NEAR(l2.CrosscutSpan, 23.094010767585033, 1e-12);  // 20 / sin 60 degrees
  // 100 - 23.094010767585033 = 76.90598923241497.
  EXPECT_NEAR(l2.PillarRibLength, 76.90598923241497, 1e-12);
  EXPECT_EQ(l2.GridItemSize[11], l2.PillarRibLength);
  CaseInputs l4;
  Parse(kL4, l4);
  // The widths come from columns 49 and 50, and DSLB[4] from column 25. AbutAngle[3] takes the 21
  // of column 43.
  EXPECT_EQ(l4.BPWidth[3], 40.0);
  EXPECT_EQ(l4.BPWidth[4], 40.0);
  EXPECT_EQ(l4.DSLB[4], 10.0);
  EXPECT_EQ(l4.AbutAngle[3], 21.0);
}

TEST(CaseParser, MetricLineIsConvertedToFeetAndPsi) {
  CaseInputs in;
  ASSERT_EQ(Parse(kM2, in).code, 0);
  // Lengths are divided by 0.3048: 1.8 m gives 5.9055 ft, 150 m gives 492.13 ft and 24 m gives
  // 78.74 ft.
  EXPECT_NEAR(in.HHCapRk, 5.905511811023616, 1e-12);
  EXPECT_NEAR(in.H, 492.12598425196796, 1e-11);
  EXPECT_NEAR(in.WE, 19.68503937007872, 1e-12);
  EXPECT_NEAR(in.XC, 98.4251968503936, 1e-12);
  EXPECT_NEAR(in.ECTR[1], 78.74015748031488, 1e-12);
  // WP is taken after conversion: 78.740 - 19.685 = 59.055 ft.
  EXPECT_NEAR(in.WP[1], 59.05511811023616, 1e-12);
  EXPECT_NEAR(in.CoalStrength, 899.2337397, 1e-6);  // 6.2 MPa / 0.006894759086775369
  EXPECT_NEAR(in.UnitWeight, 1.1051875625, 1e-12);  // 25 kN/m3 x 1000 x 4.42075025e-05
  // The 34 m of column 41 and the 300 m of column 19 are converted in the same way, giving 111.55
  // ft and 984.25 ft.
  EXPECT_NEAR(in.AMZBreadth, 111.54855643044607, 1e-11);
  EXPECT_NEAR(in.GEXT[2], 984.2519685039359, 1e-10);
  EXPECT_EQ(in.CaseUnits, 1);
  // The case is kept as metric in CaseUnits, while the working units are 0 because all values are
  // now feet and psi.
  EXPECT_EQ(in.WorkUnits, 0);
  EXPECT_EQ(in.PHI, 90.0);  // angles are not lengths
}

TEST(CaseParser, CarriageReturnLineEndsAndEntriesBeyondThePanelAreCleared) {
  CaseInputs in;
  // NE becomes 2 and the first spacing 60. The spacing of 33 in column 10 and the 7 in column 17
  // lie beyond the panel. The trailing "\r" must not spoil the last field.
  const std::string line = WithColumns(kL1, {{8, "2"}, {9, "60"}, {10, "33"}, {17, "7"}}) + "\r";
  ASSERT_EQ(Parse(line, in).code, 0);
  // 60 - 20 = 40. Spacing slots past NE - 1 are cleared, so WP[2] and ECTR[2] are 0 and WT is the
  // single 60.
  EXPECT_EQ(in.WP[1], 40.0);
  EXPECT_EQ(in.WP[2], 0.0);
  EXPECT_EQ(in.ECTR[2], 0.0);
  EXPECT_EQ(in.WT, 60.0);
}

TEST(CaseParser, UserGridSizeIsRoundedHalfAwayFromZeroInFeet) {
  CaseInputs in;
  ASSERT_EQ(Parse(WithColumns(kL1, {{51, "1"}, {52, "1.125"}}), in).code, 0);
  // 1.125 ft rounds half away from zero to 1.13.
  EXPECT_DOUBLE_EQ(in.UserGridSize, 1.13);
  ASSERT_EQ(Parse(WithColumns(kM2, {{51, "1"}, {52, "0.5"}}), in).code, 0);
  // The metric size is converted before rounding: 0.5 / 0.3048 = 1.6404 ft, which rounds to 1.64.
  EXPECT_DOUBLE_EQ(in.UserGridSize, 1.64);
  ASSERT_EQ(Parse(WithColumns(kL1, {{51, "0"}, {52, "3"}}), in).code, 0);
  // With the flag in column 51 at 0, the size in column 52 is ignored and UserGridSize stays 0.
  EXPECT_EQ(in.UserGridSize, 0.0);
}

TEST(CaseParser, AbutmentAngleZeroMeansTwentyOne) {
  CaseInputs in;
  ASSERT_EQ(Parse(WithColumns(kL1, {{42, "0"}, {43, "10"}}), in).code, 0);
  // Zero in column 42 is replaced by 21, while a non-zero angle such as 10 in column 43 is kept.
  EXPECT_EQ(in.AbutAngle[2], 21.0);
  EXPECT_EQ(in.AbutAngle[3], 10.0);
}

// One refusal case: the base line, the column edits, and the exact message and code expected. The
// name becomes the test's suffix, so it must be unique and a valid identifier.
struct Refusal {
  const char* name;
  const char* line;
  std::vector<std::pair<int, std::string>> changes;
  std::string message;
  int code;
};

// Most messages start with this prefix. The unit check has its own wording.
const std::string kPrefix = "Error reading KOVRA Data, ";

class CaseParserRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(CaseParserRefusal, GivesTheCheckMessageAndCode) {
  CaseInputs in;
  // Only the first refusal is reported, so each case shows which check runs before which.
  const CaseParseResult result = Parse(WithColumns(GetParam().line, GetParam().changes), in);
  EXPECT_EQ(result.message, GetParam().message);
  EXPECT_EQ(result.code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CaseParserRefusal,
    testing::Values(
        Refusal{"StateName21",
                kL1,
                {{1, "ABCDEFGHIJKLMNOPQRSTU"}},
                kPrefix + "KOVRA_RI1c - State Name, State, Column 1\n",
                1},
        Refusal{"StateName20",
                kL1,
                {{1, "ABCDEFGHIJKLMNOPQRST"}, {3, "0"}},
                kPrefix + "KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n",
                3},
        Refusal{"Region21",
                kL1,
                {{29, "ABCDEFGHIJKLMNOPQRSTU"}},
                kPrefix + "KOVRA_RI29c - Region Name, Region, Column 29\n",
                29},
        Refusal{
            "Unit2", kL1, {{38, "2"}}, "Error in Opening csv File - KOVRA_RI1a_1, Unit is unexpected!\n", 1},
        Refusal{"UnitBeforeHeight",
                kL1,
                {{38, "-1"}, {3, "0"}},
                "Error in Opening csv File - KOVRA_RI1a_1, Unit is unexpected!\n",
                1},
        Refusal{"Height", kL1, {{3, "0"}}, kPrefix + "KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n", 3},
        Refusal{"HeightBeforeEntries",
                kL1,
                {{3, "0"}, {8, "11"}},
                kPrefix + "KOVRA_RI3b - Ming Height, HHCapRk, Column 3\n",
                3},
        Refusal{"Depth", kL1, {{4, "-5"}}, kPrefix + "KOVRA_RI4b - Depth of Cover, H, Column 4\n", 4},
        Refusal{"EntryWidth", kL1, {{5, "0"}}, kPrefix + "KOVRA_RI5b - Entry Width, WE, Column 5\n", 5},
        Refusal{"Crosscut", kL1, {{6, "0"}}, kPrefix + "KOVRA_RI6b - Crosscut Spacing, XC, Column 6\n", 6},
        Refusal{"AngleLow", kL1, {{7, "29.99"}}, kPrefix + "KOVRA_RI7b - Crosscut Angle, PHI, Column 7\n", 7},
        Refusal{
            "AngleHigh", kL1, {{7, "90.01"}}, kPrefix + "KOVRA_RI7b - Crosscut Angle, PHI, Column 7\n", 7},
        Refusal{"EntriesLow", kL1, {{8, "1"}}, kPrefix + "KOVRA_RI8b - Number of Entries, NE, Column 8\n", 8},
        Refusal{
            "EntriesHigh", kL1, {{8, "11"}}, kPrefix + "KOVRA_RI8b - Number of Entries, NE, Column 8\n", 8},
        Refusal{"SpacingBeyondPanel",
                kL1,
                {{13, "-1"}},
                kPrefix + "KOVRA_RI9b - Entry Spacing, ECTR[], Column 9 - 17",
                5},
        Refusal{"SpacingZeroInside",
                kL1,
                {{10, "0"}},
                kPrefix + "KOVRA_RI9b1a - Entry Spacing, ECTR[], Column 9 - 17",
                9},
        Refusal{"LoadingCondition",
                kL1,
                {{18, "5"}},
                kPrefix + "KOVRA_RI18b - Loading Condition, LCOND, Column 18\n",
                18},
        Refusal{"FrontGob",
                kL1,
                {{19, "-1"}},
                kPrefix + "KOVRA_RI19b - Front Gob Extent, GEXT[ 2 ], Column 19\n",
                19},
        Refusal{"FirstSideGobUnderLcond1",
                kL1,
                {{20, "-1"}},
                kPrefix + "KOVRA_RI20b - 1st Side Gob Extent, GEXT[ 3 ], Column 20\n",
                20},
        Refusal{"SecondSideGob",
                kL1,
                {{21, "-1"}},
                kPrefix + "KOVRA_RI21b - 2nd Side Gob Extent, GEXT[ 4 ], Column 21\n",
                21},
        Refusal{"FirstBarrier",
                kL1,
                {{22, "-1"}},
                kPrefix + "KOVRA_RI22b - 1st Barrier Pillar, WBAR[ 3 ], Column 22\n",
                22},
        Refusal{"SecondBarrier",
                kL1,
                {{23, "-1"}},
                kPrefix + "KOVRA_RI23b - 2nd Barrier Pillar, WBAR[ 4 ], Column 23\n",
                23},
        Refusal{"FirstSlab",
                kL1,
                {{24, "-1"}},
                kPrefix + "KOVRA_RI24b - 1st Slab Cut Depth, DSLB[ 3 ], Column 24\n",
                24},
        Refusal{"SecondSlab",
                kL1,
                {{25, "-1"}},
                kPrefix + "KOVRA_RI25b - 2nd Slab Cut Depth, DSLB[ 4 ], Column 25\n",
                25},
        Refusal{"RowCWithoutWidth", kL1, {{47, "1"}, {49, "0"}}, kPrefix + "KOVRA_RI38 - KOVRA_BP_R\n", 38},
        Refusal{"RowAWithSpacingEqualToEntry",
                kL1,
                {{45, "1"}, {9, "20"}},
                kPrefix + "KOVRA_RI38 - KOVRA_BP_R\n",
                38},
        Refusal{"AbutmentAngle", kL1, {{42, "9.99"}}, kPrefix + "KOVRA_RI39a - KOVRA_Abut_Angle\n", 39},
        Refusal{"ShortLine", "0,0,6", {}, kPrefix + "KOVRA_RI0 - Number of Fields, 3 of 52\n", 100},
        Refusal{"NotANumber", kL1, {{4, "5OO"}}, kPrefix + "KOVRA_RI0b - Not a Number, Column 4\n", 4},
        Refusal{"NaN", kL1, {{6, "nan"}}, kPrefix + "KOVRA_RI0b - Not a Number, Column 6\n", 6},
        Refusal{
            "SortOutOfRange", kL1, {{37, "1e12"}}, kPrefix + "KOVRA_RI0b - Not a Number, Column 37\n", 37},
        Refusal{"BleederFlag2",
                kL1,
                {{46, "2"}},
                kPrefix + "KOVRA_RI45c - Bleeder Row Flag, BP[], Column 45 - 48\n",
                45},
        Refusal{"UserGridFlag2",
                kL1,
                {{51, "2"}, {52, "3"}},
                kPrefix + "KOVRA_RI51c - User Grid Flag, UserGridFlag, Column 51\n",
                51},
        Refusal{"UserGridZero",
                kL1,
                {{51, "1"}, {52, "0.004"}},
                kPrefix + "KOVRA_RI52c - User Grid Size, UserGridSize, Column 52\n",
                51}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Crosscut angles of 30 and 90 are both accepted, so the angle range is inclusive at both ends.
TEST(CaseParser, LimitsThatPass) {
  CaseInputs in;
  for (const char* angle : {"30", "90"})
    EXPECT_EQ(Parse(WithColumns(kL1, {{7, angle}}), in).code, 0) << angle;
  // NE 10.9 truncates to 10, which needs spacings in all nine columns 9..17. Columns 13..17 are
  // set to 80 because a zero spacing inside the panel is refused.
  EXPECT_EQ(
      Parse(WithColumns(kL1, {{8, "10.9"}, {13, "80"}, {14, "80"}, {15, "80"}, {16, "80"}, {17, "80"}}), in)
          .code,
      0);
  EXPECT_EQ(in.NE, 10);
}

}  // namespace
}  // namespace nemba
