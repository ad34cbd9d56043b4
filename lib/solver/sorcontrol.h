// Convergence control of the seam SOR: iteration limit, tolerance, and a
// non-finite displacement counted as failure.
#pragma once

#include "lib/solver/remainingchange.h"

namespace nemba {

class SorControl {
public:
  enum class State {
    kIterate,         // run another sweep
    kSuccess,         // within the tolerance
    kIterationLimit,  // the sweep limit was reached (also when that sweep met the tolerance)
    kDiverged,        // a displacement became infinite or NaN
    kStalled,         // the sweeps repeat a cycle or make no progress (StallWatch)
  };

  // What the tolerance holds.
  enum class Stop {
    kOnChange,     // the largest change of the last sweep: the model's own rule
    kOnRemaining,  // what is left to go (RemainingChange): a solve at another over-relaxation
  };

  // maxIterations: sweep limit N (below 1: no sweep runs); tolerance: in the
  // model's length unit; knownRate: for kOnRemaining, a rate of fall the
  // solve is known to have (RemainingChange), 0 for none.
  SorControl(int maxIterations, double tolerance, Stop stop = Stop::kOnChange, double knownRate = 0.0)
      : maxIterations_(maxIterations), tolerance_(tolerance), stop_(stop), remaining_(knownRate) {}

  // Decides after sweep number `sweep` whose signed largest change was
  // maxChange; allFinite is false when any new displacement was not finite.
  State Check(int sweep, double maxChange, bool allFinite);

  bool RunsAnySweep() const { return maxIterations_ >= 1; }
  int MaxIterations() const { return maxIterations_; }
  double Tolerance() const { return tolerance_; }
  int LastSweep() const { return lastSweep_; }
  double LastChange() const { return lastChange_; }
  // kOnRemaining: the rate of fall the last check judged by (0: none known); kOnChange: 0.
  double Rate() const { return stop_ == Stop::kOnRemaining ? remaining_.Rate() : 0.0; }

private:
  int maxIterations_;
  double tolerance_;
  Stop stop_;
  RemainingChange remaining_;
  int lastSweep_ = 0;
  double lastChange_ = 0.0;
};

// A solve that stalled or diverged: one that another method may still settle.
inline bool Unsettled(SorControl::State state) {
  return state == SorControl::State::kStalled || state == SorControl::State::kDiverged;
}

}  // namespace nemba
