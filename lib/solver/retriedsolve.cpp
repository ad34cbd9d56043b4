// The methods a failed seam or calibration solve is retried with.
#include "lib/solver/retriedsolve.h"

namespace nemba {

std::vector<SolveMethod> SeamRetryMethods(double modelRelaxation) {
  constexpr SweepUpdate kScaled = SweepUpdate::kScaledByStiffness;
  return {{modelRelaxation, kScaled}, {1.0, kScaled}, {0.5, kScaled}};
}

RetriedSolve CalibrationRetries(double modelRelaxation) {
  std::vector<SolveMethod> retries;
  for (double relaxation : {1.0, 0.5, 0.25})
    if (relaxation < modelRelaxation) retries.push_back({relaxation, SweepUpdate::kModel});
  return RetriedSolve({modelRelaxation, SweepUpdate::kModel}, retries);
}

}  // namespace nemba
