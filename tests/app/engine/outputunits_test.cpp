// Output unit conversion of the results and the rounding of printed stability factors.
#include "app/engine/outputunits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kovra {
namespace {

// The values are in pounds and pounds per square foot. Two pillar rows mean only indices 1 and 2
// of the per-pillar tables are converted.
TraditionalModel ModelWithResults(int units, int loadUnitsOption) {
  TraditionalModel m;
  m.Inputs.Units = units;
  m.Inputs.LoadUnitsOption = loadUnitsOption;
  m.Inputs.PillarRowCount = 2;
  // 3.2e9 lbs divided by 2000 gives 1.6e6 tons.
  m.TribLoad = 3.2e9;
  m.PillarLoadCapacity = {0, 4e6, 6e6, 8e6};
  m.PillarArea = {0, 3600, 3600};
  // 900 × 144 psf divided by 144 gives 900 psi.
  m.PillarStrength = {0, 900.0 * 144, 450.0 * 144};
  m.BarrierStrength[3] = 1440;
  m.RemnantStrength[3] = 1440;
  m.LFBAR[2][3] = 2000;
  m.LeaveRowExcess[4] = 4000;
  m.KovraSF = {0, 1.5, 1.2};
  return m;
}

// Load option 1 with stress option 0 gives tons and psi. The call returns 0.
TEST(ConvertOutputUnits, EnglishTonsAndPsi) {
  TraditionalModel m = ModelWithResults(0, 1);
  EXPECT_EQ(ConvertOutputUnits(m, 0), 0);
  EXPECT_EQ(m.LoadUnitLabel, " (tons)");
  EXPECT_EQ(m.StressUnitLabel, " (psi)");
  EXPECT_DOUBLE_EQ(m.TribLoad, 1.6e6);
  // 6e6 / 2000 is 3000. Index 3 lies beyond PillarRowCount and keeps 8e6.
  EXPECT_DOUBLE_EQ(m.PillarLoadCapacity[2], 3000);
  EXPECT_EQ(m.PillarLoadCapacity[3], 8e6);  // beyond the pillar rows
  EXPECT_EQ(m.PillarArea[1], 3600);
  EXPECT_DOUBLE_EQ(m.PillarStrength[1], 900);
  // 1440 / 144 gives 10 psi. The loads LFBAR (2000) and LeaveRowExcess (4000) become 1 and 2 tons.
  // Area and factors stay as they were.
  EXPECT_DOUBLE_EQ(m.BarrierStrength[3], 10);
  EXPECT_EQ(m.RemnantStrength[3], 1440);  // never converted
  EXPECT_DOUBLE_EQ(m.LFBAR[2][3], 1);
  EXPECT_DOUBLE_EQ(m.LeaveRowExcess[4], 2);
  EXPECT_EQ(m.KovraSF[1], 1.5);
}

// Load option 0 with stress option 1 leaves every value as computed and only sets the labels.
TEST(ConvertOutputUnits, EnglishLbsAndPsfKeepTheValues) {
  TraditionalModel m = ModelWithResults(0, 0);
  ConvertOutputUnits(m, 1);
  EXPECT_EQ(m.LoadUnitLabel, " (lbs)");
  EXPECT_EQ(m.StressUnitLabel, " (psf)");
  EXPECT_EQ(m.TribLoad, 3.2e9);
  EXPECT_EQ(m.PillarStrength[1], 900.0 * 144);
}

// In Metric units both options are ignored: labels are kN and kPa and no value changes.
TEST(ConvertOutputUnits, MetricIgnoresTheOptions) {
  TraditionalModel m = ModelWithResults(1, 1);
  ConvertOutputUnits(m, 0);
  EXPECT_EQ(m.LoadUnitLabel, " (kN)");
  EXPECT_EQ(m.StressUnitLabel, " (kPa)");
  EXPECT_EQ(m.TribLoad, 3.2e9);
  EXPECT_EQ(m.PillarStrength[1], 900.0 * 144);
}

// Option 0 rounds to two decimals, option 1 keeps the value, and option 2 cuts toward zero, so
// -1.239 gives -1.23.
struct RoundCase {
  double input;
  int option;
  float expected;
};

class RoundSFTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundSFTable, RoundsTruncatesOrKeeps) {
  EXPECT_EQ(RoundSF(GetParam().input, GetParam().option), GetParam().expected);
}

// An exact half such as 0.125 goes to 0.12 while 0.135 goes up to 0.14. Cutting 1.15 keeps 1.15.
// Results are compared exactly as float.
INSTANTIATE_TEST_SUITE_P(RoundSF, RoundSFTable,
                         ::testing::Values(RoundCase{1.2349, 0, 1.23f}, RoundCase{1.2349, 2, 1.23f},
                                           RoundCase{1.2349, 1, 1.2349f}, RoundCase{1.2351, 0, 1.24f},
                                           RoundCase{1.2351, 2, 1.23f}, RoundCase{1.2351, 1, 1.2351f},
                                           RoundCase{0.125, 0, 0.12f}, RoundCase{0.135, 0, 0.14f},
                                           RoundCase{-1.239, 0, -1.24f}, RoundCase{-1.239, 2, -1.23f},
                                           RoundCase{1.15, 2, 1.15f}, RoundCase{3.8104, 0, 3.81f}));

}  // namespace
}  // namespace kovra
