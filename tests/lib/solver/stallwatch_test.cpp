// Stall rules of a seam solve: a repeating cycle, and a largest change that
// neither reaches new lows by a set factor over a count of sweeps nor falls
// steadily, are stalls noticed within a bounded count of sweeps; a converging
// solve, however slowly it falls, is not.
#include "lib/solver/stallwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace nemba {
namespace {

struct Sweep {
  double change;
  int i, j;
};

using SweepSequence = std::function<Sweep(int)>;

// The seam solve's tolerance (ft) and sweep limit.
constexpr double kSeamTolerance = 1e-5;
constexpr int kSeamSweepLimit = 2000000;

// The first sweep at which the watch reports a stall, or 0 within nSweeps.
int FirstStall(int nSweeps, const SweepSequence& sweepAt, double tolerance = kSeamTolerance,
               int sweepLimit = kSeamSweepLimit) {
  StallWatch watch(tolerance, sweepLimit);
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

// A stationary random walk of the logarithm of a change: normal, with a
// spread (standard deviation) `spread` and swings that last `correlation`
// sweeps (an autoregression whose correlation falls to 1/e over them),
// the same for one seed on every machine.
class Wander {
public:
  Wander(double spread, int correlation, std::uint64_t seed)
      : keep_(std::exp(-1.0 / correlation)), spread_(spread), random_(seed) {
    z_ = spread_ * Normal();
  }
  double Next() {
    z_ = keep_ * z_ + spread_ * std::sqrt(1.0 - keep_ * keep_) * Normal();
    return z_;
  }

private:
  // Box and Muller's normal from two uniforms of the engine, whose output
  // the standard fixes (the standard's distributions it does not).
  double Normal() {
    const double u1 = (static_cast<double>(random_() >> 11) + 1.0) * 0x1.0p-53;
    const double u2 = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
  }
  double keep_, spread_, z_ = 0.0;
  std::mt19937_64 random_;
};

// The largest changes of a wandering solve, 0.5 e^z, up front for nSweeps.
std::vector<double> WanderingChanges(double spread, int correlation, std::uint64_t seed, int nSweeps) {
  Wander wander(spread, correlation, seed);
  std::vector<double> changes(static_cast<std::size_t>(nSweeps) + 1);
  for (double& change : changes) change = 0.5 * std::exp(wander.Next());
  return changes;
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

// Each behaviour starts at sweep kStart, after a solve that converged until then.
TEST_P(StallingSolves, StallWithinTheBound) {
  const int stall = FirstStall(kStart + 4 * StallWatch::kNoticeSweeps, GetParam().sweepAt);
  EXPECT_GT(stall, kStart);
  EXPECT_LE(stall, kStart + StallWatch::kNoticeSweeps);
}

// A saw-tooth of `period` sweeps: the change falls (or rises) over a period
// by a factor of 20, then jumps back.
double SawTooth(int k, int period, bool falling) {
  const double phase = static_cast<double>(k % period) / period;
  return kAtStart * std::exp((falling ? -3.0 : 3.0) * phase);
}

INSTANTIATE_TEST_SUITE_P(
    Drifts, StallingSolves,
    ::testing::Values(
        StallingSolve{"SlowGrowth",
                      ConvergesUntil(kStart, [](int k) { return kAtStart * (1.0 + 2e-5 * k); })},
        // Too slow to meet the tolerance within the sweep limit.
        StallingSolve{"FallingByAMillionthASweep",
                      ConvergesUntil(kStart, [](int k) { return -kAtStart * std::pow(1.0 - 1e-6, k); })},
        StallingSolve{"NoisyPlateau",
                      ConvergesUntil(kStart, [](int k) { return kAtStart * (1.0 + 0.3 * Noise(k)); })},
        StallingSolve{
            "PlateauAfterAJump",
            ConvergesUntil(kStart, [](int k) { return 40.0 * kAtStart * (1.0 + 0.01 * Noise(k)); })},
        // One element swinging between two states at a size that still
        // creeps, so that no two turns repeat to ten digits: the stiff gob
        // corner of a wide panel at its least crosscut spacing.
        StallingSolve{"SwingThatCreepsAfterAJump", ConvergesUntil(kStart,
                                                                  [](int k) {
                                                                    return (k % 2 ? 1.0 : -0.9) * 0.044 *
                                                                           (1.0 - std::exp(-k / 3000.0));
                                                                  })},
        StallingSolve{"FallingSawTooth6000",
                      ConvergesUntil(kStart, [](int k) { return SawTooth(k, 6000, true); })},
        StallingSolve{"RisingSawTooth10000",
                      ConvergesUntil(kStart, [](int k) { return SawTooth(k, 10000, false); })},
        // A plateau from the first sweep on, as the wide shallow retreat
        // panels' solves at the model's factor sat at 0.002 to 0.003 m.
        StallingSolve{"PlateauFromTheStart",
                      [](int k) {
                        return Sweep{0.0025 * (1.0 + 0.2 * Noise(k)), 7 + k % 5, 9};
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A change that wanders without a trend (the over-relaxed sweeps of a stiff
// gob that never find its balance) from the first sweep on, or after a solve
// that converged: noticed within 30,000 sweeps of the wander's start, over
// spreads of its logarithm up to 1.5 (a band of a hundredfold) and swings up
// to 500 sweeps long, for every seed.
TEST(StallWatch, AWanderIsNoticedWithinThirtyThousandSweepsOfItsStart) {
  constexpr int kWanderNoticeSweeps = 30000;
  for (const double spread : {0.3, 0.8, 1.5}) {
    for (const int correlation : {100, 300, 500}) {
      for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const std::vector<double> changes =
            WanderingChanges(spread, correlation, seed, kStart + 2 * kWanderNoticeSweeps);
        const int fromStart = FirstStall(2 * kWanderNoticeSweeps, [&](int k) {
          return Sweep{changes[static_cast<std::size_t>(k)], k % 17, k % 5};
        });
        const int afterConverging = FirstStall(kStart + 2 * kWanderNoticeSweeps, [&](int k) {
          if (k <= kStart) return Sweep{0.02 * std::pow(0.999, k), 40, 17};
          return Sweep{kAtStart * changes[static_cast<std::size_t>(k - kStart)], k % 17, k % 5};
        });
        SCOPED_TRACE("spread " + std::to_string(spread) + ", correlation " + std::to_string(correlation) +
                     ", seed " + std::to_string(seed));
        EXPECT_GT(fromStart, 0);
        EXPECT_LE(fromStart, kWanderNoticeSweeps);
        EXPECT_GT(afterConverging, kStart);
        EXPECT_LE(afterConverging, kStart + kWanderNoticeSweeps);
      }
    }
  }
}

TEST(StallWatch, ConvergingSolvesNeverStall) {
  // A slow geometric decay (1.5e-4 a sweep), one with a rise in the middle
  // (a yield front passing), one whose largest change alternates in sign
  // between elements, and one that falls by 0.05 % a sweep after a jump to
  // forty times its size.
  EXPECT_EQ(FirstStall(200000, [](int k) { return Sweep{1e-2 * std::pow(1.0 - 1.5e-4, k), 5, 7}; }), 0);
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

struct SteadyFall {
  const char* name;
  double fallPerSweep;               // of the change's logarithm
  std::function<double(int)> noise;  // a factor on the change at each sweep
};

void PrintTo(const SteadyFall& s, std::ostream* os) {
  *os << s.name;
}

class SteadyFalls : public ::testing::TestWithParam<SteadyFall> {};

// A solve that falls by the same ratio every sweep, however slowly, as a deep
// development panel on one-foot strips falls by 8e-5 a sweep, with or
// without a small noise on top: it meets the tolerance within the sweep
// limit, and runs to its own stop.
TEST_P(SteadyFalls, NeverStall) {
  const SteadyFall& fall = GetParam();
  EXPECT_EQ(FirstStall(200000,
                       [&](int k) {
                         return Sweep{1e-2 * std::exp(-fall.fallPerSweep * k) * fall.noise(k), 10 + k % 3, 4};
                       }),
            0);
}

// A log-normal noise of spread 0.1 whose swings last 50 sweeps.
std::function<double(int)> WanderingNoise(std::uint64_t seed) {
  const auto changes = std::make_shared<std::vector<double>>(WanderingChanges(0.1, 50, seed, 200000));
  return [changes](int k) { return 2.0 * (*changes)[static_cast<std::size_t>(k)]; };
}

const auto kNoNoise = [](int) { return 1.0; };
const auto kSwingingNoise = [](int k) { return 1.0 + 0.3 * Noise(k); };

INSTANTIATE_TEST_SUITE_P(AtRatesTheToleranceNeeds, SteadyFalls,
                         ::testing::Values(SteadyFall{"TwentyMillionths", 2e-5, kNoNoise},
                                           SteadyFall{"FiftyMillionths", 5e-5, kNoNoise},
                                           SteadyFall{"EightyMillionths", 8e-5, kNoNoise},
                                           SteadyFall{"TwentyMillionthsSwinging", 2e-5, kSwingingNoise},
                                           SteadyFall{"FiftyMillionthsSwinging", 5e-5, kSwingingNoise},
                                           SteadyFall{"EightyMillionthsSwinging", 8e-5, kSwingingNoise},
                                           SteadyFall{"TwentyMillionthsWandering", 2e-5, WanderingNoise(1)},
                                           SteadyFall{"FiftyMillionthsWandering", 5e-5, WanderingNoise(2)},
                                           SteadyFall{"EightyMillionthsWandering", 8e-5, WanderingNoise(3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StallWatch, AFastFallThatTurnsIntoASlowSteadyOneNeverStalls) {
  // The fast parts of a new step settle within a few thousand sweeps; the
  // slowest part is left, falling by 8e-5 a sweep.
  EXPECT_EQ(FirstStall(200000,
                       [](int k) {
                         return Sweep{1e-2 * std::exp(-1e-3 * k) + 3e-4 * std::exp(-8e-5 * k), 7, 7};
                       }),
            0);
}

TEST(StallWatch, ASteadyFallTooSlowForTheSweepsLeftStalls) {
  // By 2e-5 a sweep from 1e-3: the seam solve's 2,000,000 sweeps reach its
  // tolerance; the calibration's 100,000 do not reach a tolerance of 1e-8.
  const SweepSequence fall = [](int k) { return Sweep{1e-3 * std::exp(-2e-5 * k), 3, 1}; };
  EXPECT_EQ(FirstStall(200000, fall), 0);
  const int stall = FirstStall(100000, fall, 1e-8, 100000);
  EXPECT_GT(stall, 0);
  EXPECT_LE(stall, StallWatch::kNoticeSweeps);
}

TEST(StallWatch, AConvergingTrendUnderAWanderNeverStalls) {
  // The slowest seam solve seen to converge at the model's factor fell by
  // 3e-4 a sweep; here the same trend wanders over a band of e^(+-1).
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const std::vector<double> changes = WanderingChanges(1.0, 300, seed, 80000);
    EXPECT_EQ(FirstStall(80000,
                         [&](int k) {
                           return Sweep{changes[static_cast<std::size_t>(k)] * std::exp(-3e-4 * k), k % 7, 1};
                         }),
              0)
        << "seed " << seed;
  }
}

TEST(StallWatch, TheLowestBlockIsTheOneWithTheSmallestLargestChange) {
  // Falling until sweep 2,500, then swinging a hundred times larger: the
  // blocks ending at sweeps 1,000 and 2,000 are the lowest so far, no later one is.
  StallWatch watch(kSeamTolerance, kSeamSweepLimit);
  std::vector<int> lowest;
  for (int k = 1; k <= 8000; ++k) {
    const double change = k <= 2500 ? std::pow(0.999, k) : (k % 2 ? 10.0 : -10.0) * std::pow(0.999, 2500);
    watch.Stalled(k, change, 1, 1);
    if (watch.LowestBlockEnded()) lowest.push_back(k);
  }
  EXPECT_EQ(lowest, (std::vector<int>{1000, 2000}));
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
