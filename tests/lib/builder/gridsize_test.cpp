// Grid-size step: calibration and extents of the sample cases, limits, the search and its refusals.
#include "lib/builder/gridsize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

using testing::ParseLine;
using testing::RecordingSink;
using testing::WithColumn;

// Sample case lines with their calibration, extents, limits and chosen size
// as worked from the formulas (second opinion outside this code).
struct SampleCase {
  const char* name;
  const char* line;
  double modelWidth, modelLength, lower, chosen;
};

class GridSizeSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(GridSizeSample, CalibrationExtentsLimitsAndSize) {
  const SampleCase& c = GetParam();
  CaseInputs in = ParseLine(c.line);
  GridSizeData grid;
  RecordingSink sink;
  ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink())) << sink.Last();
  EXPECT_NEAR(grid.LayerThickness, 248.7847, 1e-4);
  EXPECT_NEAR(grid.YieldZoneWidth, 3.1858, 1e-4);
  EXPECT_NEAR(grid.DistanceFactor, 2.863203, 1e-6);
  EXPECT_NEAR(grid.EdgePillarExtent, 1431.6017, 1e-4);
  EXPECT_NEAR(grid.CalibGobExtent, 2 * 1431.6017, 2e-4);
  EXPECT_NEAR(grid.ModelWidth, c.modelWidth, 1e-4);
  EXPECT_NEAR(grid.ModelLength, c.modelLength, 1e-4);
  EXPECT_DOUBLE_EQ(grid.GridLowerLimit, c.lower);
  EXPECT_NEAR(grid.GridSize, c.chosen, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GridSizeSample,
    ::testing::Values(SampleCase{"DevelopmentSquare", testing::kLineL1, 3203.2034, 100.0, 1.0, 1.0},
                      SampleCase{"ActiveAngled", testing::kLineL2, 3203.2034, 3975.2034, 3.98, 4.0},
                      SampleCase{"OneSideGob", testing::kLineL3, 4173.2034, 3975.2034, 4.17, 10.0},
                      SampleCase{"TwoSideGobs", testing::kLineL4, 5187.2034, 3975.2034, 5.19, 10.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Panels whose items are set directly, searched between given limits.
struct SearchCase {
  const char* name;
  int ne;
  double wp, we, pillarLength, lower, upper;
  double chosen;
  double matchesOrCount;  // GridCount of the first pillar width at the chosen size
};

class GridSearch : public ::testing::TestWithParam<SearchCase> {};

CaseInputs ItemsPanel(int ne, double wp, double we, double pillarLength) {
  CaseInputs in;
  in.NE = ne;
  in.WE = we;
  in.PHI = 90;
  in.PillarRibLength = pillarLength;
  in.XC = pillarLength + we;
  for (int k = 1; k < ne; ++k) {
    in.WP[k] = wp;
    in.ECTR[k] = wp + we;
  }
  return in;
}

TEST_P(GridSearch, ChosenSize) {
  const SearchCase& c = GetParam();
  const CaseInputs in = ItemsPanel(c.ne, c.wp, c.we, c.pillarLength);
  GridSizeData grid;
  grid.GridLowerLimit = c.lower;
  grid.GridUpperLimit = c.upper;
  RecordingSink sink;
  ASSERT_TRUE(SearchGridSize(in, grid, sink.Sink()));
  EXPECT_NEAR(grid.GridSize, c.chosen, 1e-9);
  EXPECT_EQ(grid.GridCount[1], c.matchesOrCount);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, GridSearch,
    ::testing::Values(
        // Every size from 1.0 up matches 3 items with the same penalty: ties go to the
        // larger size, and the size stepped by repeated addition stays just below 10.
        SearchCase{"TiesGoToTheLargerSize", 2, 40.3, 20, 80, 1.0, 10.0, 9.999999999999831, 4},
        SearchCase{"FirstSizeStaysWhenLaterOnesMatchLess", 3, 44, 18, 72, 2.0, 10.0, 2.0, 22},
        // 2.05 and 4.1 match the entry and the pillar length but raise the penalty.
        SearchCase{"MoreMatchesWithHigherPenaltyLose", 3, 40, 20.5, 82, 1.0, 10.0, 1.0, 40},
        SearchCase{"WholeDivisorsLargestWins", 2, 60, 20, 80, 1.0, 10.0, 9.999999999999831, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridSearch, ItemRoundingAndPercent) {
  CaseInputs in = ItemsPanel(2, 60.3, 20, 80);
  GridSizeData grid;
  grid.GridLowerLimit = grid.GridUpperLimit = 1.0;
  RecordingSink sink;
  ASSERT_TRUE(SearchGridSize(in, grid, sink.Sink()));
  EXPECT_EQ(grid.GridCount[1], 60);
  EXPECT_NEAR(grid.ItemDiff[1], -0.3, 1e-9);
  EXPECT_NEAR(grid.ItemDiffPercent[1], -0.497512, 1e-6);
  // Average: NE/(NE-1) times the entry's |p| + pillar length's |p| + widths / (NE-1).
  EXPECT_NEAR(grid.AvgAbsDiffPercent, 0.497512, 1e-6);
  grid.GridLowerLimit = grid.GridUpperLimit = 0.7;
  ASSERT_TRUE(SearchGridSize(in, grid, sink.Sink()));
  EXPECT_EQ(grid.GridCount[1], 86);
  EXPECT_NEAR(grid.ItemDiff[1], -0.1, 1e-9);
}

TEST(GridLimits, RangeRules) {
  RecordingSink sink;
  {  // A user grid size fixes both limits and the per-mille values.
    CaseInputs in = ParseLine(WithColumn(WithColumn(testing::kLineL2, 51, "1"), 52, "2.5"));
    GridSizeData grid;
    ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink()));
    EXPECT_EQ(grid.GridLowerLimit, 2.5);
    EXPECT_EQ(grid.GridUpperLimit, 2.5);
    EXPECT_EQ(grid.ModelWidthPerMille, 2.5);
    EXPECT_EQ(grid.GridSize, 2.5);
  }
  {  // Half of a 144 ft barrier spans at most 24 cells.
    CaseInputs in = ParseLine(WithColumn(testing::kLineL3, 22, "144"));
    GridSizeData grid;
    ASSERT_TRUE(CalcGridSizeRange(in, grid, sink.Sink()));
    EXPECT_GE(grid.GridLowerLimit, 3.0);
  }
}

TEST(GridLimits, LowerLimitCappedAtTen) {
  RecordingSink sink;
  CaseInputs in = ParseLine(WithColumn(testing::kLineL4, 23, "6000"));  // model width about 11 043 ft
  GridSizeData grid;
  ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink()));
  EXPECT_EQ(grid.GridLowerLimit, 10.0);
  EXPECT_EQ(grid.GridUpperLimit, 10.0);
  EXPECT_EQ(grid.GridSize, 10.0);  // the single candidate
}

struct RefusalCase {
  const char* name;
  const char* line;
  int column;
  const char* value;
  const char* message;
  int column2 = 0;  // a second change, when not 0
  const char* value2 = "";
};

class GridRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GridRefusal, MessageThenMinimumSizeFailure) {
  const RefusalCase& c = GetParam();
  std::string line = WithColumn(c.line, c.column, c.value);
  if (c.column2 != 0) line = WithColumn(line, c.column2, c.value2);
  CaseInputs in = ParseLine(line);
  GridSizeData grid;
  RecordingSink sink;
  EXPECT_FALSE(CalcGridSize(in, grid, sink.Sink()));
  ASSERT_GE(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[sink.messages.size() - 2], c.message);
  EXPECT_EQ(sink.Last(), "Error in calculation of Minimum Size, KOVRA_N_RIm_a\n");
}

