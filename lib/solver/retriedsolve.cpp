// The methods a failed seam or calibration solve is retried with.
#include "lib/solver/retriedsolve.h"

namespace nemba {

std::vector<SolveMethod> SeamRetryMethods(double modelRelaxation) {
  return {{modelRelaxation, true}, {1.0, true}, {0.5, true}};
}

RetriedSolve CalibrationRetries(double modelRelaxation) {
  std::vector<SolveMethod> retries;
  for (double relaxation : {1.0, 0.5, 0.25})
    if (relaxation < modelRelaxation) retries.push_back({relaxation, false});
  return RetriedSolve({modelRelaxation, false}, retries);
}

}  // namespace nemba
