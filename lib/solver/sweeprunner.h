// One sweep of the seam on one or several threads: each thread takes the
// next thread block of the sweep plan and follows the block above it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lib/solver/sweepkernel.h"
#include "lib/solver/sweepplan.h"
#include "lib/solver/threadteam.h"

namespace nemba {

// What one sweep found in one block, combined in block order after the
// sweep so that ties keep the first element in sweep order.
struct alignas(64) BlockSummary {
  double maxChange = 0;
  int i = 0, j = 0;
  long nOverclosed = 0;
  int overclosedI = 0, overclosedJ = 0;
  bool finite = true;
};

// How far a thread block's last row has come in the current sweep, published
// once per chunk of steps: the sweep's stamp plus the columns updated. Marks
// grow from sweep to sweep (modulo 2^32), so that a mark of an earlier sweep
// reads as none and nobody has to clear the marks between sweeps. On a
// cache line of its own, so that the threads touch each other's lines once
// per chunk only.
struct alignas(64) BlockProgress {
  std::atomic<std::uint32_t> mark{0};
};

// The blocks of a sweep taken so far, on a cache line of its own: every
// thread takes its blocks from it.
struct alignas(64) BlockCounter {
  std::atomic<int> taken{0};
};

// The sweeps' plans for each thread count, made on first use, with the
// progress marks, the block summaries and the team they share. The context
// must outlive the runner.
class SweepRunner {
public:
  SweepRunner(const SweepContext& c, int nx) : c_(c), nx_(nx), tracks_(static_cast<std::size_t>(nx) + 1) {}

  // One sweep on nThreads threads (fewer when the seam has fewer blocks);
  // returns the summaries of its blocks, in block order, valid until the
  // next sweep.
  std::span<const BlockSummary> Sweep(int nThreads);

private:
  const SweepPlan& PlanFor(int nThreads);

  const SweepContext& c_;
  int nx_;
  std::vector<RowTrack> tracks_;
  std::vector<std::optional<SweepPlan>> plans_;
  std::vector<BlockProgress> progress_;
  std::vector<BlockSummary> summaries_;
  std::uint32_t nSweeps_ = 0;
  int planIndex_ = 0, lastPlanIndex_ = 0;  // the plans of this sweep and the last, by thread count
  std::unique_ptr<BlockCounter> nextBlock_ = std::make_unique<BlockCounter>();
  std::optional<ThreadTeam::Lease> team_;
};

}  // namespace nemba
