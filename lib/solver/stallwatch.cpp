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
  const double size = std::fabs(maxChange);
  // A sweep that changed nothing has converged; the floor keeps its logarithm finite.
  logSum_ += std::log(std::max(size, std::numeric_limits<double>::min()));
  blockHigh_ = std::max(blockHigh_, size);
  lowestBlockEnded_ = false;
  if (sweep % kBlockSweeps != 0) return false;

  const int block = sweep / kBlockSweeps;
  if (lowestHigh_ < 0.0 || blockHigh_ < lowestHigh_) {
    lowestHigh_ = blockHigh_;
    lowestBlockEnded_ = true;
  }
  blockSums_[static_cast<std::size_t>(block % kSteadyBlocks)] = logSum_;
  logSum_ = 0.0;
  blockHigh_ = 0.0;
  if (block < kBlocksPerLevel) return false;

  double sum = 0.0;
  for (int b = block - kBlocksPerLevel + 1; b <= block; ++b)
    sum += blockSums_[static_cast<std::size_t>(b % kSteadyBlocks)];
  const double level = sum / kLevelSweeps;
  const int judged = block - kBlocksPerLevel;  // levels judged before this one
  const auto slot = [](int n) { return static_cast<std::size_t>(n % (kBlocksPerStall + 1)); };
  const double best = judged == 0 ? level : std::min(level, bestLevels_[slot(judged - 1)]);
  bestLevels_[slot(judged)] = best;
  if (judged < kBlocksPerStall) return false;
  const bool fallsFast =
      best <= bestLevels_[slot(judged - kBlocksPerStall)] - kProgressPerSweep * kStallSweeps;
  return !fallsFast && !FallsSteadily(block, sweep, level);
}

bool StallWatch::FallsSteadily(int block, int sweep, double level) const {
  // The least-squares line through the block means, against the block number
  // counted from the middle of the blocks.
  constexpr double kMiddle = (kSteadyBlocks - 1) / 2.0;
  const auto meanOf = [&](int k) {  // k = 0 for the oldest block
    return blockSums_[static_cast<std::size_t>((block - kSteadyBlocks + 1 + k) % kSteadyBlocks)] /
           kBlockSweeps;
  };
  double mean = 0.0;
  for (int k = 0; k < kSteadyBlocks; ++k) mean += meanOf(k);
  mean /= kSteadyBlocks;
  double sxx = 0.0, sxy = 0.0;
  for (int k = 0; k < kSteadyBlocks; ++k) {
    const double x = k - kMiddle;
    sxx += x * x;
    sxy += x * (meanOf(k) - mean);
  }
  const double slope = sxy / sxx;  // per block
  double squares = 0.0;
  for (int k = 0; k < kSteadyBlocks; ++k) {
    const double off = meanOf(k) - mean - slope * (k - kMiddle);
    squares += off * off;
  }
  const double slopeError = std::sqrt(squares / (kSteadyBlocks - 2) / sxx);
  // The fall a block that reaches the tolerance with the last sweep needs; none once the level is there.
  const double neededFall =
      std::max(0.0, level - logTolerance_) / std::max(1, sweepLimit_ - sweep) * kBlockSweeps;
  return slope < 0.0 && -slope >= neededFall && -slope >= kSteadiness * slopeError;
}

}  // namespace nemba
