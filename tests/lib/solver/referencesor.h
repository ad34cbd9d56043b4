// A plain transcription of the seam sweep, kept as the yardstick of the fast
// kernel: row-per-vector arrays, a separate stress pass and ghost pass per
// sweep, and the five-term load of the update.
#pragma once

#include <string>
#include <vector>

#include "lib/solver/materiallaw.h"
#include "lib/solver/seamsolver.h"
#include "lib/solver/seamstate.h"

namespace nemba::test {

using Grid = std::vector<std::vector<double>>;

struct ReferenceSeam {
  int nx = 0, ny = 0;
  Grid u;                               // [0..nx+1][0..ny+1]
  Grid sigma, ob, surf, ms1, ms2;       // [0..nx+1][0..ny+1], interior used
  std::vector<std::vector<char>> code;  // [0..nx+1][0..ny+1], interior used
};

ReferenceSeam MakeReferenceSeam(int nx, int ny);

struct ReferenceResult {
  int sweeps = 0;
  bool limitReached = false;
  bool diverged = false;
  std::vector<std::string> progressLines;
};

ReferenceResult ReferenceSolveSeamSOR(ReferenceSeam& seam, const SorSettings& settings,
                                      const MaterialTable& materials);

// Copies of one representation into the other.
SeamState ToSeamState(const ReferenceSeam& seam);
// Values of u (ghosts included) and of the interior stress whose bits differ.
// What CountDifferingBits compares: the convergence with its ghost lines,
// and the stresses of the interior unless only the convergence is asked for.
enum class Compared { kConvergenceAndStress, kConvergence };
long CountDifferingBits(const ReferenceSeam& reference, const SeamState& fast,
                        Compared compared = Compared::kConvergenceAndStress);

}  // namespace nemba::test
