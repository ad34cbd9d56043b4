// The rate of fall of a solve's largest change and what is left to go.
#include "lib/solver/remainingchange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace nemba {
namespace {

// The ratio per sweep at which `high` fell to `low` over `nSweeps` sweeps;
// +infinity when it did not fall from nothing.
double RatePerSweep(double high, double low, int nSweeps) {
  if (high <= 0.0) return low <= 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
  return std::pow(low / high, 1.0 / nSweeps);
}

}  // namespace

void RemainingChange::Add(double maxChange) {
  recent_[static_cast<std::size_t>(nSweeps_ % kBlockSweeps)] = std::fabs(maxChange);
  ++nSweeps_;
  if (nSweeps_ % kBlockSweeps == 0) TakeBlock();
}

void RemainingChange::TakeBlock() {
  blockHighs_.push_back(RecentHigh());
  const std::size_t n = blockHighs_.size();
  if (n < 2) return;
  const double last = blockHighs_[n - 1];
  const double overLastBlock = RatePerSweep(blockHighs_[n - 2], last, kBlockSweeps);
  // The latter half of the blocks: from block n / 2 (0-based) to the last.
  const std::size_t from = std::min(n / 2, n - 2);
  const double overHalf =
      RatePerSweep(blockHighs_[from], last, static_cast<int>(n - 1 - from) * kBlockSweeps);
  rate_ = std::max({knownRate_, overLastBlock, overHalf});
}

double RemainingChange::RecentHigh() const {
  const int n = std::min(nSweeps_, kBlockSweeps);
  return *std::max_element(recent_.begin(), recent_.begin() + n);
}

double RemainingChange::Remaining() const {
  if (nSweeps_ == 0) return std::numeric_limits<double>::infinity();
  const double high = RecentHigh();
  if (high == 0.0) return 0.0;
  if (!(rate_ > 0.0 && rate_ < 1.0)) return std::numeric_limits<double>::infinity();
  return high * rate_ / (1.0 - rate_);
}

}  // namespace nemba
