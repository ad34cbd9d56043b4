// Chooses how many threads run each sweep of a seam solve. Every thread count
// gives the same bits, so the choice is only about speed, and the fastest
// count depends on the machine and on how busy it is. The chooser times the
// sweeps: it starts on all cores and takes a first look at half of them,
// and at one when half were faster; then it runs its current choice and, every few sweeps, one sweep
// with a neighbouring count (now and then half the current one), and moves
// to a count that was clearly faster twice in a row. A sweep on another count
// than the sweep before first moves the seam's rows into the caches of its
// threads and is slower for it (by a third on the seams measured), so it is
// not timed: a probe runs two sweeps and only its second counts. What it
// learnt stays with the grid shape for the next solve of the process.
#pragma once

#include <vector>

namespace nemba {

class SweepThreadChooser {
public:
  // A probe every kProbePeriod sweeps at first, ever more seldom (down to
  // one in kMaxProbeGap) while the probes lose, and often again when the
  // current count's time changes by kChangeFactor; one in kFarProbeEvery
  // probes tries half the current count instead of a neighbour. A probe wins
  // when it is faster than the current count by more than kHysteresis, and
  // is then run once more.
  static constexpr int kProbePeriod = 16;
  static constexpr int kMaxProbeGap = 256;
  static constexpr double kChangeFactor = 1.25;
  static constexpr int kFarProbeEvery = 4;
  static constexpr double kHysteresis = 0.04;
  // Weight of the latest sweep in the current count's running mean.
  static constexpr double kCurrentWeight = 1.0 / 8;

  // What the solves of one grid shape have learnt: seconds of one sweep per
  // thread count (index = count, 0 when not timed yet), and the choice.
  struct Memory {
    std::vector<double> seconds;
    int current = 0;
    long nSweeps = 0;
    long nProbes = 0;
    long nextProbe = 0;  // the sweep of the next probe
    int probeGap = kProbePeriod;
    double settledSeconds = 0;  // the current count's time when a probe last lost
    // A probe cut off by the end of a solve goes on in the next one.
    int probing = 0;     // a probe whose timed sweep is still to come
    int confirming = 0;  // a probe that won once, to be run again
  };

  // Counts from 1 to maxThreads; memory from Recall.
  SweepThreadChooser(int maxThreads, Memory memory);

  // Threads of the next sweep. With timed false (a sweep whose time would
  // include waking the workers), the current choice.
  int Next(bool timed);
  // The duration of the sweep Next(true) chose; ignored for a sweep on
  // another count than the sweep before.
  void Record(double seconds);

  const Memory& Learnt() const { return memory_; }

  // The process's memory of a grid shape (empty when new), and its update.
  static Memory Recall(int nx, int ny, int maxThreads);
  static void Remember(int nx, int ny, int maxThreads, const Memory& memory);

private:
  int FirstLook() const;  // a count still to be tried first, or 0
  int ProbeCount(long probe) const;
  int Choose(bool timed);
  bool Valid(int n) const { return n >= 1 && n <= maxThreads_ && n != memory_.current; }

  int maxThreads_;
  Memory memory_;
  int running_ = 0;         // count of the sweep being timed
  bool warmingUp_ = false;  // the sweep being timed runs on another count than the one before
};

}  // namespace nemba
