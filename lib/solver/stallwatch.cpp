// Cycle and progress rules of a seam solve.
#include "lib/solver/stallwatch.h"

#include <cmath>
#include <cstddef>

namespace nemba {

bool StallWatch::Stalled(int sweep, double maxChange, int i, int j) {
  const SweepMark mark{maxChange, i, j};
  const bool repeats = Repeats(sweep, mark);
  const bool flat = Flat(sweep, maxChange);
  return repeats || flat;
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

bool StallWatch::Flat(int sweep, double maxChange) {
  const double size = std::fabs(maxChange);
  // Progress counts from the largest change so far: a solve whose first
  // sweeps change little and whose changes then grow (a new step's yield
  // spreading) has made none yet.
  if (peakSweep_ == 0 || size > peak_) {
    peak_ = least_ = size;
    peakSweep_ = leastSweep_ = sweep;
    return false;
  }
  if (size < least_) {
    least_ = size;
    leastSweep_ = sweep;
    return false;
  }
  const int age = sweep - leastSweep_;
  return age >= kLeastFlatSweeps && age >= 2 * (leastSweep_ - peakSweep_);
}

}  // namespace nemba
