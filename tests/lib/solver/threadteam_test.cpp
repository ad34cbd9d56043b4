// Persistent worker team: every share runs once per request, at the same
// time as the others, and teams are lent to one caller at a time.
#include "lib/solver/threadteam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace nemba {
namespace {

TEST(ThreadTeam, RunsEachShareOnceForAnyCountInTurn) {
  ThreadTeam team;
  for (int nThreads : {1, 4, 2, 7, 3, 1, 7}) {
    std::vector<std::atomic<int>> runs(nThreads);
    auto work = [&](int k) { runs[k].fetch_add(1); };
    team.Run(nThreads, work);
    for (int k = 0; k < nThreads; ++k) EXPECT_EQ(runs[k].load(), 1) << nThreads << " threads, share " << k;
  }
}

TEST(ThreadTeam, SharesRunAtTheSameTime) {
  // Each share waits until every share has started: this ends only if they
  // all run at once, as the pipelined sweep needs.
  ThreadTeam team;
  const int nThreads = team.Capacity(5);
  ASSERT_EQ(nThreads, 5);
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> started{0};
    auto work = [&](int) {
      started.fetch_add(1);
      while (started.load() < nThreads) {
      }
    };
    team.Run(nThreads, work);
    EXPECT_EQ(started.load(), nThreads);
  }
}

TEST(ThreadTeam, LendsEachTeamToOneCallerAtATime) {
  ThreadTeam* first;
  {
    ThreadTeam::Lease a = ThreadTeam::Borrow();
    ThreadTeam::Lease b = ThreadTeam::Borrow();
    EXPECT_NE(&*a, &*b);
    first = &*a;
  }
  // Returned teams are lent again rather than made anew.
  ThreadTeam::Lease c = ThreadTeam::Borrow();
  ThreadTeam::Lease d = ThreadTeam::Borrow();
  EXPECT_TRUE(&*c == first || &*d == first);
}

}  // namespace
}  // namespace nemba
