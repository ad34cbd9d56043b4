// Thread blocks of a sweep: the marks by which each block follows the block
// above, the prefetch of the rows where blocks meet, and the runner that
// hands the blocks to the thread team.
#include "lib/solver/sweeprunner.h"

#include <algorithm>
#include <cmath>
#if defined(__x86_64__)
#include <cpuid.h>
#endif
#include <thread>

#include "lib/solver/cpurelax.h"

namespace nemba {
namespace {

inline bool Reached(std::uint32_t mark, std::uint32_t wanted) {
  return static_cast<std::int32_t>(mark - wanted) >= 0;
}

// A thread whose block above has lost its core gives its own core up after
// about 20 microseconds of pause instructions, instead of spinning through
// its time slice. (Sleeping until woken instead costs more on a busy
// machine: each wake-up takes longer than most waits.)
constexpr int kSpinsBeforeYield = 1 << 10;

// Waits until the block above has marked `wanted` (its sweep's stamp plus
// the columns of its last row, the row just above this block's first row),
// so that this block reads new values above it and leaves the values below
// the block above old until the block above has read them. `known` is what
// the last look found.
inline void WaitForMark(const BlockProgress& above, std::uint32_t wanted, std::uint32_t& known) {
  if (Reached(known, wanted)) return;
  for (int spins = 0; !Reached(known = above.mark.load(std::memory_order_acquire), wanted); ++spins) {
    CpuRelax();
    if (spins > kSpinsBeforeYield) std::this_thread::yield();
  }
}

inline void PublishMark(BlockProgress& progress, std::uint32_t mark) {
  progress.mark.store(mark, std::memory_order_release);
}

// Whether the processor takes a prefetch for writing (PREFETCHW), which asks
// for a line in the state a store needs; elsewhere a read prefetch stands in.
bool HasWritePrefetch() {
#if defined(__x86_64__)
  unsigned a, b, c, d;
  return __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & (1u << 8));
#else
  return false;
#endif
}

template <bool kForWrite>
inline void PrefetchLine(const double* p) {
#if defined(__x86_64__)
  static const bool hasWritePrefetch = HasWritePrefetch();
  if (kForWrite && hasWritePrefetch) {
    asm volatile("prefetchw %0" : : "m"(*p));
    return;
  }
#endif
  __builtin_prefetch(p);
}

// Asks for the cache lines of columns [x0, x1) (from 0) of row i at once:
// the rows where two thread blocks meet move between cores, and one miss
// after another would stall the block for each of them in turn.
template <bool kForWrite>
void PrefetchRow(const SweepContext& c, int i, int x0, int x1) {
  x0 = std::max(x0, 0), x1 = std::min(x1, c.ny);
  if (x0 >= x1) return;
  const double* row = c.u + static_cast<std::ptrdiff_t>(i) * c.stride + 1;
  constexpr int kDoublesPerLine = 8;
  for (int x = x0; x < x1; x += kDoublesPerLine) PrefetchLine<kForWrite>(row + x);
  PrefetchLine<kForWrite>(row + x1 - 1);
}

// The rows on both sides of the block's edges for the chunk of steps
// [s0, s1) and the next, where they are final: the above row's columns that
// the block above has published and this block's first row there (which the
// block above has read by then), and the last row and the row below, which
// the block below reads and writes only later.
void PrefetchBlockEdges(const SweepContext& c, const ThreadBlock& block, int s0, int s1, int finalAbove) {
  const int lastSkew = block.nRows - 1, s2 = s1 + (s1 - s0);
  PrefetchRow<false>(c, block.firstRow - 1, s0, std::min(finalAbove, s2));
  PrefetchRow<true>(c, block.firstRow, s0, std::min(finalAbove, s2));
  PrefetchRow<true>(c, block.firstRow + lastSkew, s0 - lastSkew, s2 - lastSkew);
  PrefetchRow<false>(c, block.firstRow + block.nRows, s0 - lastSkew, s2 - lastSkew);
}

// The ghost columns of the block's rows that only the row itself reads; the
// rows next to the ghost rows are the caller's, which sets them with the
// ghost rows in the order of ApplyBoundaryConditions.
void ApplyRowBoundaries(const SweepContext& c, const ThreadBlock& block) {
  const int first = std::max(block.firstRow, 2), end = std::min(block.firstRow + block.nRows, c.nx);
  for (int i = first; i < end; ++i) {
    double* row = c.u + static_cast<std::ptrdiff_t>(i) * c.stride;
    if (c.boundary.north == 1) row[c.ny + 1] = row[c.ny];
    if (c.boundary.south == 1) row[0] = row[1];
  }
}

BlockSummary Summarise(const SweepContext& c, const ThreadBlock& block, const RowTrack* tracks) {
  BlockSummary s;
  for (int row = block.firstRow; row < block.firstRow + block.nRows; ++row) {
    const RowTrack& t = tracks[row];
    if (std::fabs(t.maxChange) > std::fabs(s.maxChange)) s.maxChange = t.maxChange, s.i = row, s.j = t.maxJ;
    // A value that is not finite spoils every later update of its row
    // (each update adds the one before it), so the row's last value tells
    // whether any update of the row gave one.
    s.finite = s.finite && std::isfinite(c.u[static_cast<std::ptrdiff_t>(row) * c.stride + c.ny]);
    if (t.nOverclosed > 0) {
      if (s.nOverclosed == 0) s.overclosedI = row, s.overclosedJ = t.overclosedJ;
      s.nOverclosed += t.nOverclosed;
    }
  }
  return s;
}

// Where one block sweeps, and the marks it waits for and gives.
struct BlockRun {
  const ThreadBlock& block;
  const BlockProgress* above;  // null: nobody to wait for
  BlockProgress* done;         // null: nobody waits for this block
  std::uint32_t stamp;         // the sweep's stamp of the marks
};

// Steps [s0, s1) of every strip of the block, each strip skewed behind the
// strip above.
template <SweepUpdate kUpdate>
void SweepChunk(const SweepContext& c, const SweepPlan& plan, const ThreadBlock& block, int s0, int s1,
                RowTrack* tracks) noexcept {
  int skew = 0;
  for (int s = block.firstStrip; s < block.endStrip; ++s) {
    const Strip& strip = plan.strips[s];
    if (strip.nRows == kRowsPerStrip) {
      SweepStrip<kUpdate, kRowsPerStrip>(c, strip.firstRow, skew, s0, s1, tracks + strip.firstRow);
    } else {
      SweepStrip<kUpdate, 1>(c, strip.firstRow, skew, s0, s1, tracks + strip.firstRow);
    }
    skew += strip.nRows;
  }
}

template <SweepUpdate kUpdate>
void SweepBlock(const SweepContext& c, const SweepPlan& plan, const BlockRun& run, RowTrack* tracks,
                BlockSummary& summary) noexcept {
  const ThreadBlock& block = run.block;
  for (int row = block.firstRow; row < block.firstRow + block.nRows; ++row)
    tracks[row] = RowTrack{0.0, 0, 0, 0};
  ApplyRowBoundaries(c, block);
  const int ny = c.ny;
  const int nSteps = ny + block.nRows - 1;
  std::uint32_t knownAbove = run.stamp;
  if (run.above) WaitForMark(*run.above, run.stamp + static_cast<std::uint32_t>(plan.startLag), knownAbove);
  for (int s0 = 0; s0 < nSteps; s0 += plan.chunk) {
    const int s1 = std::min(s0 + plan.chunk, nSteps);
    if (run.above)
      WaitForMark(*run.above, run.stamp + static_cast<std::uint32_t>(std::min(s1, ny)), knownAbove);
    if (run.done)
      PrefetchBlockEdges(
          c, block, s0, s1,
          run.above ? static_cast<int>(std::min<std::uint32_t>(knownAbove - run.stamp, ny)) : ny);
    SweepChunk<kUpdate>(c, plan, block, s0, s1, tracks);
    if (run.done)
      PublishMark(*run.done, run.stamp + static_cast<std::uint32_t>(std::clamp(s1 - block.nRows + 1, 0, ny)));
  }
  summary = Summarise(c, block, tracks);
}

// What the threads of one sweep share: where their blocks' progress goes,
// and the next block for a thread to take.
struct SharedSweep {
  BlockProgress* progress;
  std::atomic<int>* nextBlock;  // the count of blocks taken so far
  std::uint32_t stamp;
};

// The blocks one thread sweeps: each the next that no thread has taken, so
// that a thread slowed by other work on its core takes fewer of them. Blocks
// are taken in order and each follows the block above, which gives the same
// order of updates as one thread.
template <SweepUpdate kUpdate>
void SweepShare(const SweepContext& c, const SweepPlan& plan, RowTrack* tracks, BlockSummary* summaries,
                const SharedSweep* shared) noexcept {
  const int nBlocks = static_cast<int>(plan.blocks.size());
  if (!shared) {
    for (int b = 0; b < nBlocks; ++b)
      SweepBlock<kUpdate>(c, plan, {plan.blocks[b], nullptr, nullptr, 0}, tracks, summaries[b]);
    return;
  }
  for (int b; (b = shared->nextBlock->fetch_add(1, std::memory_order_relaxed)) < nBlocks;) {
    const BlockRun run{plan.blocks[b], b > 0 ? &shared->progress[b - 1] : nullptr, &shared->progress[b],
                       shared->stamp};
    SweepBlock<kUpdate>(c, plan, run, tracks, summaries[b]);
  }
}

using ShareFunction = void (*)(const SweepContext&, const SweepPlan&, RowTrack*, BlockSummary*,
                               const SharedSweep*) noexcept;

ShareFunction ShareOf(SweepUpdate update) {
  return update == SweepUpdate::kModel ? &SweepShare<SweepUpdate::kModel>
                                       : &SweepShare<SweepUpdate::kScaledByStiffness>;
}

}  // namespace

