// The sweep thread setting of the environment and the cores the process may use.
#include "lib/solver/solverthreads.h"

#include <gtest/gtest.h>

#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace nemba {
namespace {

// The cases show that only 1 to 256 parse; 0, 257, negatives, words, trailing characters,
// decimals, the empty string and null all give 0, while a leading space is accepted.
TEST(SolverThreads, ParsesOnlyAWholeCountInRange) {
  const struct {
    const char* text;
    int nThreads;
  } cases[] = {{"4", 4},  {"1", 1}, {"256", 256}, {"0", 0},  {"257", 0}, {"-2", 0},   {"auto", 0},
               {"3x", 0}, {"", 0},  {"2.5", 0},   {" 6", 6}, {"6 ", 0},  {nullptr, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseSolverThreads(c.text), c.nThreads) << (c.text ? c.text : "(unset)");
}

#if defined(__linux__)
TEST(SolverThreads, UsableCoresFollowTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableCores(), CPU_COUNT(&all));
  int firstCpu = 0;
  while (!CPU_ISSET(firstCpu, &all)) ++firstCpu;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(firstCpu, &one);
  // Pinning to that one CPU must bring the count to 1; the full mask is restored after.
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCores(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
#endif

}  // namespace
}  // namespace nemba
