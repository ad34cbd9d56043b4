// How many threads the seam sweep may use: the cores this process may run on
// and the user's override in the environment.
#pragma once

namespace nemba {

// Cores the process may run on: the CPU affinity mask where the system has
// one, otherwise the hardware's thread count; at least 1.
int UsableCores();

// The sweep threads the environment variable KOVRA_SOLVER_THREADS asks for:
// its value when it is a whole number from 1 to kMaxSolverThreads, otherwise
// 0 (unset, "0", "auto" or anything else: the solver chooses).
int SolverThreadsFromEnvironment();

// Parses one value of that variable by the same rule.
int ParseSolverThreads(const char* text);

inline constexpr int kMaxSolverThreads = 256;

}  // namespace nemba
