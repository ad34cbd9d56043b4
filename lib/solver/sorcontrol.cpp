// Convergence control of the seam SOR.
#include "lib/solver/sorcontrol.h"

#include <cmath>

namespace nemba {

SorControl::State SorControl::Check(int sweep, double maxChange, bool allFinite) {
  lastSweep_ = sweep;
  lastChange_ = maxChange;
  // A NaN change never compares greater than the tolerance, so without this
  // test a diverged solve would pass for converged.
  if (!allFinite || !std::isfinite(maxChange)) return State::kDiverged;
  if (stop_ == Stop::kOnRemaining) remaining_.Add(maxChange);
  if (sweep >= maxIterations_) return State::kIterationLimit;
  const double left = stop_ == Stop::kOnChange ? std::fabs(maxChange) : remaining_.Remaining();
  return left > tolerance_ ? State::kIterate : State::kSuccess;
}

}  // namespace nemba