std::span<const BlockSummary> SweepRunner::Sweep(int nThreads) {
  const SweepPlan& plan = PlanFor(nThreads);
  // Each sweep's marks run from its stamp to its stamp plus ny, and the
  // next sweep's stamp is beyond them.
  const std::uint32_t stamp = ++nSweeps_ * static_cast<std::uint32_t>(c_.ny + 1);
  if (plan.nThreads == 1) {
    ShareOf(c_.update)(c_, plan, tracks_.data(), summaries_.data(), nullptr);
  } else {
    // Marks of blocks that the last plan did not have may be many sweeps
    // old, too old to compare with this sweep's.
    if (planIndex_ != lastPlanIndex_)
      for (BlockProgress& p : progress_) p.mark.store(stamp, std::memory_order_relaxed);
    nextBlock_->taken.store(0, std::memory_order_relaxed);
    const SharedSweep shared{progress_.data(), &nextBlock_->taken, stamp};
    const auto sweepShare = ShareOf(c_.update);
    auto share = [&](int) noexcept { sweepShare(c_, plan, tracks_.data(), summaries_.data(), &shared); };
    (*team_)->Run(plan.nThreads, share);
  }
  lastPlanIndex_ = planIndex_;
  return {summaries_.data(), plan.blocks.size()};
}

const SweepPlan& SweepRunner::PlanFor(int nThreads) {
  nThreads = std::max(1, nThreads);
  if (nThreads > 1) {
    if (!team_) team_.emplace(ThreadTeam::Borrow());
    nThreads = (*team_)->Capacity(nThreads);
  }
  if (plans_.size() <= static_cast<std::size_t>(nThreads)) plans_.resize(nThreads + 1);
  planIndex_ = nThreads;
  std::optional<SweepPlan>& plan = plans_[nThreads];
  if (!plan) {
    plan = MakeSweepPlan(nx_, c_.ny, nThreads);
    if (summaries_.size() < plan->blocks.size()) {
      summaries_ = std::vector<BlockSummary>(plan->blocks.size());
      progress_ = std::vector<BlockProgress>(plan->blocks.size());
    }
  }
  return *plan;
}

}  // namespace nemba
