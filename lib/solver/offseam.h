// Influence of a seam's convergence away from the seam: the vertical stress
// it induces on horizontal planes above or below it (off-seam stress planes)
// and the displacement, slopes and strains it causes there (off-seam
// displacement planes), each summed over every element of every seam and,
// with surface effects on, over the seam's mirror image about the ground
// surface.
//
// The kernels of the laminated overburden for an element of width w and
// convergence u, at a horizontal distance r and a vertical distance z:
//   stress        C u (rho - 1) exp(-rho),  C = E w^2 / (8 pi lambda z^2),
//   displacement  C' u exp(-rho),           C' = w^2 / (8 pi lambda z),
// with rho = r^2 / (4 lambda |z|). The stress is summed only over the blocks
// within the cut-off radius sqrt(-4 lambda |z| ln(eps)), where the kernel has
// fallen below eps of its peak; the displacement over every block.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "lib/solver/arrays.h"

namespace nemba {

class CModelDat;

inline constexpr int kMaxOffSeamPlanes = 4;
// The influence threshold eps of the cut-off radius, as the solver stores it.
inline constexpr double kInfluenceThreshold = 1.0000000000287557e-06;
inline constexpr double kEightPi = 25.132741228718345;

// A grid of square cells: nx x ny cells of width `width` whose corner (the
// low X, low Y corner of cell (1, 1)) lies at (originX, originY). Cell (p, q)
// has its centre at originX + (p - 0.5) width, originY + (q - 0.5) width.
struct InfluenceGrid {
  int nx = 0, ny = 0;
  double width = 0;
  double originX = 0, originY = 0;
};

// Threads of an influence sum: 0 lets the sum choose by its size. Every
// choice gives the same bits: each thread owns whole target rows and adds
// the sources into them in the same order as a single thread would.
struct InfluenceOptions {
  int nThreads = 0;
  // Called after every source row i (1..nx) of the remote displacement by
  // the thread that owns the first target row; used for progress lines.
  std::function<void(int)> afterSourceRow;
};

// Adds to target[1..grid.nx][1..grid.ny] the vertical stress that the
// convergence u[1..seam.nx][1..seam.ny] of one seam induces at vertical
// distance z (z != 0): the mirror image (u negated) when `mirror` is true.
// Blocks outside each element's cut-off box receive nothing; u is not changed.
void AddInterseamStress(const DMatrix& u, const InfluenceGrid& seam, DMatrix& target,
                        const InfluenceGrid& grid, bool mirror, double z, double rockModulus, double lambda,
                        const InfluenceOptions& options = {});

// Adds the displacement that one seam's convergence causes on the target grid
// at vertical distance z (z != 0, its sign kept in C'), with no cut-off.
void AddRemoteDisplacement(const DMatrix& u, const InfluenceGrid& seam, DMatrix& target,
                           const InfluenceGrid& grid, bool mirror, double z, double lambda,
                           const InfluenceOptions& options = {});

// Slopes and strains of the displacement d[1..gx][1..gy] on blocks of width b.
// English unit codes (0 and 1) work in metres: d is scaled by 0.0254 (single
// precision) for the calculation and back afterwards. The slope at p is the
// backward difference; row 1 copies row 2. The strain at an inner row is
// sqrt(0.024 |kappa|) sign(kappa) (-sign(d)) with kappa the change of slope;
// the first and last rows copy their neighbours. Along a direction of fewer
// than 2 blocks the slopes are 0, of fewer than 3 the strains.
void CalcSlopesAndStrains(int gx, int gy, DMatrix& d, DMatrix& xSlope, DMatrix& ySlope, DMatrix& xStrain,
                          DMatrix& yStrain, double b, bool englishUnits);

// Makes the off-seam arrays the model's switches ask for (zeroed).
void AllocateOffSeamArrays(CModelDat& model);
void FreeOffSeamArrays(CModelDat& model);

// Stress of every off-seam stress plane from the seams' convergence, then the
// ".sms" file of the step. 0, or 1 after "POSS1" went to the case ".OUT".
int CalcOffSeamStresses(CModelDat& model, int step);
// Writes the step's block of "<case folder>/<base>.sms" (created with its
// header at step 1, appended later), the stresses as calculated: unlike the
// element result files, with no unit factor. 0, or 1 after its message "POSS1".
int WriteOffSeamStressFile(CModelDat& model, int step);
// Displacement, slopes and strains of every off-seam plane into
// "<case folder>/<base>.of<k>" (created with its header at step 1, appended
// later); progress lines go to standard output. 0, or 1 when a file cannot be
// opened: the caller ends the process with "OSD1".
int CalcOffSeamDisplacements(CModelDat& model, int step);

// The first problem of the off-seam grid and plane depths of a calculation
// the model asks for, as its message, or empty: no blocks or no block width
// (RI9c), a plane at the depth of a seam (RI9e) or, with surface effects, of
// a seam's mirror image (RI9f), where the kernels would divide by zero.
std::string OffSeamGridProblem(const CModelDat& model);

}  // namespace nemba
