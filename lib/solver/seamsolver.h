// Successive over-relaxation of one seam's convergence with the element
// stresses of the material laws.
//
// The sweep is lexicographic Gauss-Seidel over i = 1..nx (outer) and
// j = 1..ny (inner):
//   new = (w/4)(u[i-1][j] + u[i+1][j] + u[i][j-1] + u[i][j+1]) + (1 - w) old
//         - K (sigma[i][j] - overburden[i][j]),   K = (2 / (lambda E)) w^2 omega / 4,
// with every stress taken from the convergence at the start of the sweep.
// SolveSeam gives bit for bit the result of that plain sweep: it evaluates
// each stress just before its element's update (when the element still holds
// its sweep-start value) and works on strips of four rows at once, each row
// one column behind the row above it, so that every update still sees new
// values above and to the left and old values below and to the right. On
// large seams several threads share a sweep: the rows are cut into blocks of
// a few strips, each thread takes the next block that no thread has taken,
// and each block follows the block above it some chunks of columns behind, its
// rows one staircase. Any number of threads gives the same order of updates,
// so the same bits.
//
// The parts: elementstress.h (the material laws of the update), sweepkernel.h
// (the update of an element and of a strip), sweepplan.h (strips and thread
// blocks), sweeprunner.h (one sweep on the thread team) and this file (the
// solve: sweeps until the control stops them).
#pragma once

#include <cstdint>
#include <functional>

#include "lib/solver/elementstress.h"
#include "lib/solver/materiallaw.h"
#include "lib/solver/seamstate.h"
#include "lib/solver/sorcontrol.h"
#include "lib/solver/sweepupdate.h"

namespace nemba {

struct SorSettings {
  double elementWidth = 0;   // w, length unit
  double seamThickness = 0;  // h, length unit
  double rockModulus = 0;    // E of the rock mass, stress unit
  double lamination = 0;     // lamination constant lambda, length unit
  double omega = 1.65;       // over-relaxation factor
  SweepUpdate update = SweepUpdate::kModel;
  double tolerance = 0;   // length unit: the largest change, or what is left to go, at which the solve stops
  int maxIterations = 0;  // sweep limit
  SorControl::Stop stop = SorControl::Stop::kOnChange;  // what the tolerance holds
  // For SorControl::Stop::kOnRemaining: the rate of fall of the pass this one continues.
  double knownRate = 0;
  BoundaryFlags boundary;
  // Threads of the sweep: a fixed count from 1 up; 0 takes the count of the
  // environment variable KOVRA_SOLVER_THREADS when it holds one, otherwise
  // lets a seam of 20000 elements or more choose by timing, now and then,
  // from 1 to the cores the process may use (fewer on a seam of few columns).
  int nThreads = 0;
};

// K of the update, evaluated in this order so that every kernel shares its bits.
inline double SorStiffness(const SorSettings& s) {
  return (2.0 / (s.lamination * s.rockModulus)) * (s.elementWidth * s.elementWidth) * s.omega / 4.0;
}

// The reaction of the laminations to a stress, w^2 / (2 lambda E): the
// stiffness of the update without its factor.
inline double SorReaction(const SorSettings& s) {
  return (2.0 / (s.lamination * s.rockModulus)) * (s.elementWidth * s.elementWidth) / 4.0;
}

struct SorProgress {
  int sweep = 0;
  double maxChange = 0;  // signed largest change of the sweep
  int i = 0, j = 0;      // where the last sweep with a change had its largest one
};
using SorProgressSink = std::function<void(const SorProgress&)>;

struct SorResult {
  int sweeps = 0;
  SorControl::State state = SorControl::State::kSuccess;
  // A solve that stalled or diverged leaves the seam as it was after the
  // block of sweeps with the lowest largest change, where there was such a
  // block (StallWatch::LowestBlockEnded): the nearest it came to the solution.
  bool leftAtLowest = false;
  int lowestSweep = 0;  // the last sweep of that block
  SorProgress last;
  OverclosureLog overclosed;
  double rate = 0;  // SorControl::Rate at the end
};

// Runs sweeps until the control stops them, then recomputes the stresses once
// more so that they belong to the final convergence (a solve that stalls or
// diverges may leave the seam at its lowest block instead: leftAtLowest). Progress goes to the sink
// after every 100th sweep. Requires: no code fault; the ghost lines that a 0
// flag keeps hold their values (0 after the per-case zeroing).
SorResult SolveSeam(SeamState& seam, const SorSettings& settings, const MaterialTable& materials,
                    const SorProgressSink& progress);

// The threads of each sweep (numbered from 1) by the caller's rule instead of
// the settings; for showing that the result does not depend on them.
using SweepThreadSchedule = std::function<int(int sweep)>;
SorResult SolveSeamWithThreadSchedule(SeamState& seam, const SorSettings& settings,
                                      const MaterialTable& materials, const SorProgressSink& progress,
                                      const SweepThreadSchedule& schedule);

}  // namespace nemba
