// One way to solve a seam: the over-relaxation factor, and how each element
// is given its new value.
#pragma once

#include "lib/solver/sweepupdate.h"

namespace nemba {

struct SolveMethod {
  double relaxation = 0.0;
  SweepUpdate update = SweepUpdate::kModel;
  bool operator==(const SolveMethod&) const = default;
};

}  // namespace nemba
