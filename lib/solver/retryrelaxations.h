// The over-relaxation factors a solve that swings without end or blows up at
// the model's own factor is solved again with, from its own start, in turn
// (only those below the factor that failed): the gob calibration's solves and
// the seam solves of a step alike.
#pragma once

#include <array>

namespace nemba {

inline constexpr std::array<double, 3> kRetryRelaxations = {1.0, 0.5, 0.25};

}  // namespace nemba
