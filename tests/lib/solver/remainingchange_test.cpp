// What is left to go of a solve whose largest change falls linearly, read
// from the change itself.
#include "lib/solver/remainingchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nemba {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(RemainingChange, AGeometricFallLeavesItsChangeTimesRateOverOneLessRate) {
  // A change that falls by r a sweep leaves the sum of its future terms.
  for (double r : {0.9, 0.999, 0.99999}) {
    RemainingChange remaining;
    double change = 0.0;
    for (int k = 0; k < 5 * RemainingChange::kBlockSweeps; ++k)
      remaining.Add(change = -0.01 * std::pow(r, k));
    const double highOfLastBlock = std::fabs(change) / std::pow(r, RemainingChange::kBlockSweeps - 1);
    EXPECT_NEAR(remaining.Rate(), r, 1e-9 * (1.0 - r)) << r;
    EXPECT_NEAR(remaining.Remaining(), highOfLastBlock * r / (1.0 - r), 1e-6 * highOfLastBlock / (1.0 - r))
        << r;
  }
}

TEST(RemainingChange, ReadsTheSlowRateOnceTheFastPartsHaveSettled) {
  // A fast part that dies out over the first few hundred sweeps, and a slow
  // one: the latter half of the blocks still holds some of the fast fall.
  RemainingChange remaining;
  for (int k = 0; k < 60 * RemainingChange::kBlockSweeps; ++k)
    remaining.Add(std::pow(0.98, k) + 1e-3 * std::pow(0.9999, k));
  EXPECT_NEAR(remaining.Rate(), 0.9999, 1e-6);
}

TEST(RemainingChange, KnowsNothingLeftOnlyForASolveThatFallsOrChangesNothing) {
  RemainingChange fresh;
  EXPECT_EQ(fresh.Remaining(), kInfinity);

  RemainingChange rising;
  for (int k = 0; k < 4 * RemainingChange::kBlockSweeps; ++k) rising.Add(1e-9 * (1.0 + k));
  EXPECT_EQ(rising.Remaining(), kInfinity) << "a change that grows has no end in sight";

  RemainingChange withoutRate;
  withoutRate.Add(1e-12);
  EXPECT_EQ(withoutRate.Remaining(), kInfinity) << "one small change tells no rate";

  RemainingChange still;
  still.Add(0.0);
  EXPECT_EQ(still.Remaining(), 0.0);

  // A pass that continues the last one takes its rate from the first sweep
  // on, and is never read as faster than it.
  RemainingChange continued(0.999);
  continued.Add(1e-9);
  EXPECT_NEAR(continued.Remaining(), 1e-9 * 999.0, 1e-15);
  for (int k = 1; k < 3 * RemainingChange::kBlockSweeps; ++k) continued.Add(1e-9 * std::pow(0.5, k));
  EXPECT_EQ(continued.Rate(), 0.999);
}

}  // namespace
}  // namespace nemba
