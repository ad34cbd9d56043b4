// Convergence control of the seam SOR: iteration limit, tolerance, and a
// non-finite displacement counted as failure.
#pragma once

namespace nemba {

class SorControl {
public:
  enum class State {
    kIterate,         // run another sweep
    kSuccess,         // the largest change is within the tolerance
    kIterationLimit,  // the sweep limit was reached (also when that sweep met the tolerance)
    kDiverged,        // a displacement became infinite or NaN
    kStalled,         // the sweeps repeat a cycle or make no progress (StallWatch)
  };

  // maxIterations: sweep limit N (below 1: no sweep runs); tolerance: the
  // largest change, in the model's length unit, at which the solve stops.
  SorControl(int maxIterations, double tolerance) : maxIterations_(maxIterations), tolerance_(tolerance) {}

  // Decides after sweep number `sweep` whose signed largest change was
  // maxChange; allFinite is false when any new displacement was not finite.
  State Check(int sweep, double maxChange, bool allFinite);

  bool RunsAnySweep() const { return maxIterations_ >= 1; }
  int MaxIterations() const { return maxIterations_; }
  double Tolerance() const { return tolerance_; }
  int LastSweep() const { return lastSweep_; }
  double LastChange() const { return lastChange_; }

private:
  int maxIterations_;
  double tolerance_;
  int lastSweep_ = 0;
  double lastChange_ = 0.0;
};

}  // namespace nemba
