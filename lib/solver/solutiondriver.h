// The laminated solution of one case: per mining step the SOR passes over all
// seams at detail levels 3 down to 0 (repeated, with each local mine
// stiffness pillar mined out in turn, when the model names such pillars), the
// safety factors of the pillars, the off-seam planes, the step profile and the
// element result files; then the running time and the STABILITY FACTOR table
// in the case report.
#pragma once

#include <cstdio>
#include <string>

namespace nemba {

class CModelDat;

// Thresholds on the largest sweep count of a pass, by detail level 0..3: a
// pass above its level's threshold is repeated at that level, one at or below
// it moves one level down.
inline constexpr int kDetailLevelThreshold[4] = {20, 50, 250, 1000};
// The level of the pass after a pass at `level` whose largest sweep count was
// `largestCount`, or -1 when the step's passes are done.
inline int NextDetailLevel(int level, int largestCount) {
  if (largestCount > kDetailLevelThreshold[level]) return level;
  return level - 1;
}

// Passes at one detail level after which the case fails ("SOR3").
inline constexpr int kMaxPassesPerLevel = 200;

// Case failures that end the case (not the process), after their message went
// to the case ".OUT".
enum SolveFailure : int {
  kSolveOk = 0,
  kSolveDiverged = 2,           // "Solution diverged - SOR2"
  kSolveTooManyPasses = 3,      // "Maximum Number of Solution Passes Reached - SOR3"
  kSolveResultFileFailed = 4,   // a result file could not be opened (PES1, POSS1)
  kSolveInvalidLmsPillars = 5,  // a local mine stiffness pillar count outside 0..5 (LMSC2)
  kSolveUnsettled = 6,          // no over-relaxation gave a solution (SOR4, kUnsettledMessage)
};

// The case failure of a seam solve that stalled or diverged at every
// over-relaxation factor tried: the model cannot be solved for this panel.
inline constexpr const char* kUnsettledMessage =
    "The solution does not settle for this panel: try another depth of cover, abutment angle, crosscut angle "
    "or pillar size (entry width, centre distances, crosscut spacing) - SOR4";

// The message of a seam solve that has run the model's maximum number of
// iterations, across its retries, without settling; the process then ends
// with exit code 1.
std::string IterationLimitMessage(int maxIterations);

// Solves the case; 0 on success, else a SolveFailure. Requires the model input
// read, the report header written and the hand-over done. Fatal checks (the
// report cannot be opened, iteration limit, invalid codes) write their
// message into the case ".OUT" and end the process with exit code 1, 2 or 5.
int Solve(CModelDat& model);

// Makes and zeroes the per-case arrays, sets the lamination constant (stored
// in single precision) and the overburden stress of every seam, and zeroes
// the profiles.
void AllocateArrays(CModelDat& model);

// Frees the arrays of AllocateArrays and the material code cubes; safe to call
// again and before anything was made.
void FreeArrays(CModelDat& model);

// The model's clean-up stage after every case: FreeArrays, then every size,
// count, result and hand-over record cleared.
void FreeSolverModelData(CModelDat& model);

}  // namespace nemba
