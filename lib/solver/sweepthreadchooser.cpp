// Thread count of the seam sweeps by timing, with hysteresis.
#include "lib/solver/sweepthreadchooser.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace nemba {

SweepThreadChooser::SweepThreadChooser(int maxThreads, Memory memory)
    : maxThreads_(std::max(1, maxThreads)), memory_(std::move(memory)) {
  memory_.seconds.resize(maxThreads_ + 1, 0.0);
  if (memory_.current < 1 || memory_.current > maxThreads_) memory_.current = maxThreads_;
}

int SweepThreadChooser::ProbeCount(long probe) const {
  const int current = memory_.current;
  // A first look at about half the cores, which is best on a busy machine.
  const int half = (maxThreads_ + 1) / 2;
  if (Valid(half) && memory_.seconds[half] == 0.0) return half;
  if (probe % kFarProbeEvery == kFarProbeEvery - 1) {
    const int far = (probe / kFarProbeEvery) % 2 ? current / 2 : std::min(2 * current, maxThreads_);
    if (Valid(far)) return far;
  }
  const int step = probe % 2 ? 1 : -1;
  if (Valid(current + step)) return current + step;
  if (Valid(current - step)) return current - step;
  return 0;
}

int SweepThreadChooser::Next(bool timed) {
  running_ = memory_.current;
  if (!timed || maxThreads_ == 1) return running_;
  ++memory_.nSweeps;
  // The current count needs a time of its own before a probe compares with it.
  if (memory_.seconds[memory_.current] == 0.0) return running_;
  if (memory_.nSweeps % kProbePeriod == 0 || memory_.seconds[(maxThreads_ + 1) / 2] == 0.0) {
    if (const int probe = ProbeCount(memory_.nSweeps / kProbePeriod)) running_ = probe;
  }
  return running_;
}

void SweepThreadChooser::Record(double seconds) {
  if (running_ == memory_.current) {
    // The faster of the last two, so that one sweep slowed by an interrupt
    // does not make a probe look better than it is.
    const double previous = previousCurrent_ > 0 ? previousCurrent_ : seconds;
    memory_.seconds[running_] = std::min(seconds, previous);
    previousCurrent_ = seconds;
    return;
  }
  memory_.seconds[running_] = seconds;
  if (seconds < memory_.seconds[memory_.current] * (1.0 - kHysteresis)) {
    memory_.current = running_;
    previousCurrent_ = seconds;
  }
}

namespace {

constexpr std::size_t kMaxShapes = 64;

struct ShapeMemories {
  std::mutex mutex;
  std::map<std::tuple<int, int, int>, SweepThreadChooser::Memory> byShape;
};

ShapeMemories& Memories() {
  static ShapeMemories memories;
  return memories;
}

}  // namespace

SweepThreadChooser::Memory SweepThreadChooser::Recall(int nx, int ny, int maxThreads) {
  ShapeMemories& m = Memories();
  std::lock_guard lock(m.mutex);
  const auto found = m.byShape.find({nx, ny, maxThreads});
  return found == m.byShape.end() ? Memory{} : found->second;
}

void SweepThreadChooser::Remember(int nx, int ny, int maxThreads, const Memory& memory) {
  ShapeMemories& m = Memories();
  std::lock_guard lock(m.mutex);
  if (m.byShape.size() >= kMaxShapes) m.byShape.clear();
  m.byShape[{nx, ny, maxThreads}] = memory;
}

}  // namespace nemba
