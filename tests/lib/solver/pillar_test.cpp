// Pillar identification on tiny grids and the pillar safety factors.
#include "lib/solver/pillar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/solver/elementcode.h"
#include "lib/solver/safetyfactors.h"

namespace nemba {
namespace {

// Builds a seam from map rows written north row first (the top line is j = ny),
// one character per element i = 1..nx.
SeamState SeamFromMap(const std::vector<std::string>& rows) {
  const int ny = static_cast<int>(rows.size()), nx = static_cast<int>(rows[0].size());
  SeamState seam(nx, ny);
  for (int r = 0; r < ny; ++r)
    for (int i = 1; i <= nx; ++i)
      seam.Code(i, ny - r) = static_cast<std::uint8_t>(ElementCodeIndex(rows[r][i - 1]));
  return seam;
}

// Pillar numbers by list order, one character per element, for comparing
// groupings at a glance ('.' open).
std::vector<std::string> Labels(const PillarList& pillars, const SeamState& seam) {
  const auto order = pillars.InOrder();
  std::vector<std::string> rows;
  for (int j = seam.Ny(); j >= 1; --j) {
    std::string row;
    for (int i = 1; i <= seam.Nx(); ++i) {
      const Pillar* p = pillars.At(i, j);
      char label = '.';
      for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] == p) label = static_cast<char>('a' + k);
      row += label;
    }
    rows.push_back(row);
  }
  return rows;
}

struct GroupingCase {
  const char* name;
  std::vector<std::string> map;
  std::vector<std::string> labels;
};

class PillarGroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(PillarGroupingTest, GroupsByEdgeContact) {
  const GroupingCase& c = GetParam();
  const SeamState seam = SeamFromMap(c.map);
  PillarList pillars;
  pillars.Find(seam, {});
  EXPECT_EQ(Labels(pillars, seam), c.labels) << c.name;
}

// The scan runs i (west to east) outer and j (south to north) inner.
INSTANTIATE_TEST_SUITE_P(
    TinyGrids, PillarGroupingTest,
    ::testing::Values(GroupingCase{"corner contact keeps two pillars", {"1A", "A1"}, {".b", "a."}},
                      GroupingCase{"gob counts as pillar element", {"AD", "11"}, {"aa", ".."}},
                      GroupingCase{"U shape is one pillar", {"A1A", "A1A", "AAA"}, {"a.a", "a.a", "aaa"}},
                      GroupingCase{"arms joined by a later row", {"AA", "1A", "AA"}, {"aa", ".a", "aa"}},
                      GroupingCase{"rows of runs", {"AA1A", "1111", "AA1A"}, {"bb.d", "....", "aa.c"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(PillarList, PillarOfThePreviousRowAbsorbsTheRun) {
  // i = 1 holds two runs (j = 1 and j = 3), found as pillars a and b; the run
  // of i = 2 starts in a and meets b at j = 3, so b absorbs a.
  const SeamState seam = SeamFromMap({"AA", "1A", "AA"});
  PillarList pillars;
  pillars.Find(seam, {});
  ASSERT_EQ(pillars.InOrder().size(), 1u);
  std::vector<std::pair<int, int>> order;
  for (const Element& e : pillars.InOrder()[0]->Elements()) order.emplace_back(e.i, e.j);
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 3}, {1, 1}, {2, 1}, {2, 2}, {2, 3}}));
}

TEST(PillarList, ZonePillarComesLastAndOwnsItsCells) {
  const SeamState seam = SeamFromMap({"BBB", "BBB"});
  PillarList pillars;
  // Row 1 is the top row (j = 2): cells (1,2) and (1,3) are elements (2,2), (3,2).
  pillars.Find(seam, {{{1, 2}, {1, 3}, {9, 9}}, {}});
  const auto order = pillars.InOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->Count(), 6);
  EXPECT_EQ(order[1]->Count(), 2);
  EXPECT_EQ(pillars.At(2, 2), order[1]);
  EXPECT_EQ(pillars.At(1, 2), order[0]);
}

TEST(SortUnique, SortsAndDropsRepeatsAndZero) {
  double values[] = {0.0, 0.004, 1.0, 0.004, 1.0};
  EXPECT_EQ(SortUnique(5, values), 3);
  EXPECT_EQ(values[1], 0.004);
  EXPECT_EQ(values[2], 1.0);
  EXPECT_EQ(values[3], 0.0);
  double withZero[] = {0.0, 1.0, 0.0, 0.5};
  EXPECT_EQ(SortUnique(4, withZero), 3);
  EXPECT_EQ(withZero[1], 0.5);
}

