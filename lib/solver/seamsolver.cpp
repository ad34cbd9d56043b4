// The seam solve: sweeps until the convergence control stops them, each on
// the thread count that the settings fix or the thread chooser picks.
#include "lib/solver/seamsolver.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lib/solver/solverthreads.h"
#include "lib/solver/stallwatch.h"
#include "lib/solver/sweepkernel.h"
#include "lib/solver/sweepplan.h"
#include "lib/solver/sweeprunner.h"
#include "lib/solver/sweepthreadchooser.h"

namespace nemba {
namespace {

// Threads of each sweep: a fixed count, or the chooser's.
class SweepThreads {
public:
  SweepThreads(int fixed, int nx, int ny) : fixed_(fixed), nx_(nx), ny_(ny) {
    if (fixed_ > 0) return;
    maxThreads_ = MaxUsefulThreads(nx, ny);
    chooser_.emplace(maxThreads_, SweepThreadChooser::Recall(nx, ny, maxThreads_));
  }
  ~SweepThreads() {
    if (chooser_) SweepThreadChooser::Remember(nx_, ny_, maxThreads_, chooser_->Learnt());
  }
  int Next(int sweep) { return chooser_ ? chooser_->Next(sweep > 1) : fixed_; }
  void Record(int sweep, double seconds) {
    if (chooser_ && sweep > 1) chooser_->Record(seconds);
  }
  bool Timed() const { return chooser_.has_value(); }

private:
  int fixed_, nx_, ny_, maxThreads_ = 1;
  std::optional<SweepThreadChooser> chooser_;
};

// The thread count the settings or the environment fix, or 0 for the
// chooser's.
int FixedThreads(const SorSettings& settings) {
  return settings.nThreads > 0 ? settings.nThreads : SolverThreadsFromEnvironment();
}

// ApplyBoundaryConditions for the ghost rows and for the ghost columns of
// the rows next to them, which the ghost rows copy; the sweep's threads set
// the other rows' ghost columns, each row's from the row itself, so that
// the rows' cache lines stay with the threads that sweep them.
void ApplyOuterBoundaries(SeamState& seam, const BoundaryFlags& flags) {
  const int nx = seam.Nx(), ny = seam.Ny();
  const std::array<int, 4> rows{0, 1, nx, nx + 1};
  if (flags.north == 1)
    for (int i : rows) seam.U(i, ny + 1) = seam.U(i, ny);
  if (flags.east == 1)
    for (int j = 0; j <= ny + 1; ++j) seam.U(nx + 1, j) = seam.U(nx, j);
  if (flags.south == 1)
    for (int i : rows) seam.U(i, 0) = seam.U(i, 1);
  if (flags.west == 1)
    for (int j = 0; j <= ny + 1; ++j) seam.U(0, j) = seam.U(1, j);
}

// What every update reads. On cache lines of their own: every update reads
// them, on every thread, and a line shared with the caller's stack would
// travel between cores.
struct alignas(64) SharedInputs {
  LawTable laws;
  SweepContext c;
};

std::unique_ptr<SharedInputs> MakeSharedInputs(SeamState& seam, const SorSettings& settings,
                                               const MaterialTable& materials) {
  auto inputs = std::make_unique<SharedInputs>();
  inputs->laws = MakeLawTable(materials);
  inputs->c = SweepContext{seam.u.data(),
                           seam.sigma.data(),
                           seam.overburden.data(),
                           seam.code.data(),
                           inputs->laws.data(),
                           seam.Stride(),
                           seam.Nx(),
                           seam.Ny(),
                           settings.boundary,
                           settings.seamThickness,
                           settings.rockModulus,
                           settings.omega / 4.0,
                           1.0 - settings.omega,
                           SorStiffness(settings)};
  inputs->c.omega = settings.omega;
  inputs->c.reaction = SorReaction(settings);
  inputs->c.reactionPerStrain = inputs->c.reaction / settings.seamThickness;
  inputs->c.update = settings.update;
  return inputs;
}

// Takes one sweep's block summaries, in block order, into the result; tells
// whether every new value was finite.
bool AddSweep(int sweep, std::span<const BlockSummary> blocks, SorResult& result) {
  double maxChange = 0.0;
  bool finite = true;
  for (const BlockSummary& b : blocks) {
    if (std::fabs(b.maxChange) > std::fabs(maxChange)) {
      maxChange = b.maxChange;
      result.last.i = b.i;
      result.last.j = b.j;
    }
    finite = finite && b.finite;
    if (b.nOverclosed > 0) {
      if (result.overclosed.count == 0)
        result.overclosed.firstI = b.overclosedI, result.overclosed.firstJ = b.overclosedJ;
      result.overclosed.count += b.nOverclosed;
    }
  }
  result.sweeps = sweep;
  result.last.sweep = sweep;
  result.last.maxChange = maxChange;
  return finite;
}

// The seam's convergence and stresses as a sweep left them.
class SeamSnapshot {
public:
  void Take(const SeamState& seam) {
    u_.assign(seam.u.begin(), seam.u.end());
    sigma_.assign(seam.sigma.begin(), seam.sigma.end());
  }
  bool Taken() const { return !u_.empty(); }
  void RestoreInto(SeamState& seam) const {
    std::copy(u_.begin(), u_.end(), seam.u.begin());
    std::copy(sigma_.begin(), sigma_.end(), seam.sigma.begin());
  }

private:
  std::vector<double> u_, sigma_;
};

SorResult Solve(SeamState& seam, const SorSettings& settings, const MaterialTable& materials,
                const SorProgressSink& progress, const SweepThreadSchedule& schedule) {
  assert(FindCodeFault(seam, materials).kind == CodeFault::Kind::kNone);
  const auto inputs = MakeSharedInputs(seam, settings, materials);
  SorControl control(settings.maxIterations, settings.tolerance, settings.stop, settings.knownRate);
  StallWatch stall(settings.tolerance, settings.maxIterations);
  SeamSnapshot lowest;
  SorResult result;
  SweepRunner runner(inputs->c, seam.Nx());
  std::optional<SweepThreads> threads;
  if (!schedule && control.RunsAnySweep()) threads.emplace(FixedThreads(settings), seam.Nx(), seam.Ny());
  for (int sweep = 1; control.RunsAnySweep(); ++sweep) {
    ApplyOuterBoundaries(seam, settings.boundary);
    const int nThreads = schedule ? schedule(sweep) : threads->Next(sweep);
    const auto start = std::chrono::steady_clock::now();
    const std::span<const BlockSummary> blocks = runner.Sweep(nThreads);
    if (threads && threads->Timed())
      threads->Record(sweep, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const bool finite = AddSweep(sweep, blocks, result);
    if (sweep % 100 == 0 && progress) progress(result.last);
    result.state = control.Check(sweep, result.last.maxChange, finite);
    if (result.state == SorControl::State::kIterate) {
      if (stall.Stalled(sweep, result.last.maxChange, result.last.i, result.last.j)) {
        result.state = SorControl::State::kStalled;
      } else if (stall.LowestBlockEnded()) {
        lowest.Take(seam);
        result.lowestSweep = sweep;
      }
    }
    if (result.state != SorControl::State::kIterate) break;
  }
  result.rate = control.Rate();
  if (Unsettled(result.state) && lowest.Taken()) {
    lowest.RestoreInto(seam);
    result.leftAtLowest = true;
    return result;
  }
  EvaluateElementStresses(seam, materials, settings.seamThickness, settings.rockModulus, &result.overclosed);
  return result;
}

}  // namespace

SorResult SolveSeam(SeamState& seam, const SorSettings& settings, const MaterialTable& materials,
                    const SorProgressSink& progress) {
  return Solve(seam, settings, materials, progress, nullptr);
}

SorResult SolveSeamWithThreadSchedule(SeamState& seam, const SorSettings& settings,
                                      const MaterialTable& materials, const SorProgressSink& progress,
                                      const SweepThreadSchedule& schedule) {
  return Solve(seam, settings, materials, progress, schedule);
}

}  // namespace nemba
