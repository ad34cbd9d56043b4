// Seam SOR kernel: fused stress evaluation and row-skewed Gauss-Seidel sweep.
#include "lib/solver/seamsolver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#if defined(__x86_64__)
#include <cpuid.h>
#endif
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "lib/solver/cpurelax.h"
#include "lib/solver/elementcode.h"
#include "lib/solver/solverthreads.h"
#include "lib/solver/sweepthreadchooser.h"
#include "lib/solver/threadteam.h"

namespace nemba {
namespace {

// Law slot type of an open element: none of the material types, so that an
// undefined material entry (type 0) can never pass for an opening.
constexpr int kOpenLaw = kLinearElasticGob + 1;
constexpr int kLawSlots = kOpenElementCode + 1;
constexpr int kRowsPerStrip = 4;

// A material law with the quotients of its parameters worked out once per
// solve. Each is the very quotient the law evaluates (p1 / p2, and b and
// p1 / b of the strain-hardening gob), so the stress keeps every bit.
struct KernelLaw {
  MaterialLaw law;
  double elasticSlope = 0;  // p1 / p2 (types 2, 3, 4)
  double gobB = 0;          // (p2 - p1) / p3 (type 5)
  double gobScale = 0;      // p1 / b (type 5)
};

// Material table widened by the open element's slot, indexed by integer code.
using LawTable = std::array<KernelLaw, kLawSlots>;

LawTable MakeLawTable(const MaterialTable& materials) {
  LawTable laws{};
  for (int m = 0; m < kMaterialTableSize; ++m) {
    const MaterialLaw& law = materials[m];
    laws[m].law = law;
    if (law.type == kStrainSofteningCoal || law.type == kElasticPlasticCoal ||
        law.type == kBilinearHardeningGob)
      laws[m].elasticSlope = law.p1 / law.p2;
    if (law.type == kStrainHardeningGob) {
      laws[m].gobB = (law.p2 - law.p1) / law.p3;
      laws[m].gobScale = law.p1 / laws[m].gobB;
    }
  }
  laws[kInvalidElementCode].law.type = -1;
  laws[kOpenElementCode].law.type = kOpenLaw;
  return laws;
}

struct SweepContext {
  double* u;
  double* sigma;
  const double* overburden;
  const std::uint8_t* code;
  const KernelLaw* laws;
  std::ptrdiff_t stride;
  int nx, ny;
  BoundaryFlags boundary;
  double h, rockModulus, quarterOmega, oneMinusOmega, stiffness;
};

// Per-row bookkeeping, combined in row order after the sweep so that ties
// keep the first element in sweep order.
struct alignas(64) RowTrack {
  double maxChange;
  int maxJ;
  int overclosedJ;
  long nOverclosed;
};

// The laws of materiallaw.h with the quotients taken from the table, tested
// in the order of how many elements of a panel model usually hold them:
// solid coal, openings, yield zones, gob.
[[gnu::always_inline]] inline double LawStress(const KernelLaw& k, double e, double previous,
                                               double rockModulus) {
  const MaterialLaw& m = k.law;
  switch (m.type) {
    case kLinearElasticCoal:
      return m.p1 * e;
    case kOpenLaw:
      return OpenElementStress(e, previous, rockModulus);
    default:
      break;
  }
  if (m.type == kElasticPlasticCoal) return e < m.p2 ? k.elasticSlope * e : m.p1 + (e - m.p2) * m.p3;
  if (m.type == kStrainSofteningCoal) {
    if (e < m.p2) return k.elasticSlope * e;
    if (e < m.p4) return m.p1 + (e - m.p2) / (m.p4 - m.p2) * (m.p3 - m.p1);
    return m.p3;
  }
  if (m.type == kStrainHardeningGob) return k.gobScale * (std::exp(k.gobB * e / m.p4) - 1.0);
  if (m.type == kBilinearHardeningGob) {
    const double eGob = e / m.p4;
    return eGob < m.p2 ? k.elasticSlope * eGob : m.p1 + (eGob - m.p2) * m.p3;
  }
  return LinearElasticGobStress(m, e);
}

[[gnu::always_inline]] inline void UpdateElement(const SweepContext& c, std::ptrdiff_t k, int j,
                                                 RowTrack& t) {
  const double old = c.u[k];
  const double e = old / c.h;
  const KernelLaw& law = c.laws[c.code[k]];
  const double s = LawStress(law, e, c.sigma[k], c.rockModulus);
  if (law.law.type == kOpenLaw && OpenElementOverclosed(e)) {
    if (t.nOverclosed++ == 0) t.overclosedJ = j;
  }
  c.sigma[k] = s;
  const double neighbours = c.u[k - c.stride] + c.u[k + c.stride] + c.u[k - 1] + c.u[k + 1];
  const double fresh =
      c.quarterOmega * neighbours + c.oneMinusOmega * old - c.stiffness * (s - c.overburden[k]);
  c.u[k] = fresh;
  const double d = fresh - old;
  if (std::fabs(d) > std::fabs(t.maxChange)) {
    t.maxChange = d;
    t.maxJ = j;
  }
}

// How far a thread block's last row has come in the current sweep, published
// once per chunk of steps: the sweep's stamp plus the columns updated. Marks
// grow from sweep to sweep (modulo 2^32), so that a mark of an earlier sweep
// reads as none and nobody has to clear the marks between sweeps. On a
// cache line of its own, so that the threads touch each other's lines once
// per chunk only.
struct alignas(64) BlockProgress {
  std::atomic<std::uint32_t> mark{0};
};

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

// Steps [s0, s1) of the R rows of a strip whose first row is `skew` rows
// below its thread block's first row: at step s, row r updates column
// s - skew - r + 1, so that each row of the block is one column behind the
// row above it and the R updates of one step are independent of each other.
// Each row's update is its own copy of the code, so that each row's material
// branches stay as predictable as in a single-row sweep.
template <int R>
void SweepStrip(const SweepContext& context, int firstRow, int skew, int s0, int s1, RowTrack* tracks) {
  // A private copy: stores through the array pointers cannot change it, so
  // its values stay in registers.
  const SweepContext c = context;
  const int ny = c.ny;
  const int lo = std::max(s0, skew), hi = std::min(s1, skew + ny + R - 1);
  if (lo >= hi) return;
  const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(firstRow) * c.stride + 1 - skew;
  std::array<RowTrack, R> t;
  for (int r = 0; r < R; ++r) t[r] = tracks[r];
  auto steadyStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    (UpdateElement(c, base + r * c.stride + (step - r), step - skew - r + 1, t[r]), ...);
  };
  auto edgeStep = [&]<int... r>(int step, std::integer_sequence<int, r...>) {
    ((step - skew - r >= 0 && step - skew - r < ny
          ? UpdateElement(c, base + r * c.stride + (step - r), step - skew - r + 1, t[r])
          : void()),
     ...);
  };
  const int steadyLo = std::clamp(skew + R - 1, lo, hi), steadyHi = std::clamp(skew + ny, steadyLo, hi);
  for (int step = lo; step < steadyLo; ++step) edgeStep(step, std::make_integer_sequence<int, R>{});
  for (int step = steadyLo; step < steadyHi; ++step) steadyStep(step, std::make_integer_sequence<int, R>{});
  for (int step = steadyHi; step < hi; ++step) edgeStep(step, std::make_integer_sequence<int, R>{});
  for (int r = 0; r < R; ++r) tracks[r] = t[r];
}

struct Strip {
  int firstRow;
  int nRows;  // kRowsPerStrip, or 1 for the rows left over
};

// Consecutive strips that one thread sweeps together, in chunks of steps:
// all its strips take one chunk before any takes the next, each strip
// skewed behind the one above, so the block's rows form one staircase.
struct ThreadBlock {
  int firstStrip, endStrip;
  int firstRow, nRows;
};

// How a sweep is shared among threads.
struct SweepPlan {
  std::vector<Strip> strips;
  std::vector<ThreadBlock> blocks;
  int nThreads = 1;
  int chunk = 0;     // steps of one chunk
  int startLag = 0;  // steps of the block above before a block starts
};

std::vector<Strip> MakeStrips(int nx) {
  std::vector<Strip> strips;
  int i = 1;
  for (; i + kRowsPerStrip - 1 <= nx; i += kRowsPerStrip) strips.push_back({i, kRowsPerStrip});
  for (; i <= nx; ++i) strips.push_back({i, 1});
  return strips;
}

// Strips of the blocks of a sweep of several threads. Each block's edges
// cost its thread the time their cache lines take to move between cores, and
// each block starts its sweep some steps behind the block above, so taller
// blocks lose less at their edges and lower ones less at the start of a
// sweep; blocks of two strips did best on the seams measured, from 2 to 8
// threads.
constexpr int kStripsPerBlock = 2;

// Steps of a chunk: each block waits for the block above and publishes its
// progress once per chunk, and runs at least two chunks behind the block
// above. A third of a thread's share of a row did best on the seams
// measured, within 16 to 128 and in whole cache lines.
constexpr int kMinChunkSteps = 16;
constexpr int kMaxChunkSteps = 128;
int ChunkSteps(int ny, int nThreads) {
  return std::clamp(ny / (3 * nThreads), kMinChunkSteps, kMaxChunkSteps) / 8 * 8;
}

// Steps the block above must have made before a block starts: four fifths
// of an even share of a block's steps among the threads. Each look at the
// mark of the block above costs a round trip of its cache line between
// cores, and a block that starts close behind the block above stays close
// behind it and has to look again at every chunk; spaced out, one look finds
// the block above several chunks ahead, and the edge row's lines of the next
// chunk can be fetched while this chunk is swept. (On two threads this
// took a tenth off a sweep of the seams measured.)
int StartLag(int ny, int blockRows, int nThreads) {
  if (nThreads < 2) return 0;
  return std::min(ny, 4 * (ny + blockRows - 1) / (5 * nThreads));
}

SweepPlan MakeSweepPlan(int nx, int ny, int nThreads) {
  SweepPlan plan;
  plan.strips = MakeStrips(nx);
  const int nStrips = static_cast<int>(plan.strips.size());
  // One thread: each strip sweeps whole rows.
  const int stripsPerBlock = nThreads > 1 ? kStripsPerBlock : 1;
  plan.chunk = nThreads > 1 ? ChunkSteps(ny, nThreads) : ny + kRowsPerStrip;
  for (int s = 0; s < nStrips;) {
    // The rows left over join the last block of full strips.
    int end = std::min(s + stripsPerBlock, nStrips);
    while (end < nStrips && plan.strips[end].nRows < kRowsPerStrip) ++end;
    int nRows = 0;
    for (int k = s; k < end; ++k) nRows += plan.strips[k].nRows;
    plan.blocks.push_back({s, end, plan.strips[s].firstRow, nRows});
    s = end;
  }
  plan.nThreads = std::max(1, std::min(nThreads, static_cast<int>(plan.blocks.size())));
  plan.startLag = StartLag(ny, stripsPerBlock * kRowsPerStrip, plan.nThreads);
  return plan;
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

// What one sweep found in one block, combined in block order after the
// sweep so that ties keep the first element in sweep order.
struct alignas(64) BlockSummary {
  double maxChange = 0;
  int i = 0, j = 0;
  long nOverclosed = 0;
  int overclosedI = 0, overclosedJ = 0;
  bool finite = true;
};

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

void SweepBlock(const SweepContext& c, const SweepPlan& plan, const BlockRun& run, RowTrack* tracks,
                BlockSummary& summary) {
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
    int skew = 0;
    for (int s = block.firstStrip; s < block.endStrip; ++s) {
      const Strip& strip = plan.strips[s];
      if (strip.nRows == kRowsPerStrip) {
        SweepStrip<kRowsPerStrip>(c, strip.firstRow, skew, s0, s1, tracks + strip.firstRow);
      } else {
        SweepStrip<1>(c, strip.firstRow, skew, s0, s1, tracks + strip.firstRow);
      }
      skew += strip.nRows;
    }
    if (run.done)
      PublishMark(*run.done, run.stamp + static_cast<std::uint32_t>(std::clamp(s1 - block.nRows + 1, 0, ny)));
  }
  summary = Summarise(c, block, tracks);
}

// The blocks of a sweep taken so far, on a cache line of its own: every
// thread takes its blocks from it.
struct alignas(64) BlockCounter {
  std::atomic<int> taken{0};
};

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
void SweepShare(const SweepContext& c, const SweepPlan& plan, RowTrack* tracks, BlockSummary* summaries,
                const SharedSweep* shared) {
  const int nBlocks = static_cast<int>(plan.blocks.size());
  if (!shared) {
    for (int b = 0; b < nBlocks; ++b)
      SweepBlock(c, plan, {plan.blocks[b], nullptr, nullptr, 0}, tracks, summaries[b]);
    return;
  }
  for (int b; (b = shared->nextBlock->fetch_add(1, std::memory_order_relaxed)) < nBlocks;) {
    const BlockRun run{plan.blocks[b], b > 0 ? &shared->progress[b - 1] : nullptr, &shared->progress[b],
                       shared->stamp};
    SweepBlock(c, plan, run, tracks, summaries[b]);
  }
}

// The sweeps' plans for each thread count, made on first use, with the
// progress marks, the block summaries and the team they share.
class SweepRunner {
public:
  SweepRunner(const SweepContext& c, int nx) : c_(c), nx_(nx), tracks_(static_cast<std::size_t>(nx) + 1) {}