TEST(IndexOfMax, FirstStrictMaximum) {
  const double values[] = {0.0, 5.0, 7.0, 7.0};
  EXPECT_EQ(IndexOfMax(4, values), 2);
  EXPECT_EQ(IndexOfMax(1, values), 0);
  const double negative[] = {0.0, -1.0};
  EXPECT_EQ(IndexOfMax(2, negative), 0);
}

class PillarValuesTest : public ::testing::Test {
protected:
  void SetUp() override {
    materials[0] = {kLinearElasticCoal, 3.0e5, 0, 0, 0, 0};
    materials[1] = {kElasticPlasticCoal, 1548.0, 0.00516, 0.0, 0.33, 0};
    materials[2] = {kElasticPlasticCoal, 900.0, 0.003, 0.0, 0.33, 0};
    materials[3] = {kStrainSofteningCoal, 1000.0, 0.004, 200.0, 0.01, 0.33};
  }
  // One pillar of the given map with every element at strain e and stress s.
  PillarValues Evaluate(const std::vector<std::string>& map, double strain, double stress) {
    SeamState seam = SeamFromMap(map);
    for (int i = 1; i <= seam.Nx(); ++i)
      for (int j = 1; j <= seam.Ny(); ++j) seam.U(i, j) = strain * kThickness, seam.Sigma(i, j) = stress;
    PillarList pillars;
    pillars.Find(seam, {});
    EXPECT_EQ(pillars.InOrder().size(), 1u);
    return EvaluatePillar(*pillars.InOrder()[0], seam, materials, 4, kWidth, kThickness);
  }
  static constexpr double kWidth = 30.0, kThickness = 72.0;
  MaterialTable materials{};
};

TEST_F(PillarValuesTest, MixedPillarTakesTheBestCandidateStrain) {
  // 6 elements of 1548 psi / 0.00516 and 4 of 900 psi / 0.003, flat beyond the
  // peak. Candidates 0.003, 0.00516, 1.0 give 900, 1288.8, 1288.8; the tie
  // keeps the smaller strain.
  const PillarValues v = Evaluate({"BBBBB", "BCCCC"}, 0.004, 1000.0);
  EXPECT_NEAR(v.strength, 1288.8, 1e-9);
  EXPECT_NEAR(v.strainSafetyFactor, 0.00516 / 0.004, 1e-12);
  EXPECT_NEAR(v.stressSafetyFactor, 1.2888, 1e-12);
  EXPECT_DOUBLE_EQ(v.area, 10 * 30.0 * 30.0);
  EXPECT_DOUBLE_EQ(v.load, 10 * 30.0 * 30.0 * 1000.0);
}

TEST_F(PillarValuesTest, StrainBeyondPeakGivesStressFactorEqualToStrainFactor) {
  const PillarValues v = Evaluate({"BB"}, 0.01032, 1548.0);
  EXPECT_DOUBLE_EQ(v.strength, 1548.0);
  EXPECT_DOUBLE_EQ(v.strainSafetyFactor, 0.5);
  EXPECT_DOUBLE_EQ(v.stressSafetyFactor, 0.5);
}

TEST_F(PillarValuesTest, SofteningCoalPeaksAtItsPeakStrain) {
  const PillarValues v = Evaluate({"DD"}, 0.002, 500.0);
  EXPECT_DOUBLE_EQ(v.strength, 1000.0);
  EXPECT_DOUBLE_EQ(v.strainSafetyFactor, 2.0);
  EXPECT_DOUBLE_EQ(v.stressSafetyFactor, 2.0);
}

TEST_F(PillarValuesTest, LinearElasticElementMakesThePillarIneligible) {
  const PillarValues v = Evaluate({"BBA"}, 0.004, 1000.0);
  EXPECT_EQ(v.strength, 0.0);
  EXPECT_EQ(v.stressSafetyFactor, 0.0);
  EXPECT_EQ(v.strainSafetyFactor, 0.0);
  EXPECT_EQ(v.area, 0.0);
  EXPECT_EQ(v.load, 0.0);
}

TEST(ElementSafetyFactor, PeakStrainOverStrainForYieldingCoalOnly) {
  const MaterialLaw plastic{kElasticPlasticCoal, 1548.0, 0.00516, 0, 0, 0};
  EXPECT_DOUBLE_EQ(ElementStrainSafetyFactor(plastic, 0.00258), 2.0);
  EXPECT_TRUE(std::isinf(ElementStrainSafetyFactor(plastic, 0.0)));
  EXPECT_EQ(ElementStrainSafetyFactor({kLinearElasticCoal, 3e5, 0, 0, 0, 0}, 0.001), 0.0);
  EXPECT_EQ(ElementStrainSafetyFactor({kStrainHardeningGob, 1, 2, 3, 4, 5}, 0.001), 0.0);
}

}  // namespace
}  // namespace nemba
