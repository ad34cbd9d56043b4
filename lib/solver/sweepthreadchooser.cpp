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

int SweepThreadChooser::FirstLook() const {
  // Besides all cores: about half of them, and one when half were faster
  // than all, as on a busy machine, where one may be best, far from where
  // the neighbours' probes would soon lead. On an idle machine a sweep on
  // one thread costs several on all cores, for nothing.
  const std::vector<double>& seconds = memory_.seconds;
  const int half = (maxThreads_ + 1) / 2;
  if (Valid(half) && seconds[half] == 0.0) return half;
  const bool halfWasFaster = seconds[half] > 0.0 && seconds[half] < seconds[maxThreads_];
  if (halfWasFaster && Valid(1) && seconds[1] == 0.0) return 1;
  return 0;
}

int SweepThreadChooser::ProbeCount(long probe) const {
  const int current = memory_.current;
  if (const int first = FirstLook()) return first;
  // Now and then half the current count: on a machine that has become busy
  // the best count may be far below. (Twice the count is not tried: there a
  // single sweep can cost many, when one of its threads loses its core.)
  if (probe % kFarProbeEvery == kFarProbeEvery - 1 && Valid(current / 2)) return current / 2;
  // The neighbours take turns among the probes that are not far ones, so
  // that the far probes never keep one side from being tried.
  const long neighbourProbe = probe - probe / kFarProbeEvery;
  const int step = neighbourProbe % 2 ? -1 : 1;
  if (Valid(current + step)) return current + step;
  if (Valid(current - step)) return current - step;
  return 0;
}

int SweepThreadChooser::Next(bool timed) {
  const int previous = running_;
  running_ = Choose(timed);
  warmingUp_ = previous != 0 && running_ != previous;
  return running_;
}

int SweepThreadChooser::Choose(bool timed) {
  const int current = memory_.current;
  if (!timed || maxThreads_ == 1) return current;
  ++memory_.nSweeps;
  // The current count needs a time of its own before a probe compares with it.
  if (memory_.seconds[current] == 0.0) return current;
  if (memory_.probing) return memory_.probing;
  if (memory_.confirming) return memory_.confirming;
  if (FirstLook() || memory_.nSweeps >= memory_.nextProbe) {
    memory_.probing = ProbeCount(memory_.nProbes++);
    memory_.nextProbe = memory_.nSweeps + memory_.probeGap;
    if (memory_.probing) return memory_.probing;
  }
  return current;
}

void SweepThreadChooser::Record(double seconds) {
  if (warmingUp_) return;
  memory_.probing = 0;
  double& estimate = memory_.seconds[running_];
  if (running_ == memory_.current) {
    // A running mean of the last sweeps, slow ones included: on a busy
    // machine a thread that loses its core holds up every thread behind it,
    // which happens the more often the more threads a sweep has.
    estimate = estimate > 0 ? estimate + kCurrentWeight * (seconds - estimate) : seconds;
    // The machine has changed (other work came or went): probe often again.
    const double settled = memory_.settledSeconds;
    if (settled > 0 && (estimate > settled * kChangeFactor || estimate * kChangeFactor < settled)) {
      memory_.probeGap = kProbePeriod;
      memory_.nextProbe = std::min(memory_.nextProbe, memory_.nSweeps + 1);
      memory_.settledSeconds = estimate;
    }
    return;
  }
  const bool faster = seconds < memory_.seconds[memory_.current] * (1.0 - kHysteresis);
  // A probe that wins is run once more, and the choice moves only when it
  // wins again: one sweep's time can be far off.
  if (faster && memory_.confirming == running_) {
    estimate = std::max(seconds, estimate);
    memory_.current = running_;
    memory_.probeGap = kProbePeriod;
    memory_.settledSeconds = 0;
    memory_.confirming = 0;
    return;
  }
  estimate = seconds;
  memory_.confirming = faster ? running_ : 0;
  if (!faster) {
    // Each probe that loses halves how often the probes come, down to one
    // in kMaxProbeGap sweeps: on a machine whose load stays as it is, they
    // only cost time.
    memory_.probeGap = std::min(2 * memory_.probeGap, kMaxProbeGap);
    memory_.settledSeconds = memory_.seconds[memory_.current];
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
