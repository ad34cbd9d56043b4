// Notices a seam solve that will never meet its tolerance, long before the
// sweep limit: one that repeats a short cycle of sweeps, or one whose largest
// change neither reaches new lows quickly nor falls steadily.
//
// A stiff material law (the strain-hardening gob far up its curve) can make
// an element's over-relaxed update overshoot every sweep: the element then
// flips between two states and its neighbours with it, and the largest change
// of each sweep repeats to ten digits. Slower swings repeat nothing but make
// no progress either: their largest change wanders over a band, grows, drifts
// on a plateau, or falls so slowly that the sweep limit comes first. A solve
// that converges either reaches a new low again and again, or, once its fast
// parts have settled, falls along a straight line in the logarithm (its
// slowest part decays by the same ratio every sweep), however slowly; neither
// rule meets it. A rise (a yield front passing) counts for nothing as long as
// the solve goes on below the lowest level it had reached before.
#pragma once

#include <array>
#include <cmath>

namespace nemba {

class StallWatch {
public:
  // Two sweeps are alike when their largest changes are at one element and
  // agree to this share: a solve whose change fell no more than that per turn
  // of a cycle would need a hundred million sweeps to fall to a third.
  static constexpr double kAlikeShare = 1e-9;
  // Sweeps over which a cycle must repeat before it counts, per sweep of its period.
  static constexpr int kCycleRepeatsPerPeriodSweep = 100;
  // Periods (in sweeps) a cycle may have.
  static constexpr int kShortestPeriod = 2;
  static constexpr int kLongestPeriod = 8;

  // The progress rule, judged after every kBlockSweeps sweeps once
  // kStallSweeps + kLevelSweeps have run. The level of a solve is the mean
  // logarithm of its largest change's size over its last kLevelSweeps
  // sweeps; its best level is the lowest it has had. A solve makes progress
  // at a judgement when either
  //  - it falls fast: its best level fell by at least kProgressPerSweep a
  //    sweep over the last kStallSweeps (e^-1.5, about a quarter), whatever
  //    the shape of the fall; or
  //  - it falls steadily: the straight line fitted to the mean logarithms of
  //    its last kSteadyBlocks blocks falls, at least as fast as the tolerance
  //    needs within the sweeps left, and by at least kSteadiness standard
  //    errors of its slope.
  // A judgement without progress is a stall. The fast rule lets through a
  // solve whose change jumps and swings on its way down; the steady rule a
  // solve that falls slowly, even by 2e-5 a sweep (a deep development panel
  // on one-foot strips falls by 8e-5 and meets its tolerance in 31,000
  // sweeps), since its slowest part falls by the same ratio every sweep and
  // the block means lie on a line. Judged over means of thousands of sweeps,
  // a change that wanders without a trend (even over a hundredfold, its
  // swings lasting hundreds of sweeps) hardly ever sets new lows by a
  // quarter, nor fits a falling line that its scatter does not swamp; a
  // change that rises, or settles into a band, a saw-tooth or a plateau,
  // does neither.
  static constexpr int kBlockSweeps = 1000;
  static constexpr int kLevelSweeps = 5 * kBlockSweeps;
  static constexpr double kProgressPerSweep = 1e-4;
  static constexpr int kStallSweeps = 15 * kBlockSweeps;
  static constexpr int kSteadyBlocks = 15;
  static constexpr double kSteadiness = 4.0;
  // A solve that stops converging at some sweep is noticed within this many
  // sweeps of it: its level may still fall while the sweeps before are
  // leaving its mean, then kStallSweeps pass without a fast fall (by then
  // the steady rule's blocks lie past that sweep as well).
  static constexpr int kNoticeSweeps = kLevelSweeps + kStallSweeps + kBlockSweeps;

  // tolerance: the size of largest change at which the solve stops (or that
  // what is left to go must reach); sweepLimit: the sweeps it may run.
  StallWatch(double tolerance, int sweepLimit)
      : logTolerance_(std::log(tolerance)), sweepLimit_(sweepLimit) {}

  // Takes sweep number `sweep` (from 1 on, one after the other), its signed
  // largest change and where it was; true when the solve has stalled.
  bool Stalled(int sweep, double maxChange, int i, int j);

  // After Stalled: true when the block of sweeps that sweep ended had the
  // lowest largest change of any complete block so far, so that the state it
  // left is the nearest to the solution the solve has come, as far as the
  // sweeps tell.
  bool LowestBlockEnded() const { return lowestBlockEnded_; }

private:
  struct SweepMark {
    double change = 0.0;
    int i = 0, j = 0;
    bool Alike(const SweepMark& other) const;
  };
  bool Repeats(int sweep, const SweepMark& mark);
  bool NoProgress(int sweep, double maxChange);
  // Whether the block means up to `block` fall steadily from `level` (the level after it) at `sweep`.
  bool FallsSteadily(int block, int sweep, double level) const;

  std::array<SweepMark, kLongestPeriod + 1> recent_{};  // the last sweeps, by sweep number modulo the size
  std::array<int, kLongestPeriod + 1>
      nRepeated_{};  // by period: sweeps in a row equal to the one a period back

  static constexpr int kBlocksPerLevel = kLevelSweeps / kBlockSweeps;
  static constexpr int kBlocksPerStall = kStallSweeps / kBlockSweeps;
  static_assert(kSteadyBlocks >= kBlocksPerLevel && kSteadyBlocks <= kBlocksPerLevel + kBlocksPerStall,
                "the steady rule's blocks are in by the first judgement");
  double logTolerance_;
  int sweepLimit_;
  double logSum_ = 0.0;       // of the block being filled
  double blockHigh_ = 0.0;    // the largest change's size in the block being filled
  double lowestHigh_ = -1.0;  // the lowest blockHigh_ of a complete block, -1 before the first
  bool lowestBlockEnded_ = false;
  // The last complete blocks' sums of logarithms, by block number modulo the size.
  std::array<double, kSteadyBlocks> blockSums_{};
  // The best level after each of the last blocks, by block number modulo the size.
  std::array<double, kBlocksPerStall + 1> bestLevels_{};
};

}  // namespace nemba
