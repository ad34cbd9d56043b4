// Strips, thread blocks, chunks and start lags of a sweep, and the thread
// counts a seam's shape has room for.
#include "lib/solver/sweepplan.h"

#include <algorithm>

#include "lib/solver/solverthreads.h"

namespace nemba {
namespace {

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

std::vector<Strip> MakeStrips(int nx) {
  std::vector<Strip> strips;
  int i = 1;
  for (; i + kRowsPerStrip - 1 <= nx; i += kRowsPerStrip) strips.push_back({i, kRowsPerStrip});
  for (; i <= nx; ++i) strips.push_back({i, 1});
  return strips;
}

std::vector<ThreadBlock> MakeBlocks(const std::vector<Strip>& strips, int stripsPerBlock) {
  std::vector<ThreadBlock> blocks;
  const int nStrips = static_cast<int>(strips.size());
  for (int s = 0; s < nStrips;) {
    // The rows left over join the last block of full strips.
    int end = std::min(s + stripsPerBlock, nStrips);
    while (end < nStrips && strips[end].nRows < kRowsPerStrip) ++end;
    int nRows = 0;
    for (int k = s; k < end; ++k) nRows += strips[k].nRows;
    blocks.push_back({s, end, strips[s].firstRow, nRows});
    s = end;
  }
  return blocks;
}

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

}  // namespace

SweepPlan MakeSweepPlan(int nx, int ny, int nThreads) {
  SweepPlan plan;
  plan.strips = MakeStrips(nx);
  // One thread: each strip sweeps whole rows.
  const int stripsPerBlock = nThreads > 1 ? kStripsPerBlock : 1;
  plan.chunk = nThreads > 1 ? ChunkSteps(ny, nThreads) : ny + kRowsPerStrip;
  plan.blocks = MakeBlocks(plan.strips, stripsPerBlock);
  plan.nThreads = std::max(1, std::min(nThreads, static_cast<int>(plan.blocks.size())));
  plan.startLag = StartLag(ny, stripsPerBlock * kRowsPerStrip, plan.nThreads);
  return plan;
}

int MaxUsefulThreads(int nx, int ny) {
  if (static_cast<long>(nx) * ny < kMinElementsForThreads) return 1;
  return std::clamp(std::min(nx / kMinRowsPerThread, WavefrontRoom(ny)), 1, UsableCores());
}

}  // namespace nemba
