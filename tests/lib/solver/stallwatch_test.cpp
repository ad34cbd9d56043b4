// Stall rules of a seam solve: a repeating cycle, and a largest change that
// does not fall by a share over a count of sweeps, are stalls noticed within
// a bounded count of sweeps; a converging solve, however slow, is not.
#include "lib/solver/stallwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace nemba {
namespace {

struct Sweep {
  double change;
  int i, j;
};

using SweepSequence = std::function<Sweep(int)>;

// The first sweep at which the watch reports a stall, or 0 within nSweeps.
int FirstStall(int nSweeps, const SweepSequence& sweepAt) {
  StallWatch watch;
  for (int k = 1; k <= nSweeps; ++k) {
    const Sweep s = sweepAt(k);
    if (watch.Stalled(k, s.change, s.i, s.j)) return k;
  }
  return 0;
}

// A deterministic noise in [-1, 1] that repeats no short cycle.
double Noise(int k) {
  return std::sin(0.37 * k) * std::cos(0.0123 * k * std::sqrt(2.0));
}

// The largest change of a solve that converges by 0.1 % a sweep until
// `start`, and then does what `after` says.
SweepSequence ConvergesUntil(int start, const std::function<double(int)>& after) {
  return [start, after](int k) {
    if (k <= start) return Sweep{0.02 * std::pow(0.999, k), 40, 17};
    return Sweep{after(k - start), 40 + k % 3, 17};
  };
}

constexpr int kStart = 3000;
const double kAtStart = 0.02 * std::pow(0.999, kStart);

struct StallingSolve {
  const char* name;
  SweepSequence sweepAt;
};

void PrintTo(const StallingSolve& s, std::ostream* os) {
  *os << s.name;
}

class StallingSolves : public ::testing::TestWithParam<StallingSolve> {};

// Each behaviour starts at sweep kStart, after a solve that converged until
// then: the old rule counted from the largest change, so that a change that
// grows never started its count and a low reached late delayed it for twice
// the sweeps it took to reach.
TEST_P(StallingSolves, StallWithinTheBound) {
  const int stall = FirstStall(kStart + 4 * StallWatch::kNoticeSweeps, GetParam().sweepAt);
  EXPECT_GT(stall, kStart);
  EXPECT_LE(stall, kStart + StallWatch::kNoticeSweeps);
}

INSTANTIATE_TEST_SUITE_P(
    Drifts, StallingSolves,
    ::testing::Values(
        StallingSolve{"SlowGrowth",
                      ConvergesUntil(kStart, [](int k) { return kAtStart * (1.0 + 2e-5 * k); })},
        StallingSolve{"FallingByAMillionthASweep",
                      ConvergesUntil(kStart, [](int k) { return -kAtStart * std::pow(1.0 - 1e-6, k); })},
        StallingSolve{"NoisyPlateau",
                      ConvergesUntil(kStart, [](int k) { return kAtStart * (1.0 + 0.3 * Noise(k)); })},
        StallingSolve{
            "PlateauAfterAJump",
            ConvergesUntil(kStart, [](int k) { return 40.0 * kAtStart * (1.0 + 0.01 * Noise(k)); })},
        // A plateau from the first sweep on, as the wide shallow retreat
        // panels' solves at the model's factor sat at 0.002 to 0.003 m.
        StallingSolve{"PlateauFromTheStart",
                      [](int k) {
                        return Sweep{0.0025 * (1.0 + 0.2 * Noise(k)), 7 + k % 5, 9};
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StallWatch, ConvergingSolvesNeverStall) {
  // A slow geometric decay, one with a rise in the middle (a yield front
  // passing), one whose largest change wanders between elements, and one that
  // falls by 0.05 % a sweep after a jump to forty times its size.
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
  EXPECT_EQ(FirstStall(60000, ConvergesUntil(kStart,
                                             [](int k) {
                                               return 40.0 * kAtStart * std::pow(0.9995, k) *
                                                      (1.0 + 0.2 * Noise(k));
                                             })),
            0);
  // A solve whose changes grow for its first sweeps (a new step's yield spreading) before they fall.
  EXPECT_EQ(FirstStall(100000,
                       [](int k) {
                         if (k <= 500) return Sweep{1e-6 * std::pow(1.02, k), 2, 2};
                         return Sweep{1e-6 * std::pow(1.02, 500) * std::pow(0.9995, k - 500), 2, 2};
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

}  // namespace
}  // namespace nemba
