// Plain transcription of the seam sweep (the yardstick of the fast kernel).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "lib/solver/elementcode.h"
#include "tests/lib/solver/referencesor.h"

namespace nemba::test {
namespace {

// Recomputes the stress of every interior element from its strain u/h; ghost cells are never
// touched. Open elements keep 90% of their previous stress and add a tenth of (e - 1) *
// rockModulus once strain passes 1, and drop to zero at or below it. Every other code goes through
// its material law.
void CalcElementStress(ReferenceSeam& s, const MaterialTable& materials, double h, double rockModulus) {
  for (int i = 1; i <= s.nx; ++i) {
    for (int j = 1; j <= s.ny; ++j) {
      const double e = s.u[i][j] / h;
      const int code = ElementCodeIndex(s.code[i][j]);
      if (code == kOpenElementCode) {
        // Example: e = 1.5, previous stress 0 and rockModulus 3e6 give 0.1 * 0.5 * 3e6 = 150000;
        // the next call at the same strain gives 0.9 * 150000 + 150000 = 285000.
        s.sigma[i][j] = e <= 1.0 ? 0.0 : 0.9 * s.sigma[i][j] + 0.1 * (e - 1.0) * rockModulus;
      } else {
        s.sigma[i][j] = MaterialStress(materials[code], e);
      }
    }
  }
}

// How steeply an element's next stress rises with its strain, for the update
// scaled by stiffness: the law's tangent, 0 where it softens or is flat.
double Slope(const MaterialTable& materials, int code, double e, double rockModulus) {
  // Open elements mirror the stress pass above, rising at 0.1 * rockModulus only past strain 1.
  if (code == kOpenElementCode) return e > 1.0 ? 0.1 * rockModulus : 0.0;
  const MaterialLaw& m = materials[code];
  switch (m.type) {
    case kLinearElasticCoal:
      return m.p1;
    case kStrainSofteningCoal:
      // Softening coal rises at p1/p2 up to strain p2 and is flat after it.
      return e < m.p2 ? m.p1 / m.p2 : 0.0;
    case kElasticPlasticCoal:
      // Past p2 the slope is p3, clamped so a negative p3 never makes the stiffness drop below 1.
      return e < m.p2 ? m.p1 / m.p2 : std::max(m.p3, 0.0);
    case kBilinearHardeningGob:
      // The bilinear gob law compares and scales strain by p4 first, so its slope is divided by p4
      // once more.
      return (e / m.p4 < m.p2 ? m.p1 / m.p2 : std::max(m.p3, 0.0)) / m.p4;
    case kStrainHardeningGob:
      return m.p1 / m.p4 * std::exp((m.p2 - m.p1) / m.p3 * e / m.p4);
    default:
      return m.p1 / m.p3;
  }
}

// A side whose flag is 1 copies its nearest interior line into the ghost line; any other flag
// leaves that ghost line as it was. The order fixes the corners: with all four flags set,
// u[0][ny+1] first takes u[0][ny] from the north pass, then u[1][ny+1], which now holds u[1][ny],
// from the west pass.
void ApplyBoundary(ReferenceSeam& s, const BoundaryFlags& f) {
  if (f.north == 1)
    for (int i = 0; i <= s.nx + 1; ++i) s.u[i][s.ny + 1] = s.u[i][s.ny];
  if (f.east == 1)
    for (int j = 0; j <= s.ny + 1; ++j) s.u[s.nx + 1][j] = s.u[s.nx][j];
  if (f.south == 1)
    for (int i = 0; i <= s.nx + 1; ++i) s.u[i][0] = s.u[i][1];
  if (f.west == 1)
    for (int j = 0; j <= s.ny + 1; ++j) s.u[0][j] = s.u[1][j];
}

}  // namespace

ReferenceSeam MakeReferenceSeam(int nx, int ny) {
  ReferenceSeam s;
  s.nx = nx;
  s.ny = ny;
  const Grid zero(nx + 2, std::vector<double>(ny + 2, 0.0));
  // All six value grids carry the ghost ring, (nx+2) x (ny+2), and start at zero.
  s.u = s.sigma = s.ob = s.surf = s.ms1 = s.ms2 = zero;
  s.code.assign(nx + 2, std::vector<char>(ny + 2, '1'));
  return s;
}

// Each sweep first rebuilds the stresses from the displacements at the sweep's start and refreshes
// the ghosts. It then updates in place, i outer and j inner, so the i-1 and j-1 neighbours already
// hold this sweep's values. The bitwise comparison against the fast kernel depends on this exact
// order.
ReferenceResult ReferenceSolveSeamSOR(ReferenceSeam& s, const SorSettings& st,
                                      const MaterialTable& materials) {
  ReferenceResult result;
  const double omega = st.omega;
  // K equals omega * reaction, but it is formed in its own order of operations, so the two updates
  // round differently.
  const double K =
      (2.0 / (st.lamination * st.rockModulus)) * (st.elementWidth * st.elementWidth) * omega / 4.0;
  const double reaction =
      (2.0 / (st.lamination * st.rockModulus)) * (st.elementWidth * st.elementWidth) / 4.0;
  int locI = 0, locJ = 0;
  // With a limit below 1 no sweep runs: sweeps stays 0 and only the final stress pass changes the
  // seam.
  if (st.maxIterations >= 1) {
    int k = 0;
    double dMax = 0.0;
    do {
      ++k;
      // dMax keeps the signed change of largest magnitude. locI and locJ live outside the loop and
      // keep the previous sweep's location when no change in this sweep beats zero.
      dMax = 0.0;
      bool finite = true;
      CalcElementStress(s, materials, st.seamThickness, st.rockModulus);
      ApplyBoundary(s, st.boundary);
      for (int i = 1; i <= s.nx; ++i) {
        for (int j = 1; j <= s.ny; ++j) {
          const double old = s.u[i][j];
          const double neighbours = s.u[i - 1][j] + s.u[i + 1][j] + s.u[i][j - 1] + s.u[i][j + 1];
          const double load = s.sigma[i][j] - s.ob[i][j] - s.surf[i][j] - s.ms1[i][j] - s.ms2[i][j];
          double fresh;
          if (st.update == SweepUpdate::kModel) {
            // Plain SOR: with omega = 1 the new value is the mean of the four neighbours less K *
            // load.
            fresh = (omega / 4.0) * neighbours + (1.0 - omega) * old - K * load;
          } else {
            // The element still holds its value of the sweep's start.
            const double e = old / st.seamThickness;
            const double stiffness =
                1.0 + reaction / st.seamThickness *
                          Slope(materials, ElementCodeIndex(s.code[i][j]), e, st.rockModulus);
            // With a slope of 0 the stiffness is 1, and this is algebraically the model update; a
            // positive slope shrinks the step where the element's stress rises with its strain.
            fresh = old + omega * (0.25 * neighbours - old - reaction * load) / stiffness;
          }
          s.u[i][j] = fresh;
          const double d = fresh - old;
          // The strict comparison keeps the first element in sweep order on a tie.
          if (std::fabs(d) > std::fabs(dMax)) {
            dMax = d;
            locI = i;
            locJ = j;
          }
          finite = finite && std::isfinite(fresh);
        }
      }
      // Every 100th sweep logs the signed largest change and where it occurred, before any
      // divergence or limit break, so the last sweep is still reported.
      if (k % 100 == 0) {
        char line[160];
        std::snprintf(line, sizeof line, "iteration number = %i, maximum displacement = %13.9lg\n", k, dMax);
        result.progressLines.push_back(line);
        std::snprintf(line, sizeof line, "X grid location = %i, Y grid location = %i\n\n", locI, locJ);
        result.progressLines.push_back(line);
      }
      if (!finite) {
        result.diverged = true;
        break;
      }
      // The limit is tested after divergence and before the tolerance. A final sweep that also met
      // the tolerance is still reported as limitReached.
      if (k == st.maxIterations) {
        result.limitReached = true;
        break;
      }
    } while (k + 1 <= st.maxIterations && std::fabs(dMax) > st.tolerance);
    result.sweeps = k;
  }
  // The final pass makes sigma match the last displacements, which CountDifferingBits compares.
  CalcElementStress(s, materials, st.seamThickness, st.rockModulus);
  return result;
}

// Copies u, sigma, overburden and codes over the whole grid, ghosts included; surf, ms1 and ms2
// are not carried across.
SeamState ToSeamState(const ReferenceSeam& s) {
  SeamState fast(s.nx, s.ny);
  for (int i = 0; i <= s.nx + 1; ++i) {
    for (int j = 0; j <= s.ny + 1; ++j) {
      fast.U(i, j) = s.u[i][j];
      fast.Sigma(i, j) = s.sigma[i][j];
      fast.Overburden(i, j) = s.ob[i][j];
      fast.Code(i, j) = static_cast<std::uint8_t>(ElementCodeIndex(s.code[i][j]));
    }
  }
  return fast;
}

// Counts values, not bits: each grid value whose bytes differ counts once. Because memcmp is used,
// 0.0 against -0.0, or NaNs with different payloads, count as differences.
long CountDifferingBits(const ReferenceSeam& reference, const SeamState& fast, Compared compared) {
  long nDiffering = 0;
  for (int i = 0; i <= reference.nx + 1; ++i) {
    for (int j = 0; j <= reference.ny + 1; ++j) {
      // Stress is compared only inside the ghost ring, and only in the mode that asks for it.
      const bool stressCompared = i >= 1 && i <= reference.nx && j >= 1 && j <= reference.ny &&
                                  compared == Compared::kConvergenceAndStress;
      if (std::memcmp(&reference.u[i][j], &fast.u[fast.Index(i, j)], sizeof(double)) != 0) ++nDiffering;
      if (stressCompared &&
          std::memcmp(&reference.sigma[i][j], &fast.sigma[fast.Index(i, j)], sizeof(double)) != 0)
        ++nDiffering;
    }
  }
  return nDiffering;
}

}  // namespace nemba::test