  // One sweep on nThreads threads (fewer when the seam has fewer blocks);
  // returns the summaries of its blocks, in block order.
  std::span<const BlockSummary> Sweep(int nThreads) {
    const SweepPlan& plan = PlanFor(nThreads);
    // Each sweep's marks run from its stamp to its stamp plus ny, and the
    // next sweep's stamp is beyond them.
    const std::uint32_t stamp = ++nSweeps_ * static_cast<std::uint32_t>(c_.ny + 1);
    if (plan.nThreads == 1) {
      SweepShare(c_, plan, tracks_.data(), summaries_.data(), nullptr);
    } else {
      // Marks of blocks that the last plan did not have may be many sweeps
      // old, too old to compare with this sweep's.
      if (planIndex_ != lastPlanIndex_)
        for (BlockProgress& p : progress_) p.mark.store(stamp, std::memory_order_relaxed);
      nextBlock_->taken.store(0, std::memory_order_relaxed);
      const SharedSweep shared{progress_.data(), &nextBlock_->taken, stamp};
      auto share = [&](int) { SweepShare(c_, plan, tracks_.data(), summaries_.data(), &shared); };
      (*team_)->Run(plan.nThreads, share);
    }
    lastPlanIndex_ = planIndex_;
    return {summaries_.data(), plan.blocks.size()};
  }

private:
  const SweepPlan& PlanFor(int nThreads) {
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

// Below this many elements a sweep is too short to pay for handing it over
// between threads.
constexpr long kMinElementsForThreads = 20000;
// Thread blocks of fewer rows than this give little to a thread.
constexpr int kMinRowsPerThread = 8;

// Blocks that one sweep of rows of ny columns has room for at once: each
// block runs its own rows' staircase and at least two chunks behind the
// block above, and a thread whose block has no room only waits. On a
// narrow seam (80 columns: two) the waits cost more than a second thread
// gives, and a timed choice among more counts would waste its probes.
int WavefrontRoom(int ny) {
  constexpr int kBlockRows = kStripsPerBlock * kRowsPerStrip;
  return (ny + kBlockRows - 1) / (kBlockRows + 2 * kMinChunkSteps);
}

// The largest thread count worth trying on a seam.
int MaxUsefulThreads(int nx, int ny) {
  if (static_cast<long>(nx) * ny < kMinElementsForThreads) return 1;
  return std::clamp(std::min(nx / kMinRowsPerThread, WavefrontRoom(ny)), 1, UsableCores());
}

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

}  // namespace

CodeFault FindCodeFault(const SeamState& seam, const MaterialTable& materials) {
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const int code = seam.Code(i, j);
      if (code == kOpenElementCode) continue;
      if (code == kInvalidElementCode) return {CodeFault::Kind::kInvalidCode, i, j, code};
      if (code > kOpenElementCode) return {CodeFault::Kind::kUnknownCode, i, j, code};
      if (!IsKnownMaterialType(materials[code].type)) return {CodeFault::Kind::kUndefinedType, i, j, code};
    }
  }
  return {};
}

