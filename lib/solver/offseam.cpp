// Off-seam stress and displacement planes: influence kernels, plane sums and their files.
#include "lib/solver/offseam.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "common/numbertext.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/ownedfile.h"

namespace nemba {
namespace {

// Below this many kernel evaluations a second thread costs more than it saves.
constexpr double kMinWorkPerThread = 2.0e6;
constexpr int kMaxInfluenceThreads = 8;

// A positive request is honoured up to the limit. Otherwise the count is the smaller of the cores
// and one thread per 2e6 kernel evaluations, kept between 1 and the row limit. For example, 5e6
// evaluations on 16 cores give 2 threads, 1e6 give 1, and a grid of 0 rows still gets 1.
int ChooseThreads(int requested, int nRows, double work) {
  const int limit = std::max(1, std::min(nRows, kMaxInfluenceThreads));
  if (requested > 0) return std::min(requested, limit);
  const unsigned cores = std::thread::hardware_concurrency();
  // Divided and capped in double before the conversion, so an enormous work count cannot overflow
  // int.
  const int byWork = static_cast<int>(std::min(work / kMinWorkPerThread, double(kMaxInfluenceThreads)));
  return std::clamp(std::min(static_cast<int>(cores == 0 ? 1 : cores), byWork), 1, limit);
}

// Runs work(k, nThreads) for k = 0..nThreads-1, k = 0 on the calling thread.
// A share whose thread cannot be started runs on the calling thread as well:
// the shares own disjoint rows, so who runs them changes no result.
template <typename Work>
void RunOnThreads(int nThreads, const Work& work) {
  std::vector<std::thread> helpers;
  std::vector<int> unstarted;
  for (int k = 1; k < nThreads; ++k) {
    try {
      // The helper holds work by reference; the joins below keep it alive until every helper has
      // finished.
      helpers.emplace_back([&work, k, nThreads] { work(k, nThreads); });
    } catch (const std::system_error&) {
      unstarted.push_back(k);
    }
  }
  // Meanwhile the calling thread does share 0, then any shares whose threads failed to start.
  work(0, nThreads);
  for (int k : unstarted) work(k, nThreads);
  for (std::thread& helper : helpers) helper.join();
}

// The first row p >= low that thread k of n owns (rows p with (p - 1) % n == k).
int FirstOwnedRow(int low, int k, int n) {
  // Adding n before the second % turns C++'s negative remainder into 0..n-1. With low 5, k 0 and n
  // 3: (0 - 4) % 3 = -1, adding 3 gives 2, so row 7, and (7 - 1) % 3 = 0.
  return low + ((k - (low - 1)) % n + n) % n;
}

// The blocks [low..high] of the cut-off box around a source centred at block
// coordinate c (in block widths, 1-based), clamped to 1..count; empty (low > high)
// when the box misses the grid. Clamped in floating point first, so that no
// distance, however large, reaches an integer conversion out of range.
void CutOffBox(double c, double radius, int count, int& low, int& high) {
  // In c's units the centre of block p lies at p, and trunc of c ± (radius + 0.5) gives the outer
  // blocks: c 3.0 and radius 1.2 give lo 1 and hi 4.
  double lo = std::trunc(c - radius - 0.5), hi = std::trunc(c + radius + 0.5);
  // The tests are negated so that a NaN bound also falls to the clamp; a box wholly below 1
  // becomes low 1, high 0.
  if (!(lo >= 1.0)) {
    lo = 1.0;
    if (!(hi >= 1.0)) hi = 0.0;
  }
  // A box wholly beyond count becomes low count + 1, high count, which is again empty.
  if (!(hi <= count)) {
    hi = count;
    if (!(lo <= count)) lo = count + 1.0;
  }
  low = static_cast<int>(lo);
  high = static_cast<int>(hi);
}

// Index 0 is unused so the centres are 1-based like the grids; n 2, origin 10 and width 4 give {0,
// 12, 16}.
std::vector<double> CellCentres(int n, double origin, double width) {
  std::vector<double> centres(static_cast<std::size_t>(n) + 1, 0.0);
  for (int k = 1; k <= n; ++k) centres[k] = origin + (k - 0.5) * width;
  return centres;
}

// Returns 0 for 0, so a zero displacement or a zero change of slope gives zero strain.
double Sign(double x) {
  return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

// Every seam's elements share the model's counts and width; only the origin is per seam.
InfluenceGrid SeamGrid(const CModelDat& m, int s) {
  return {m.nx, m.ny, m.w, m.seamX[s], m.seamY[s]};
}

InfluenceGrid OffSeamGrid(const CModelDat& m) {
  return {m.nOffSeamBlocksX, m.nOffSeamBlocksY, m.offSeamBlockWidth, m.offSeamOriginX, m.offSeamOriginY};
}

// Slopes of d along one direction, then the strains from their change. The
// accessors take (along, across) indices, so one routine serves X and Y.
template <typename D, typename Slope, typename Strain>
void SlopesAndStrainsAlong(int n, int nAcross, D d, Slope slope, Strain strain, double spacing) {
  for (int a = 1; a <= nAcross; ++a) {
    for (int k = 2; k <= n; ++k) slope(k, a) = (d(k, a) - d(k - 1, a)) / spacing;
    // Row 1 has no backward neighbour, so it takes row 2's slope, which the loop above must
    // already have set; a single block gets 0.
    slope(1, a) = n >= 2 ? slope(2, a) : 0.0;
    if (n < 3) {
      for (int k = 1; k <= n; ++k) strain(k, a) = 0.0;
      continue;
    }
    // kappa at k reads slope(k + 1), so every slope must be set before this pass, and k stops at n
    // - 1.
    for (int k = 2; k <= n - 1; ++k) {
      const double kappa = (slope(k + 1, a) - slope(k, a)) / spacing;
      // The sign follows the curvature and is flipped where d is positive.
      strain(k, a) = std::sqrt(0.024 * std::fabs(kappa)) * Sign(kappa) * (-Sign(d(k, a)));
    }
    strain(1, a) = strain(2, a);
    strain(n, a) = strain(n - 1, a);
  }
}

}  // namespace

void AddInterseamStress(const DMatrix& u, const InfluenceGrid& seam, DMatrix& target,
                        const InfluenceGrid& grid, bool mirror, double z, double rockModulus, double lambda,
                        const InfluenceOptions& options) {
  // z is squared here, so C carries no sign of z; z = 0 would divide by zero.
  const double c = rockModulus * seam.width * seam.width / (kEightPi * lambda * z * z);
  const double d = 4.0 * lambda * std::fabs(z);
  // ln of the threshold is negative, so the root is real. With 4 lambda |z| = 100 and ln(eps)
  // about -13.8, the cut-off is about 37.2 length units.
  const double cutOff = std::sqrt(-4.0 * lambda * std::fabs(z) * std::log(kInfluenceThreshold));
  // The cut-off in target blocks: 37.2 on blocks of width 10 is 3.72 blocks.
  const double radius = cutOff / grid.width;
  // The box is separable: its p range depends only on source column i and its q range only on
  // source row j, so each range is computed once per index rather than once per element.
  std::vector<int> pLow(seam.nx + 1), pHigh(seam.nx + 1), qLow(seam.ny + 1), qHigh(seam.ny + 1);
  // The source centre in target block units, shifted by 0.5 so that the centre of target block p
  // lies at p, as CutOffBox expects.
  for (int i = 1; i <= seam.nx; ++i)
    CutOffBox((i - 0.5) * (seam.width / grid.width) + 0.5 + (seam.originX - grid.originX) / grid.width,
              radius, grid.nx, pLow[i], pHigh[i]);
  for (int j = 1; j <= seam.ny; ++j)
    CutOffBox((j - 0.5) * (seam.width / grid.width) + 0.5 + (seam.originY - grid.originY) / grid.width,
              radius, grid.ny, qLow[j], qHigh[j]);
  const std::vector<double> xi = CellCentres(seam.nx, seam.originX, seam.width),
                            yj = CellCentres(seam.ny, seam.originY, seam.width),
                            xp = CellCentres(grid.nx, grid.originX, grid.width),
                            yq = CellCentres(grid.ny, grid.originY, grid.width);
  // Counts the kernel evaluations actually done, which is the sum of the box areas; it only steers
  // the thread count.
  double work = 0;
  for (int i = 1; i <= seam.nx; ++i)
    for (int j = 1; j <= seam.ny; ++j)
      work += std::max(0, pHigh[i] - pLow[i] + 1) * static_cast<double>(std::max(0, qHigh[j] - qLow[j] + 1));
  // Threads split the work by target row p, so no two threads add into the same block.
  RunOnThreads(ChooseThreads(options.nThreads, grid.nx, work), [&](int k, int nThreads) {
    for (int i = 1; i <= seam.nx; ++i) {
      // The first row of thread k inside this source column's box; the thread skips the column if
      // that row lies past the box.
      const int pFirst = FirstOwnedRow(pLow[i], k, nThreads);
      if (pFirst > pHigh[i]) continue;
      for (int j = 1; j <= seam.ny; ++j) {
        if (qLow[j] > qHigh[j]) continue;
        const double source = mirror ? -u(i, j) : u(i, j);
        const double cu = c * source;
        for (int p = pFirst; p <= pHigh[i]; p += nThreads) {
          const double dx = xp[p] - xi[i];
          const double dx2 = dx * dx;
          double* row = &target(p, qLow[j]);
          for (int q = qLow[j]; q <= qHigh[j]; ++q) {
            const double dy = yq[q] - yj[j];
            const double rho = (dx2 + dy * dy) / d;
            // The kernel is -cu directly above the element, crosses 0 at rho = 1 and decays beyond
            // it: rho = 2 gives about 0.135 cu.
            row[q - qLow[j]] += cu * (rho - 1.0) * std::exp(-rho);
          }
        }
      }
    }
  });
}

void AddRemoteDisplacement(const DMatrix& u, const InfluenceGrid& seam, DMatrix& target,
                           const InfluenceGrid& grid, bool mirror, double z, double lambda,
                           const InfluenceOptions& options) {
  // Uses z rather than |z|, so C' takes z's sign and sources on opposite sides of the plane give
  // displacements of opposite sign.
  const double c = seam.width * seam.width / (kEightPi * lambda * z);
  const double d = 4.0 * lambda * std::fabs(z);
  const std::vector<double> xi = CellCentres(seam.nx, seam.originX, seam.width),
                            yj = CellCentres(seam.ny, seam.originY, seam.width),
                            xp = CellCentres(grid.nx, grid.originX, grid.width),
                            yq = CellCentres(grid.ny, grid.originY, grid.width);
  // There is no cut-off here, so every source element meets every target block.
  const double work = static_cast<double>(seam.nx) * seam.ny * grid.nx * grid.ny;
  RunOnThreads(ChooseThreads(options.nThreads, grid.nx, work), [&](int k, int nThreads) {
    for (int i = 1; i <= seam.nx; ++i) {
      for (int j = 1; j <= seam.ny; ++j) {
        const double source = mirror ? -u(i, j) : u(i, j);
        const double cu = c * source;
        // The same ownership as FirstOwnedRow with low 1: thread k starts at row k + 1.
        for (int p = k + 1; p <= grid.nx; p += nThreads) {
          const double dx = xp[p] - xi[i];
          const double dx2 = dx * dx;
          double* row = &target(p, 1);
          for (int q = 1; q <= grid.ny; ++q) {
            const double dy = yq[q] - yj[j];
            row[q - 1] += cu * std::exp(-((dx2 + dy * dy) / d));
          }
        }
      }
      // Only share 0 reports, and it always runs on the calling thread, so the callback never runs
      // concurrently with itself; other shares may still be working on row i.
      if (k == 0 && options.afterSourceRow) options.afterSourceRow(i);
    }
  });
}

void CalcSlopesAndStrains(int gx, int gy, DMatrix& d, DMatrix& xSlope, DMatrix& ySlope, DMatrix& xStrain,
                          DMatrix& yStrain, double b, bool englishUnits) {
  // Slopes and strains are taken in metres whatever the model's length unit.
  const double metresPerInch = 0.0254f;
  // The spacing is converted with the same factor as d, so the slopes stay in metres per metre.
  const double spacing = englishUnits ? b * metresPerInch : b;
  // d is scaled in place for the routine and scaled back by the same factor at the end, so callers
  // see model units again, up to rounding.
  if (englishUnits)
    for (int p = 1; p <= gx; ++p)
      for (int q = 1; q <= gy; ++q) d(p, q) *= metresPerInch;
  SlopesAndStrainsAlong(
      gx, gy, [&](int p, int q) -> double& { return d(p, q); },
      [&](int p, int q) -> double& { return xSlope(p, q); },
      [&](int p, int q) -> double& { return xStrain(p, q); }, spacing);
  // The accessors swap their arguments, so the same routine walks q along the direction and p
  // across it.
  SlopesAndStrainsAlong(
      gy, gx, [&](int q, int p) -> double& { return d(p, q); },
      [&](int q, int p) -> double& { return ySlope(p, q); },
      [&](int q, int p) -> double& { return yStrain(p, q); }, spacing);
  if (englishUnits)
    for (int p = 1; p <= gx; ++p)
      for (int q = 1; q <= gy; ++q) d(p, q) /= metresPerInch;
}

void AllocateOffSeamArrays(CModelDat& m) {
  const int gx = m.nOffSeamBlocksX, gy = m.nOffSeamBlocksY;
  if (gx < 1 || gy < 1) return;
  if (m.offSeamPlanesSelected > 0) {
    // The plane count is capped at kMaxOffSeamPlanes: 6 selected planes give 4.
    const int n = std::min(m.offSeamPlanesSelected, kMaxOffSeamPlanes);
    // All five cubes get the same plane count, so plane k of the displacement lines up with plane
    // k of its slopes and strains.
    for (DCube* cube :
         {&m.offSeamDisplacement, &m.offSeamXSlope, &m.offSeamYSlope, &m.offSeamXStrain, &m.offSeamYStrain})
      *cube = dcubix(n, 1, gx, 1, gy);
  }
  // Stress planes also need nOffSeamBlocks, the same condition that OffSeamGridProblem uses.
  if (m.offSeamStressPlanes > 0 && m.nOffSeamBlocks > 0)
    m.offSeamStress = dcubix(std::min(m.offSeamStressPlanes, kMaxOffSeamPlanes), 1, gx, 1, gy);
}

void FreeOffSeamArrays(CModelDat& m) {
  for (DCube* cube : {&m.offSeamStress, &m.offSeamDisplacement, &m.offSeamXSlope, &m.offSeamYSlope,
                      &m.offSeamXStrain, &m.offSeamYStrain})
    cube->Clear();
}

int CalcOffSeamStresses(CModelDat& m, int step) {
  const InfluenceGrid grid = OffSeamGrid(m);
  // The plane count comes from the cube, so an unallocated cube gives no planes and only the file
  // is written.
  for (int k = 1; k <= m.offSeamStress.size(); ++k) {
    DMatrix& plane = m.offSeamStress[k];
    // Cleared first because the influence routines only add to the plane.
    plane.Fill(0.0);
    const double depth = m.offSeamDepth[k - 1];
    for (int s = 1; s <= m.nSeams; ++s) {
      // The distance from the plane to the seam; OffSeamGridProblem reports the case where it is
      // 0.
      AddInterseamStress(m.convergence[s], SeamGrid(m, s), plane, grid, false, m.seamZ[s] - depth, m.E,
                         m.lambda);
      // With surface effects, the image seam at -seamZ adds its influence with the convergence
      // negated.
      if (m.surfaceEffects == 1)
        AddInterseamStress(m.convergence[s], SeamGrid(m, s), plane, grid, true, -m.seamZ[s] - depth, m.E,
                           m.lambda);
    }
  }
  return WriteOffSeamStressFile(m, step);
}

int WriteOffSeamStressFile(CModelDat& m, int step) {
  m.offSeamStressFile = kvnm::CaseFolderFileName(m.baseName, kvnm::CaseFolderFile::kOffSeamStresses);
  // Step 1 truncates the file and writes the header; later steps each append a block.
  OwnedFile file(std::fopen((m.caseFolder / m.offSeamStressFile).c_str(), step == 1 ? "w" : "a"));
  if (!file) {
    m.WriteErrorToOut("Error in Opening the Off-Seam Stress Output File - POSS1\n");
    return 1;
  }
  // At least 1, so the header names one grid even with no planes; the data lines then hold no
  // values.
  const int nPlanes = std::max(1, m.offSeamStress.size());
  if (step == 1) {
    // For 2 planes the name line reads "  2,Off-Seam Stress Grid #1,Off-Seam Stress Grid #2".
    m.offSeamNameLine = kvnm::FormatC("%3i,Off-Seam Stress Grid #1", nPlanes);
    m.offSeamUnitLine = kvnm::FormatC("%3i,%25s", nPlanes, m.stressUnit.c_str());
    for (int k = 2; k <= nPlanes; ++k) {
      m.offSeamNameLine += kvnm::FormatC(",Off-Seam Stress Grid #%i", k);
      m.offSeamUnitLine += kvnm::FormatC(",%25s", m.stressUnit.c_str());
    }
    m.offSeamNameLine += "\n";
    m.offSeamUnitLine += "\n";
    // The header holds a leading 1, the block count, the width, the counts along X and Y, the
    // origin and the depth of the first plane only.
    std::fprintf(file.get(), "%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g, %12.5g\n", 1, m.nOffSeamBlocks,
                 m.offSeamBlockWidth, m.nOffSeamBlocksX, m.nOffSeamBlocksY, m.offSeamOriginX,
                 m.offSeamOriginY, m.offSeamDepth[0]);
    std::fputs(m.offSeamNameLine.c_str(), file.get());
    std::fputs(m.offSeamUnitLine.c_str(), file.get());
  }
  std::string line;
  // Writes one line per block, with p outer and q inner, and one column per plane.
  for (int p = 1; p <= m.nOffSeamBlocksX; ++p) {
    for (int q = 1; q <= m.nOffSeamBlocksY; ++q) {
      line.clear();
      // Written as calculated, without the stress factor of the element result files.
      for (int k = 1; k <= m.offSeamStress.size(); ++k)
        line += kvnm::FormatC(k == 1 ? "%12.5g" : ",%12.5g", m.offSeamStress(k, p, q));
      line += '\n';
      std::fputs(line.c_str(), file.get());
    }
  }
  return 0;
}

int CalcOffSeamDisplacements(CModelDat& m, int step) {
  const InfluenceGrid grid = OffSeamGrid(m);
  InfluenceOptions options;
  options.afterSourceRow = [](int i) {
    if (i % 10 == 0) std::printf("Calculating Remote Displacement for Row %i\n", i);
  };
  // Each plane has its own file; OwnedFile closes it at the end of each pass.
  for (int k = 1; k <= m.offSeamDisplacement.size(); ++k) {
    m.offSeamDisplacementFile =
        kvnm::CaseFolderFileName(m.baseName, kvnm::CaseFolderFile::kOffSeamDisplacements, k);
    OwnedFile file(std::fopen((m.caseFolder / m.offSeamDisplacementFile).c_str(), step == 1 ? "w" : "a"));
    // A failure returns at once: earlier planes' files are already closed, and later planes are
    // not calculated.
    if (!file) return 1;
    DMatrix& d = m.offSeamDisplacement[k];
    d.Fill(0.0);
    const double depth = m.offSeamDepth[k - 1];
    for (int s = 1; s <= m.nSeams; ++s) {
      AddRemoteDisplacement(m.convergence[s], SeamGrid(m, s), d, grid, false, m.seamZ[s] - depth, m.lambda,
                            options);
      std::printf("\n");
      if (m.surfaceEffects == 1) {
        AddRemoteDisplacement(m.convergence[s], SeamGrid(m, s), d, grid, true, -m.seamZ[s] - depth, m.lambda,
                              options);
        std::printf("\n");
      }
    }
    std::fflush(stdout);
    // Unit codes 0 and 1 take the English-unit path; the slopes and strains come from d before the
    // length factor is applied.
    CalcSlopesAndStrains(grid.nx, grid.ny, d, m.offSeamXSlope[k], m.offSeamYSlope[k], m.offSeamXStrain[k],
                         m.offSeamYStrain[k], grid.width, m.unitCode <= 1);
    if (step == 1) {
      std::fprintf(file.get(), "%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g\n", m.nSteps, grid.nx * grid.ny,
                   grid.width, grid.nx, grid.ny, grid.originX, grid.originY);
      std::fprintf(file.get(), "%3d, Off-seam Displacement, X-Slope, Y-Slope, X-Strain, Y-Strain\n", 5);
      std::fprintf(file.get(), "%3d, %s, Slope, Slope, Strain, Strain \n", 5, m.lengthUnit.c_str());
    }
    // Only the displacement is multiplied by lengthFactor on output; the slopes and strains are
    // written as calculated.
    for (int p = 1; p <= grid.nx; ++p)
      for (int q = 1; q <= grid.ny; ++q)
        std::fprintf(file.get(), "%12.5g, %12.5g, %12.5g, %12.5g, %12.5g \n", d(p, q) * m.lengthFactor,
                     m.offSeamXSlope(k, p, q), m.offSeamYSlope(k, p, q), m.offSeamXStrain(k, p, q),
                     m.offSeamYStrain(k, p, q));
  }
  return 0;
}

std::string OffSeamGridProblem(const CModelDat& m) {
  // The stress planes are calculated only on a grid with blocks; displacement planes on any grid.
  const bool stressRuns = m.offSeamStressPlanes > 0 && m.nOffSeamBlocks > 0;
  if (!stressRuns && m.offSeamPlanesSelected <= 0) return {};
  // The negated width test also rejects a NaN width.
  if (m.nOffSeamBlocksX < 1 || m.nOffSeamBlocksY < 1 || !(m.offSeamBlockWidth > 0.0))
    return "The Off-Seam Grid Needs Blocks Along X and Y and a Block Width Above 0 - RI9c\n";
  // Depths are checked for the larger of the two plane counts, capped like the arrays: 2
  // displacement planes and 3 stress planes check 3 depths.
  const int nPlanes = std::min(std::max(m.offSeamPlanesSelected, m.offSeamStressPlanes), kMaxOffSeamPlanes);
  for (int k = 1; k <= nPlanes; ++k) {
    const double depth = m.offSeamDepth[k - 1];
    for (int s = 1; s <= m.nSeams; ++s) {
      // Only exact equality is reported; that is the case where z is 0 in the kernels.
      if (m.seamZ[s] == depth)
        return kvnm::FormatC("Off-Seam Plane %i Lies at the Depth of Seam %i - RI9e\n", k, s);
      if (m.surfaceEffects == 1 && -m.seamZ[s] == depth)
        return kvnm::FormatC("Off-Seam Plane %i Lies at the Depth of the Mirror Image of Seam %i - RI9f\n", k,
                             s);
    }
  }
  return {};
}

}  // namespace nemba
