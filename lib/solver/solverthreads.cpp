// Cores available to the process and the environment's sweep thread setting.
#include "lib/solver/solverthreads.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace nemba {

// Counts the CPUs this process may run on from its affinity mask on Linux, otherwise from the
// hardware concurrency, and never returns less than 1.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int n = CPU_COUNT(&mask);
    if (n > 0) return n;
  }
#endif
  // hardware_concurrency gives 0 when it cannot tell, so that case falls back to 1.
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

int ParseSolverThreads(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // Trailing text, zero, negatives or counts above kMaxSolverThreads give 0, so "4" gives 4 but
  // "4x" gives 0.
  if (*end != '\0' || n < 1 || n > kMaxSolverThreads) return 0;
  return static_cast<int>(n);
}

// An unset variable reaches the parser as null and gives 0.
int SolverThreadsFromEnvironment() {
  return ParseSolverThreads(std::getenv("KOVRA_SOLVER_THREADS"));
}

}  // namespace nemba
