// Pressure-arch factor and automatic AMZ breadth shared by the model, the form and the import.
#include "app/project/derivedvalues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/project/unitfactors.h"

namespace kovra {
namespace {

// One row of the arch-factor table: units is passed as 0 for English or 1 for Metric, and name
// becomes the generated test name through the lambda at the end of the instantiation.
struct ArchCase {
  const char* name;
  double depth;
  float panelWidth;
  int units;
  ArchRounding rounding;
  float expected;
};

class PressureArchFactors : public ::testing::TestWithParam<ArchCase> {};

TEST_P(PressureArchFactors, FollowTheDepthThresholdsInFeet) {
  const ArchCase& c = GetParam();
  // EXPECT_FLOAT_EQ allows a few ULPs, so the unrounded row can be compared with a float computed
  // from the double formula.
  EXPECT_FLOAT_EQ(PressureArchFactor(c.depth, c.panelWidth, c.units, c.rounding), c.expected) << c.name;
}

constexpr auto kRounded = ArchRounding::kTwoDecimals;

// Worked row: 1000 / 240 gives ln 1.427, times 0.28 is 0.3996, so 1 - 0.3996 = 0.6004, which
// two-decimal rounding turns into 0.60 and the unrounded row keeps.
INSTANTIATE_TEST_SUITE_P(
    DerivedValues, PressureArchFactors,
    ::testing::Values(ArchCase{"LogarithmicBelowTheSupportDepth", 500, 300, 0, kRounded, 0.86f},
                      ArchCase{"FullWithinEightyFeetOfThePanelWidth", 350, 300, 0, kRounded, 1.0f},
                      ArchCase{"FormExampleThreeCentresOf80", 1000, 240, 0, kRounded, 0.6f},
                      ArchCase{"ImportKeepsTheUnroundedFactor", 1000, 240, 0, ArchRounding::kUnrounded,
                               static_cast<float>(1 - 0.28 * std::log(1000.0 / 240.0))},
                      ArchCase{"NeverBelowTheFloor", 100000, 100, 0, kRounded, 0.28f},
                      ArchCase{"NoPanelWidthGivesOne", 500, 0, 0, kRounded, 1.0f},
                      ArchCase{"ShallowPanelGivesOne", 20, 300, 0, kRounded, 1.0f},
                      // 500 ft over 320 ft is 152.4 m over 97.536 m: one panel, one factor.
                      ArchCase{"MetricPanelJudgedInFeet", 152.4, 97.536f, 1, kRounded, 0.88f},
                      // 100 m - 80 is below 30 m, but 328 ft - 80 ft is not below 98.4 ft.
                      ArchCase{"MetricThresholdIsEightyFeetNotMetres", 100, 30, 1, kRounded, 0.66f},
                      ArchCase{"MetricNotesExample", 300, 96, 1, kRounded, 0.68f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomaticAMZBreadth, FiveRootsOfTheDepthInFeet) {
  EXPECT_EQ(AutomaticAMZBreadth(1000, 0), 158);
  EXPECT_EQ(AutomaticAMZBreadth(300, 1), 48);
  EXPECT_EQ(AutomaticAMZBreadth(500, 0), 112);
  EXPECT_EQ(AutomaticAMZBreadth(-5, 0), 0);
  EXPECT_EQ(AutomaticAMZBreadth(0, 0), 0);
  EXPECT_EQ(AutomaticAMZBreadth(std::numeric_limits<double>::quiet_NaN(), 0), 0);
  EXPECT_EQ(AutomaticAMZBreadth(1e300, 0), 0) << "no whole number holds its breadth";
}

// The panel width is four centres of 80, so 320: ln(1000 / 320) = 1.139, times 0.28 is 0.319,
// giving 0.681 and then 0.68. The copy lets the unticked pass be compared with the whole untouched
// record.
TEST(DeriveFromDepthCover, SetsOnlyTheValuesWhoseAutomaticBoxIsTicked) {
  ProjectParms p;
  p.NumberEntries = 5;
  for (int i = 1; i <= 4; ++i) p.EntryCenters[i] = 80;
  p.DepthCover = 1000;
  p.BreadthAMZ = 112;
  p.ArchFactor = 0.6f;
  p.AutoAMZ = p.AutoArch = 1;
  ProjectParms derived = p;
  DeriveFromDepthCover(derived, 0);
  EXPECT_EQ(derived.BreadthAMZ, 158);
  EXPECT_EQ(derived.ArchFactor, 0.68f);  // 1 - 0.28 ln(1000 / 320), rounded
  p.AutoAMZ = p.AutoArch = 0;
  derived = p;
  DeriveFromDepthCover(derived, 0);
  EXPECT_EQ(derived, p);
}

// With an entry count of 4, only EntryCenters[1] to [3] are summed, so index 0 and the 99 at index
// 4 are left out. Each partial sum is rounded to float, so exact equality holds only for this
// left-to-right order. A count of 1 sums nothing and gives 0.
TEST(SinglePanelWidth, SumsTheCentresOfTheEntryCount) {
  ProjectParms p;
  p.EntryCenters = {0, 80.1, 80.2, 80.3, 99};
  EXPECT_EQ(SinglePanelWidth(p, 4),
            static_cast<float>(static_cast<float>(static_cast<float>(80.1) + 80.2) + 80.3));
  EXPECT_EQ(SinglePanelWidth(p, 1), 0.0f);
}

}  // namespace
}  // namespace kovra
