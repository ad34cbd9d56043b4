// Material laws at hand-computed points, branch points included.
#include "lib/solver/materiallaw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nemba {
namespace {

struct LawCase {
  const char* name;
  MaterialLaw law;
  double strain;
  double stress;
};

class MaterialLawTest : public ::testing::TestWithParam<LawCase> {};

TEST_P(MaterialLawTest, StressAtStrain) {
  const LawCase& c = GetParam();
  // The tolerance is relative above a stress of 1 and absolute (1e-9) below it, so small gob
  // stresses such as 0.1136 are still checked closely.
  EXPECT_NEAR(MaterialStress(c.law, c.strain), c.stress, 1e-9 * std::max(1.0, std::fabs(c.stress))) << c.name;
}

const MaterialLaw kElastic{kLinearElasticCoal, 3.0e5, 0.25, 0, 0, 0};
// Peak 1000 at 0.004, residual 200 from 0.01: the elastic branch gives 1000 * 0.002 / 0.004 = 500,
// and halfway down, at 0.007, the line gives 600.
const MaterialLaw kSoftening{kStrainSofteningCoal, 1000.0, 0.004, 200.0, 0.01, 0.33};
const MaterialLaw kPlastic{kElasticPlasticCoal, 1548.0, 0.00516, 0.0, 0.33, 0};
// The same peak with a post-peak slope of 1.0e4: 0.01516 lies 0.01 past the peak strain, so 1548 +
// 1.0e4 * 0.01 = 1648.
const MaterialLaw kHardeningPlastic{kElasticPlasticCoal, 1548.0, 0.00516, 1.0e4, 0.33, 0};
// Strain is divided by p4 = 2 first: 0.002 becomes 0.001 at 300000 per unit strain, giving 300,
// and 0.03032 becomes 0.01516, giving 1648 as for the hardening plastic law.
const MaterialLaw kBilinearGob{kBilinearHardeningGob, 1548.0, 0.00516, 1.0e4, 2.0, 0.25};
const MaterialLaw kHardeningGob{kStrainHardeningGob, 100.0, 1.0e6, 4000.0, 1.0, 0.25};
// 2.0e4 times 0.01 = 200, divided by p3 = 4 gives the 50 expected.
const MaterialLaw kElasticGob{kLinearElasticGob, 2.0e4, 0, 4.0, 0, 0};

// Expected values by hand from the laws (b = (1e6 - 100) / 4000 = 249.975 for
// the strain-hardening gob).
INSTANTIATE_TEST_SUITE_P(
    HandComputed, MaterialLawTest,
    ::testing::Values(LawCase{"elastic coal", kElastic, 0.01, 3000.0},
                      LawCase{"softening, elastic branch", kSoftening, 0.002, 500.0},
                      LawCase{"softening, at peak strain takes softening branch", kSoftening, 0.004, 1000.0},
                      LawCase{"softening, halfway down", kSoftening, 0.007, 600.0},
                      LawCase{"softening, at residual strain", kSoftening, 0.01, 200.0},
                      LawCase{"softening, beyond residual", kSoftening, 0.02, 200.0},
                      LawCase{"plastic, elastic branch", kPlastic, 0.001, 300.0},
                      LawCase{"plastic, at peak", kPlastic, 0.00516, 1548.0},
                      LawCase{"plastic, flat beyond peak", kPlastic, 0.1, 1548.0},
                      LawCase{"plastic, hardening beyond peak", kHardeningPlastic, 0.01516, 1648.0},
                      LawCase{"bilinear gob, elastic (strain / height factor)", kBilinearGob, 0.002, 300.0},
                      LawCase{"bilinear gob, hardening", kBilinearGob, 0.03032, 1648.0},
                      LawCase{"hardening gob, small strain", kHardeningGob, 0.001, 0.113608687},
                      LawCase{"hardening gob", kHardeningGob, 0.01, 4.472226710},
                      LawCase{"hardening gob, large strain", kHardeningGob, 0.02, 58.94148258},
                      LawCase{"hardening gob that does not harden: the line of its modulus",
                              MaterialLaw{kStrainHardeningGob, 100.0, 100.0, 4000.0, 2.0, 0.25}, 0.01, 0.5},
                      LawCase{"elastic gob", kElasticGob, 0.01, 50.0}));

TEST(MaterialLaw, HardeningGobTangentRunsFromInitialToFinalModulus) {
  // d sigma / d e = (p1 + b sigma) / p4: p1 at zero stress, p2 at the peak stress p3.
  const double b = (kHardeningGob.p2 - kHardeningGob.p1) / kHardeningGob.p3;
  // Integrating the tangent with p4 = 1 gives sigma = p1 (exp(b e) - 1) / b, and solving that for
  // sigma = p3 gives this strain.
  const double atPeak = std::log(1.0 + b * kHardeningGob.p3 / kHardeningGob.p1) / b;
  EXPECT_NEAR(StrainHardeningGobStress(kHardeningGob, atPeak), kHardeningGob.p3, 1e-6);
  const double step = 1e-9;
  // At a strain of 1e-9 the secant stress / strain equals the initial tangent p1 = 100 to within
  // 1e-3.
  EXPECT_NEAR(StrainHardeningGobStress(kHardeningGob, step) / step, kHardeningGob.p1, 1e-3);
}

TEST(MaterialLaw, OpenElementCarriesItsStressHistoryOnceOverclosed) {
  const double rockModulus = 3.0e6;
  // At 1.0 nothing is carried, whatever stress history is passed in.
  EXPECT_EQ(OpenElementStress(1.0, 12345.0, rockModulus), 0.0);
  const double first = OpenElementStress(1.5, 0.0, rockModulus);
  EXPECT_DOUBLE_EQ(first, 150000.0);
  // Past that point the result depends on the prior stress as well: the same 1.5 gives 150000 from
  // zero but 285000 from 150000.
  EXPECT_DOUBLE_EQ(OpenElementStress(1.5, first, rockModulus), 285000.0);
}

}  // namespace
}  // namespace nemba