void EvaluateElementStresses(SeamState& seam, const MaterialTable& materials, double seamThickness,
                             double rockModulus, OverclosureLog* overclosed) {
  const LawTable laws = MakeLawTable(materials);
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const double e = seam.U(i, j) / seamThickness;
      const KernelLaw& law = laws[seam.Code(i, j)];
      seam.Sigma(i, j) = LawStress(law, e, seam.Sigma(i, j), rockModulus);
      if (overclosed && law.law.type == kOpenLaw && OpenElementOverclosed(e)) overclosed->Add(i, j);
    }
  }
}

namespace {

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

// The thread count the settings or the environment fix, or 0 for the
// chooser's.
int FixedThreads(const SorSettings& settings) {
  return settings.nThreads > 0 ? settings.nThreads : SolverThreadsFromEnvironment();
}

SorResult Solve(SeamState& seam, const SorSettings& settings, const MaterialTable& materials,
                const SorProgressSink& progress, const SweepThreadSchedule& schedule) {
  assert(FindCodeFault(seam, materials).kind == CodeFault::Kind::kNone);
  // On cache lines of their own: every update reads them, on every thread,
  // and a line shared with the caller's stack would travel between cores.
  struct alignas(64) SharedInputs {
    LawTable laws;
    SweepContext c;
  };
  const auto inputs = std::make_unique<SharedInputs>();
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
  const SweepContext& c = inputs->c;
  SorControl control(settings.maxIterations, settings.tolerance);
  SorResult result;
  SweepRunner runner(c, seam.Nx());
  std::optional<SweepThreads> threads;
  if (!schedule && control.RunsAnySweep()) threads.emplace(FixedThreads(settings), seam.Nx(), seam.Ny());
  for (int sweep = 1; control.RunsAnySweep(); ++sweep) {
    ApplyOuterBoundaries(seam, settings.boundary);
    const int nThreads = schedule ? schedule(sweep) : threads->Next(sweep);
    const auto start = std::chrono::steady_clock::now();
    const std::span<const BlockSummary> blocks = runner.Sweep(nThreads);
    if (threads && threads->Timed())
      threads->Record(sweep, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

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
    if (sweep % 100 == 0 && progress) progress(result.last);
    result.state = control.Check(sweep, maxChange, finite);
    if (result.state != SorControl::State::kIterate) break;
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
