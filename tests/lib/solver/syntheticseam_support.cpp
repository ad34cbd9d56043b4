// Synthetic seam models for the kernel tests and the solver benchmark.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/lib/solver/syntheticseam.h"

namespace nemba::test {
namespace {

// An element is an entry or crosscut when its offset from the panel corner lies in the first 4 of
// each 16 in i or the first 4 of each 20 in j, e.g. i - i0 = 17 gives 1.
bool IsEntry(int i, int j, int i0, int j0) {
  return (i - i0) % 16 < 4 || (j - j0) % 20 < 4;
}

}  // namespace

SyntheticModel MakeSyntheticModel(int nx, int ny, bool withGob) {
  SyntheticModel m;
  m.materials[0] = {kLinearElasticCoal, 3.0e5, 0.0, 0, 0, 0};
  m.materials[1] = {kElasticPlasticCoal, 1548.0, 0.00516, 0.0, 0.33, 0};
  m.materials[2] = {kStrainSofteningCoal, 1000.0, 0.004, 200.0, 0.01, 0.33};
  m.materials[3] = {kStrainHardeningGob, 100.0, 3.0e5, 4000.0, 1.0, 0.25};

  const double t = 4800.0, nu = 0.25;
  m.settings.elementWidth = 60.0;
  m.settings.seamThickness = 72.0;
  m.settings.rockModulus = 3.0e6;
  // sqrt(t * t / (12 (1 - nu * nu))) with t = 4800 and nu = 0.25 is 4800 / sqrt(11.25), about
  // 1431.
  m.settings.lamination = static_cast<float>(std::sqrt(t * t / (12.0 * (1.0 - nu * nu))));
  m.settings.omega = 1.65;
  m.settings.tolerance = 1.0e-5;
  m.settings.maxIterations = 2000000;

  m.seam = MakeReferenceSeam(nx, ny);
  // The panel is the middle half each way, e.g. i and j from 16 to 47 for 64 by 64; with gob, its
  // rows from ny / 2 (32) on are gob.
  const int i0 = nx / 4, i1 = 3 * nx / 4, j0 = ny / 4, j1 = 3 * ny / 4, jGob = ny / 2;
  auto open = [&](int i, int j) {
    const bool inPanel = i >= i0 && i < i1 && j >= j0 && j < j1;
    return inPanel && !(withGob && j >= jGob) && IsEntry(i, j, i0, j0);
  };
  for (int i = 1; i <= nx; ++i) {
    for (int j = 1; j <= ny; ++j) {
      m.seam.ob[i][j] = 880.0;
      const bool inPanel = i >= i0 && i < i1 && j >= j0 && j < j1;
      char code = 'A';
      if (inPanel && withGob && j >= jGob) {
        code = 'D';
      } else if (open(i, j)) {
        code = '1';
      } else {
        // The Chebyshev distance to the nearest open element within two steps, 3 if none: 1 makes
        // rib coal 'B', 2 the second ring 'C'.
        int distance = 3;
        for (int di = -2; di <= 2; ++di)
          for (int dj = -2; dj <= 2; ++dj)
            if (open(i + di, j + dj)) distance = std::min(distance, std::max(std::abs(di), std::abs(dj)));
        code = distance == 1 ? 'B' : distance == 2 ? 'C' : 'A';
      }
      m.seam.code[i][j] = code;
    }
  }
  return m;
}

}  // namespace nemba::test
