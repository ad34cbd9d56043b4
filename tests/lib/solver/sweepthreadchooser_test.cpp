// Thread count of the seam sweeps: where the chooser settles for given sweep
// times, how little it strays from the best, and what a later solve recalls.
#include "lib/solver/sweepthreadchooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace nemba {
namespace {

using SweepSeconds = std::function<double(int nThreads)>;

// Runs nSweeps timed sweeps with the given time per thread count; returns
// the count each sweep ran on.
std::vector<int> RunSweeps(SweepThreadChooser& chooser, int nSweeps, const SweepSeconds& seconds) {
  std::vector<int> counts;
  for (int s = 0; s < nSweeps; ++s) {
    const int n = chooser.Next(true);
    chooser.Record(seconds(n));
    counts.push_back(n);
  }
  return counts;
}

struct ChooserCase {
  const char* name;
  int maxThreads;
  SweepSeconds seconds;
  int settlesOn;
};

void PrintTo(const ChooserCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooserSettles : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ChooserSettles, OnTheFastestCountAndRarelyLeavesIt) {
  const ChooserCase& c = GetParam();
  SweepThreadChooser chooser(c.maxThreads, {});
  const std::vector<int> counts = RunSweeps(chooser, 400, c.seconds);
  EXPECT_EQ(chooser.Learnt().current, c.settlesOn);
  // After settling, only the probes run on another count, one in every
  // probe period.
  const int nSettled = 200;
  int nElsewhere = 0;
  for (std::size_t s = counts.size() - nSettled; s < counts.size(); ++s)
    nElsewhere += counts[s] != c.settlesOn;
  EXPECT_LE(nElsewhere, (nSettled + SweepThreadChooser::kProbePeriod - 1) / SweepThreadChooser::kProbePeriod);
  for (int n : counts) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, c.maxThreads);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timings, ChooserSettles,
    ::testing::Values(
        ChooserCase{"all cores fastest", 8, [](int n) { return 1.0 / n; }, 8},
        ChooserCase{"busy machine, three fastest", 8, [](int n) { return 1.0 + (n - 3) * (n - 3); }, 3},
        ChooserCase{"one thread fastest", 4, [](int n) { return 1.0 + n; }, 1},
        ChooserCase{"two cores", 2, [](int n) { return 1.0 / n; }, 2},
        ChooserCase{"one core", 1, [](int) { return 1.0; }, 1},
        ChooserCase{"flat within the hysteresis", 8, [](int n) { return 1.0 - 0.001 * (8 - n); }, 8}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(SweepThreadChooser, FollowsAMachineThatGetsBusy) {
  SweepThreadChooser chooser(8, {});
  RunSweeps(chooser, 100, [](int n) { return 1.0 / n; });
  ASSERT_EQ(chooser.Learnt().current, 8);
  // Other work takes all but two cores: more threads than two only wait.
  RunSweeps(chooser, 400, [](int n) { return n <= 2 ? 1.0 / n : 0.5 * n; });
  EXPECT_EQ(chooser.Learnt().current, 2);
}

TEST(SweepThreadChooser, ProbesGrowRareWhileTheyLoseAndComeBackWhenTheMachineChanges) {
  SweepThreadChooser chooser(8, {});
  const auto allCores = [](int n) { return 1.0 / n; };
  RunSweeps(chooser, 1000, allCores);
  const std::vector<int> steady = RunSweeps(chooser, 1024, allCores);
  // Each probe runs two sweeps: one to warm up, one timed.
  const long nProbeSweeps = std::count_if(steady.begin(), steady.end(), [](int n) { return n != 8; });
  EXPECT_LE(nProbeSweeps, 2 * (1024 / SweepThreadChooser::kMaxProbeGap + 1));
  // Other work takes half the cores: the current count's sweeps slow down,
  // and the probes that find the faster count come within a few periods.
  const std::vector<int> busy =
      RunSweeps(chooser, 8 * SweepThreadChooser::kProbePeriod, [](int n) { return n <= 4 ? 1.0 / n : 1.0; });
  EXPECT_EQ(chooser.Learnt().current, 4);
}

TEST(SweepThreadChooser, DoesNotHoldTheCostOfChangingCountsAgainstAProbe) {
  // The first sweep on another count than the sweep before takes 40% longer
  // (the rows move to the caches of other cores): timed as it is, one thread
  // would lose to two although it is a quarter faster.
  SweepThreadChooser chooser(2, {});
  int previous = 0;
  const std::vector<int> counts = RunSweeps(chooser, 200, [&](int n) {
    const double steady = n == 1 ? 0.95 : 1.3;
    const double seconds = previous != 0 && n != previous ? 1.4 * steady : steady;
    previous = n;
    return seconds;
  });
  EXPECT_EQ(chooser.Learnt().current, 1);
  EXPECT_EQ(counts.back(), 1);
}

TEST(SweepThreadChooser, ClimbsAsReadilyAsItDescends) {
  // Half the cores win the first look; the best count lies just above them.
  SweepThreadChooser chooser(8, {});
  RunSweeps(chooser, 120, [](int n) { return n <= 6 ? 1.0 + 0.1 * (6 - n) : 1.0 + 0.5 * (n - 6); });
  EXPECT_EQ(chooser.Learnt().current, 6);
}

TEST(SweepThreadChooser, LooksAtOneThreadOnlyWhenFewerThreadsWereFaster) {
  const auto countOnes = [](const std::vector<int>& counts) {
    return std::count(counts.begin(), counts.end(), 1);
  };
  // Idle machine: half the cores lose to all, so one thread is never tried.
  SweepThreadChooser idle(8, {});
  EXPECT_EQ(countOnes(RunSweeps(idle, 400, [](int n) { return 1.0 / n; })), 0);
  // Busy machine: half the cores win, and one thread is looked at at once.
  SweepThreadChooser busy(8, {});
  const std::vector<int> counts = RunSweeps(busy, 10, [](int n) { return 1.0 + n; });
  EXPECT_GT(countOnes(counts), 0);
}

TEST(SweepThreadChooser, AProbeThatWonAtTheEndOfASolveIsConfirmedInTheNext) {
  const auto halfFastest = [](int n) { return n == 4 ? 0.5 : 1.0; };
  SweepThreadChooser first(8, {});
  RunSweeps(first, 3, halfFastest);  // all cores, then half of them: warm-up and a win
  SweepThreadChooser second(8, first.Learnt());
  EXPECT_EQ(second.Next(false), 8);  // the first sweep of a solve wakes the workers: not timed
  const std::vector<int> counts = RunSweeps(second, 2, halfFastest);
  EXPECT_EQ(counts, (std::vector<int>{4, 4}));
  EXPECT_EQ(second.Learnt().current, 4);
}

TEST(SweepThreadChooser, UntimedSweepsRunTheCurrentCount) {
  SweepThreadChooser chooser(8, {});
  for (int s = 0; s < 20; ++s) EXPECT_EQ(chooser.Next(false), 8);
}

TEST(SweepThreadChooser, ALaterSolveStartsFromWhatTheLastLearnt) {
  {
    SweepThreadChooser first(6, SweepThreadChooser::Recall(91, 37, 6));
    RunSweeps(first, 200, [](int n) { return 1.0 + (n - 2) * (n - 2); });
    SweepThreadChooser::Remember(91, 37, 6, first.Learnt());
  }
  SweepThreadChooser second(6, SweepThreadChooser::Recall(91, 37, 6));
  EXPECT_EQ(second.Next(true), 2);
  // Another shape starts afresh, on all its threads.
  SweepThreadChooser other(6, SweepThreadChooser::Recall(92, 37, 6));
  EXPECT_EQ(other.Next(false), 6);
}

}  // namespace
}  // namespace nemba
