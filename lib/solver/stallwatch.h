// Notices a seam solve that will never meet its tolerance, long before the
// sweep limit: one that repeats a short cycle of sweeps, or one whose largest
// change does not fall by a set share over a set count of sweeps.
//
// A stiff material law (the strain-hardening gob far up its curve) can make
// an element's over-relaxed update overshoot every sweep: the element then
// flips between two states and its neighbours with it, and the largest change
// of each sweep repeats to ten digits. Slower swings repeat nothing but make
// no progress either: their largest change wanders on a plateau, grows, or
// falls so slowly that the sweep limit comes first. A solve that converges
// has its largest change fall by a share again and again, so neither rule
// meets it; a rise (a yield front passing) only pauses the count, and what
// the change did before the sweeps compared counts for nothing.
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

  // A solve makes progress when the mean logarithm of its largest change's
  // size over its last kProgressSweeps sweeps is at least kProgressShare
  // below (the geometric mean that share smaller than) that over the
  // kProgressSweeps sweeps before, judged after every kBlockSweeps sweeps:
  // a change that falls steadily by more than 5.1e-6 of itself a sweep does,
  // a drift that falls by a millionth a sweep (2.3 million sweeps to a tenth,
  // past the model's limit) does not, and neither a single sweep nor the
  // noise of a wandering change moves such means much.
  static constexpr int kBlockSweeps = 1000;
  static constexpr int kProgressSweeps = 5 * kBlockSweeps;
  static constexpr double kProgressShare = 0.025;
  // A solve has stalled when it has made no progress over its last
  // kStallSweeps sweeps (none in its first 2 kProgressSweeps can): longer
  // than a change that falls steadily after a rise takes to show progress
  // again, 2 kProgressSweeps and a block after the rise.
  static constexpr int kStallSweeps = 15000;
  // A solve whose change stops falling by the share (grows, wanders, or falls
  // more slowly) is noticed within this many sweeps, as long as its means
  // still compare the new behaviour with the old.
  static constexpr int kNoticeSweeps = kStallSweeps + 2 * kProgressSweeps;

  // Takes sweep number `sweep` (from 1 on, one after the other), its signed
  // largest change and where it was; true when the solve has stalled.
  bool Stalled(int sweep, double maxChange, int i, int j);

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
  static constexpr int kBlocksCompared = 2 * kProgressSweeps / kBlockSweeps;
  double logSum_ = 0.0;  // of the block being filled
  // The last complete blocks' sums of logarithms, by block number modulo the size.
  std::array<double, kBlocksCompared> blockSums_{};
  int lastProgress_ = 0;  // the sweep at which progress was last judged, 0 for none
};

}  // namespace nemba