INSTANTIATE_TEST_SUITE_P(
    Plausibility, GridRefusal,
    ::testing::Values(
        RefusalCase{
            "NoActiveGob", testing::kLineL2, 19, "0",
            "Error reading KOVRA Data, KOVRA_RI19con2 - Nonreasonable Gob Extent, GEXT[ 2 ], Column 19\n"},
        RefusalCase{
            "RowDUnderCondition2", testing::kLineL2, 48, "1",
            "Error reading KOVRA Data, KOVRA_RI102b_con2 - Nonreasonable Bleeder Pillar Width Condition, "
            "BP_Cond[3-4]\n",
            50, "40"},
        RefusalCase{
            "RowDUnderCondition3", testing::kLineL3, 48, "1",
            "Error reading KOVRA Data, KOVRA_RI102b_con3 - Nonreasonable Bleeder Pillar Width Condition, "
            "BP_Cond[ 4 ]\n",
            50, "40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridRefusal, PanelWithoutGobWidthFailsInsteadOfLosingItsExtents) {
  // Two entries with rows A and B both left: nothing of the panel is mined.
  std::string line = WithColumn(testing::kLineL2, 8, "2");
  line = WithColumn(WithColumn(line, 45, "1"), 46, "1");
  CaseInputs in = ParseLine(line);
  GridSizeData grid;
  RecordingSink sink;
  EXPECT_FALSE(CalcGridSize(in, grid, sink.Sink()));
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[0], "Error in Max Gob Width Calculation - KOVRA_ALD_1g\n");
  EXPECT_EQ(grid.EdgePillarExtent, 0.0);
}

TEST(GridRefusal, NegativeRowWidthUnderCondition4) {
  CaseInputs in = ParseLine(testing::kLineL4);
  in.BPWidth[3] = -5;
  GridSizeData grid;
  RecordingSink sink;
  EXPECT_FALSE(CalcGridSizeRange(in, grid, sink.Sink()));
  EXPECT_EQ(sink.Last(),
            "Error reading KOVRA Data, KOVRA_RI101b_con4 - Nonreasonable Bleeder Pillar Width, BP[1-3]\n");
}

TEST(GridRefusal, NoPillarLengthAndNoCandidate) {
  RecordingSink sink;
  CaseInputs in = ItemsPanel(2, 40, 20, 0);
  GridSizeData grid;
  grid.GridLowerLimit = grid.GridUpperLimit = 1.0;
  EXPECT_FALSE(SearchGridSize(in, grid, sink.Sink()));
  EXPECT_EQ(sink.Last(), "Pillar Length (r-to-r) is samller than 0, KOVRA_IR_GS2a1\n");
  // A single candidate equal to the entry width is skipped: no size, and the step fails.
  in = ItemsPanel(2, 40, 2.5, 80);
  grid = GridSizeData{};
  grid.GridLowerLimit = grid.GridUpperLimit = 2.5;
  EXPECT_FALSE(SearchGridSize(in, grid, sink.Sink()));
  EXPECT_EQ(grid.GridSize, 0.0);
}

TEST(GridLimits, ConditionOneZeroesUnusedInputs) {
  CaseInputs in = ParseLine(WithColumn(WithColumn(testing::kLineL1, 19, "800"), 22, "100"));
  GridSizeData grid;
  RecordingSink sink;
  ASSERT_TRUE(CalcGridSizeRange(in, grid, sink.Sink()));
  EXPECT_EQ(in.GEXT[2], 0.0);
  EXPECT_EQ(in.WBAR[3], 0.0);
  EXPECT_EQ(grid.GridLowerLimit, 1.0);
  EXPECT_EQ(grid.ModelWidthPerMille, 0.0);  // set only for a searched range
}

// A user size so large that adding the 0.01 ft step leaves it unchanged once
// looped for ever; such sizes, and any above the searched range, fail the case.
TEST(GridRefusal, UserSizeWhereTheStepIsLostEndsWithAMessage) {
  for (const char* size : {"1e15", "2000000"}) {
    CaseInputs in = ParseLine(WithColumn(WithColumn(testing::kLineL1, 51, "1"), 52, size));
    GridSizeData grid;
    RecordingSink sink;
    EXPECT_FALSE(CalcGridSize(in, grid, sink.Sink())) << size;
    EXPECT_EQ(sink.Last(), "Grid size outside the searched range, KOVRA_IR_GS1a\n") << size;
    EXPECT_EQ(grid.GridSize, 0.0);
  }
  CaseInputs in = ParseLine(WithColumn(WithColumn(testing::kLineL1, 51, "1"), 52, "7.5"));
  GridSizeData grid;
  RecordingSink sink;
  ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink())) << sink.Last();
  EXPECT_DOUBLE_EQ(grid.GridSize, 7.5);
}

}  // namespace
}  // namespace nemba

namespace nemba {
namespace {

// The resolution check judges the entries and pillars at the element the search chose: an
// entry narrower than 10 ft stands whole in a finer grid, and is refused where the search can
// only take 10 ft elements.
TEST(GridResolution, JudgedAtTheChosenElement) {
  RecordingSink sink;
  {
    CaseInputs in = ParseLine(WithColumn(testing::kLineL2, 5, "8"));
    GridSizeData grid;
    ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink())) << sink.Last();
    EXPECT_LE(grid.GridSize, 8.0);
  }
  {
    CaseInputs in = ParseLine(WithColumn(WithColumn(testing::kLineL4, 23, "6000"), 5, "9"));
    GridSizeData grid;
    EXPECT_FALSE(CalcGridSize(in, grid, sink.Sink()));
    EXPECT_EQ(grid.GridSize, 10.0);
    EXPECT_EQ(sink.Last(), "Entry narrower than the grid size, check the entry width - KOVRA_IR_GS3a\n");
  }
}

}  // namespace
}  // namespace nemba
