// Cycle and progress rules of a seam solve.
#include "lib/solver/stallwatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace nemba {

bool StallWatch::Stalled(int sweep, double maxChange, int i, int j) {
  const SweepMark mark{maxChange, i, j};
  const bool repeats = Repeats(sweep, mark);
  const bool noProgress = NoProgress(sweep, maxChange);
  return repeats || noProgress;
}

bool StallWatch::SweepMark::Alike(const SweepMark& other) const {
  return i == other.i && j == other.j &&
         std::fabs(change - other.change) <= kAlikeShare * std::fabs(other.change);
}

bool StallWatch::Repeats(int sweep, const SweepMark& mark) {
  constexpr int kSlots = kLongestPeriod + 1;
  bool cycle = false;
  for (int period = kShortestPeriod; period <= kLongestPeriod; ++period) {
    const bool same =
        sweep > period && recent_[static_cast<std::size_t>((sweep - period) % kSlots)].Alike(mark);
    int& n = nRepeated_[static_cast<std::size_t>(period)];
    n = same ? n + 1 : 0;
    cycle = cycle || n >= kCycleRepeatsPerPeriodSweep * period;
  }
  recent_[static_cast<std::size_t>(sweep % kSlots)] = mark;
  return cycle;
}

bool StallWatch::NoProgress(int sweep, double maxChange) {
  // A sweep that changed nothing has converged; the floor keeps its logarithm finite.
  logSum_ += std::log(std::max(std::fabs(maxChange), std::numeric_limits<double>::min()));
  if (sweep % kBlockSweeps == 0) {
    const int block = sweep / kBlockSweeps;
    blockSums_[static_cast<std::size_t>(block % kBlocksCompared)] = logSum_;
    logSum_ = 0.0;
    if (block >= kBlocksCompared) {
      constexpr int kHalf = kBlocksCompared / 2;
      double recent = 0.0, before = 0.0;
      for (int k = 0; k < kHalf; ++k) {
        recent += blockSums_[static_cast<std::size_t>((block - k) % kBlocksCompared)];
        before += blockSums_[static_cast<std::size_t>((block - kHalf - k) % kBlocksCompared)];
      }
      if (recent <= before + kProgressSweeps * std::log1p(-kProgressShare)) lastProgress_ = sweep;
    }
  }
  return sweep - lastProgress_ >= kStallSweeps;
}

}  // namespace nemba
