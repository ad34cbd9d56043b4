// One way to solve a seam: the over-relaxation factor, and whether each
// element's step is scaled by its stiffness.
#pragma once

namespace nemba {

struct SolveMethod {
  double relaxation = 0.0;
  // True: SweepUpdate::kScaledByStiffness; false: the model's own update.
  bool scaledByStiffness = false;
  bool operator==(const SolveMethod&) const = default;
};

}  // namespace nemba
