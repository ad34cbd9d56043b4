// Stall rules of a seam solve: a repeating cycle and a largest change that no
// longer falls are stalls; a converging solve, however slow, is not.
#include "lib/solver/stallwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace nemba {
namespace {

struct Sweep {
  double change;
  int i, j;
};

// The first sweep at which the watch reports a stall, or 0 within nSweeps.
int FirstStall(int nSweeps, const std::function<Sweep(int)>& sweepAt) {
  StallWatch watch;
  for (int k = 1; k <= nSweeps; ++k) {
    const Sweep s = sweepAt(k);
    if (watch.Stalled(k, s.change, s.i, s.j)) return k;
  }
  return 0;
}

TEST(StallWatch, ConvergingSolvesNeverStall) {
  // A slow geometric decay, one with a rise in the middle (a yield front
  // passing), and one whose largest change wanders between elements.
  EXPECT_EQ(FirstStall(200000, [](int k) { return Sweep{1e-2 * std::pow(0.9999, k), 5, 7}; }), 0);
  EXPECT_EQ(FirstStall(60000,
                       [](int k) {
                         const double rise = k > 3000 && k < 6000 ? 50.0 : 1.0;
                         return Sweep{-1e-3 * rise * std::pow(0.9995, k), 3, 3};
                       }),
            0);
  EXPECT_EQ(FirstStall(60000,
                       [](int k) {
                         return Sweep{(k % 2 ? 1 : -1) * std::pow(0.9998, k), k % 3, 1};
                       }),
            0);
}

TEST(StallWatch, ARepeatingCycleStallsAfterAHundredTurnsOfItsPeriod) {
  // The sweeps settle at sweep 2,000 into a cycle of `period` sweeps.
  for (int period : {2, 3, 8}) {
    const int stall = FirstStall(20000, [period](int k) {
      if (k <= 2000) return Sweep{std::pow(0.999, k), 9, 9};
      // The rest of the seam still settles, so the cycle's changes drift in their last digits.
      return Sweep{0.0127 * ((k % period) + 1) * (1.0 + 1e-13 * k), 619, 485};
    });
    EXPECT_EQ(stall, 2000 + period + StallWatch::kCycleRepeatsPerPeriodSweep * period) << "period " << period;
  }
}

TEST(StallWatch, ASolveWhoseLargestChangeStopsFallingStalls) {
  // No exact cycle: the change wanders above its low of sweep 3,000.
  auto wandering = [](int low) {
    return [low](int k) {
      if (k <= low) return Sweep{std::pow(0.999, k), 1, 1};
      return Sweep{0.1 + 1e-3 * std::sin(k * 0.37), k % 5, k % 7};
    };
  };
  EXPECT_EQ(FirstStall(40000, wandering(3000)), 3000 + StallWatch::kLeastFlatSweeps);
  // A low reached late must stay for twice the sweeps it took to reach.
  EXPECT_EQ(FirstStall(100000, wandering(8000)), 8000 + 2 * (8000 - 1));
  // A solve whose changes grow before they fall counts from its largest one.
  EXPECT_EQ(FirstStall(100000,
                       [](int k) {
                         if (k <= 500) return Sweep{1e-6 * std::pow(1.02, k), 2, 2};
                         return Sweep{1e-6 * std::pow(1.02, 500) * std::pow(0.9995, k - 500), 2, 2};
                       }),
            0);
}

}  // namespace
}  // namespace nemba
