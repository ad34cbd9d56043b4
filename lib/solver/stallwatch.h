// Notices a seam solve that will never meet its tolerance, long before the
// sweep limit: one that repeats a short cycle of sweeps, or one whose largest
// change has stopped getting smaller.
//
// A stiff material law (the strain-hardening gob far up its curve) can make
// an element's over-relaxed update overshoot every sweep: the element then
// flips between two states and its neighbours with it, and the largest change
// of each sweep repeats to ten digits. Slower swings repeat nothing but
// make no progress either. A solve that converges has its largest change fall
// to a new low again and again, so neither rule meets it.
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
  // A solve has stopped making progress when the smallest largest change
  // since its largest is this many sweeps old, and at least twice as old as
  // it took to fall there from the largest.
  static constexpr int kLeastFlatSweeps = 10000;

  // Takes sweep number `sweep` (from 1 on), its signed largest change and
  // where it was; true when the solve has stalled.
  bool Stalled(int sweep, double maxChange, int i, int j);

private:
  struct SweepMark {
    double change = 0.0;
    int i = 0, j = 0;
    bool Alike(const SweepMark& other) const;
  };
  bool Repeats(int sweep, const SweepMark& mark);
  bool Flat(int sweep, double maxChange);

  std::array<SweepMark, kLongestPeriod + 1> recent_{};  // the last sweeps, by sweep number modulo the size
  std::array<int, kLongestPeriod + 1>
      nRepeated_{};  // by period: sweeps in a row equal to the one a period back
  double peak_ = 0.0, least_ = 0.0;
  int peakSweep_ = 0, leastSweep_ = 0;
};

}  // namespace nemba
