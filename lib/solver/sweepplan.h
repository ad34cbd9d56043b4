// How one sweep is cut into strips of rows and the strips into thread
// blocks, and how many threads a seam has room for.
#pragma once

#include <vector>

namespace nemba {

// Rows that a strip updates together, each one column behind the row above.
constexpr int kRowsPerStrip = 4;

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

// The plan of a sweep of rows 1..nx, each of ny columns, on nThreads
// threads (from 1); its nThreads is lower when the seam has fewer blocks.
SweepPlan MakeSweepPlan(int nx, int ny, int nThreads);

// The largest thread count worth trying on a seam of nx rows of ny
// columns: 1 on a small seam, never more than the usable cores.
int MaxUsefulThreads(int nx, int ny);

}  // namespace nemba
