// Notices a seam solve that will never meet its tolerance, long before the
// sweep limit: one that repeats a short cycle of sweeps, or one whose largest
// change no longer reaches new lows.
//
// A stiff material law (the strain-hardening gob far up its curve) can make
// an element's over-relaxed update overshoot every sweep: the element then
// flips between two states and its neighbours with it, and the largest change
// of each sweep repeats to ten digits. Slower swings repeat nothing but make
// no progress either: their largest change wanders over a band, grows, drifts
// on a plateau, or falls so slowly that the sweep limit comes first. A solve
// that converges reaches a new low again and again, so neither rule meets it;
// a rise (a yield front passing) counts for nothing as long as the solve
// goes on below the lowest level it had reached before.
#pragma once

#include <array>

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

  // The level of a solve: the mean logarithm of its largest change's size
  // over its last kLevelSweeps sweeps, judged after every kBlockSweeps
  // sweeps. Its best level is the lowest it has had. A solve makes progress
  // while its best level falls by at least kProgressPerSweep a sweep
  // (e^-1.5, about a quarter, over kStallSweeps); over kStallSweeps without,
  // it has stalled. Solves that converge fall faster: of 495 seam solves of
  // 55 generated panels the slowest (a deep development panel) fell by
  // 1.9e-4 a sweep, and none ran the 20,000 sweeps before the first
  // judgement. One slower would need over 100,000 sweeps to fall by five
  // decades, and is better solved again. Judged against the lowest level,
  // over means of thousands of sweeps, a change that wanders without a
  // trend (even over a hundredfold, its swings lasting hundreds of sweeps)
  // hardly ever sets such new lows, and a change that rises, or settles into
  // a band, a saw-tooth or a plateau, sets none.
  static constexpr int kBlockSweeps = 1000;
  static constexpr int kLevelSweeps = 5 * kBlockSweeps;
  static constexpr double kProgressPerSweep = 1e-4;
  static constexpr int kStallSweeps = 15 * kBlockSweeps;
  // A solve that stops converging at some sweep is noticed within this many
  // sweeps of it: its level may still fall while the sweeps before are
  // leaving its mean, then kStallSweeps pass without progress.
  static constexpr int kNoticeSweeps = kLevelSweeps + kStallSweeps + kBlockSweeps;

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

  std::array<SweepMark, kLongestPeriod + 1> recent_{};  // the last sweeps, by sweep number modulo the size
  std::array<int, kLongestPeriod + 1>
      nRepeated_{};  // by period: sweeps in a row equal to the one a period back

  static constexpr int kBlocksPerLevel = kLevelSweeps / kBlockSweeps;
  static constexpr int kBlocksPerStall = kStallSweeps / kBlockSweeps;
  double logSum_ = 0.0;       // of the block being filled
  double blockHigh_ = 0.0;    // the largest change's size in the block being filled
  double lowestHigh_ = -1.0;  // the lowest blockHigh_ of a complete block, -1 before the first
  bool lowestBlockEnded_ = false;
  // The last complete blocks' sums of logarithms, by block number modulo the size.
  std::array<double, kBlocksPerLevel> blockSums_{};
  // The best level after each of the last blocks, by block number modulo the size.
  std::array<double, kBlocksPerStall + 1> bestLevels_{};
};

}  // namespace nemba
