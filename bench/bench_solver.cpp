// Solver benchmark: time per element and sweep of the seam SOR on synthetic
// seams of 300x400, 600x800 and 2970x80 elements (solid coal, a panel of entries with
// yield-zone ribs, and gob): the plain sweep (the tests' reference
// transcription), the production kernel on each fixed thread count from 1 to
// the cores the process may use, and on its own choice, taking turns in one
// run. A summary after the benchmarks gives each as ns per element and sweep
// and as its ratio to the plain sweep, and the sweeps one pass needs to
// converge (60x80 to 600x800), and by each retry method, stopping on what is
// left to go (60x80 and 300x400), with its time per element and sweep. The influence step of one off-seam
// plane (stress with its cut-off, displacement without) is timed on a 600x800 seam of 30 in elements, under a
// 30x40 grid of 600 in blocks 3600 in away, on one and two threads and on the threads the step chooses.
//
//   bench_solver [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lib/solver/offseam.h"
#include "lib/solver/retriedsolve.h"
#include "lib/solver/seamsolver.h"
#include "lib/solver/solverthreads.h"
#include "tests/lib/solver/referencesor.h"
#include "tests/lib/solver/syntheticseam.h"

namespace {

using nemba::test::MakeSyntheticModel;
using nemba::test::SyntheticModel;
using Grid = std::pair<int, int>;

constexpr int kSweepsPerIteration = 20;

constexpr int kAutomatic = 0;

struct KernelFigures {
  double plainNs = 0;
  std::vector<std::pair<int, double>> kernelNs;  // threads (kAutomatic: its own choice), ns
};
std::map<Grid, KernelFigures> kernelFigures;
std::map<Grid, int> sweepsPerPass;
struct RetriedPass {
  int sweeps = 0;
  double ns = 0;  // per element and sweep
};
std::map<std::pair<Grid, int>, RetriedPass> retriedPasses;  // by grid and index of the retry method

// Times `sweepOnce` (which runs a number of sweeps and returns it) per
// benchmark iteration; returns ns per element and sweep.
template <typename SweepOnce>
double TimeSweeps(benchmark::State& state, int nx, int ny, SweepOnce sweepOnce) {
  long sweeps = 0;
  double ns = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sweeps += sweepOnce();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  const double perElementSweep = ns / (static_cast<double>(nx) * ny * static_cast<double>(sweeps));
  state.counters["ns_per_element_sweep"] = perElementSweep;
  return perElementSweep;
}

SyntheticModel FixedSweepModel(int nx, int ny) {
  SyntheticModel model = MakeSyntheticModel(nx, ny);
  model.settings.tolerance = 0.0;  // never converges: every call runs to its limit
  model.settings.maxIterations = kSweepsPerIteration;
  return model;
}

// The plain sweep, the production kernel on each fixed thread count from 1 to
// the cores the process may use, and on its own choice, all on copies of one
// model and taking turns every kSweepsPerIteration sweeps, so that a busy
// machine slows each alike; every copy stays bit for bit the plain one.
void BM_ThreadCounts(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  SyntheticModel plain = FixedSweepModel(nx, ny);
  struct Kernel {
    int nThreads;
    nemba::SorSettings settings;
    nemba::SeamState seam;
    double ns = 0;
  };
  std::vector<Kernel> kernels;
  for (int n = 1; n <= nemba::UsableCores(); ++n)
    kernels.push_back({n, plain.settings, nemba::test::ToSeamState(plain.seam)});
  kernels.push_back({kAutomatic, plain.settings, nemba::test::ToSeamState(plain.seam)});
  for (Kernel& k : kernels) k.settings.nThreads = k.nThreads == kAutomatic ? 0 : k.nThreads;
  double plainNs = 0;
  long sweeps = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sweeps += nemba::test::ReferenceSolveSeamSOR(plain.seam, plain.settings, plain.materials).sweeps;
    plainNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    for (Kernel& k : kernels) {
      const auto kernelStart = std::chrono::steady_clock::now();
      nemba::SolveSeam(k.seam, k.settings, plain.materials, nullptr);
      k.ns +=
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - kernelStart).count();
    }
  }
  for (const Kernel& k : kernels)
    if (nemba::test::CountDifferingBits(plain.seam, k.seam) != 0) state.SkipWithError("results differ");
  const double elementSweeps = static_cast<double>(nx) * ny * static_cast<double>(sweeps);
  KernelFigures& f = kernelFigures[{nx, ny}];
  f.plainNs = plainNs / elementSweeps;
  f.kernelNs.clear();
  for (const Kernel& k : kernels) f.kernelNs.emplace_back(k.nThreads, k.ns / elementSweeps);
  state.counters["plain_ns"] = f.plainNs;
  state.counters["auto_ns"] = f.kernelNs.back().second;
  state.counters["auto_ratio"] = f.plainNs / f.kernelNs.back().second;
}

// One pass from rest to the model's own tolerance.
void BM_PassToConvergence(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  const SyntheticModel model = MakeSyntheticModel(nx, ny);
  int sweeps = 0;
  TimeSweeps(state, nx, ny, [&] {
    nemba::SeamState seam = nemba::test::ToSeamState(model.seam);
    return sweeps = nemba::SolveSeam(seam, model.settings, model.materials, nullptr).sweeps;
  });
  state.counters["sweeps_per_pass"] = sweeps;
  sweepsPerPass[{nx, ny}] = sweeps;
}

// The seam solves' retry methods after the model's own update at its factor.
std::vector<nemba::SolveMethod> RetryMethods() {
  return nemba::SeamRetryMethods(MakeSyntheticModel(60, 80).settings.omega);
}

// One pass from rest by a retry method (argument 2: its index in the list),
// stopping as a retry does, on what is left to go.
void BM_RetriedPassToConvergence(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  const int index = static_cast<int>(state.range(2));
  const nemba::SolveMethod method = RetryMethods()[static_cast<std::size_t>(index)];
  const SyntheticModel model = MakeSyntheticModel(nx, ny);
  const nemba::SolveAttempt attempt =
      nemba::RetriedSolve({model.settings.omega, nemba::SweepUpdate::kModel}, RetryMethods())
          .AttemptWith(method, model.settings.maxIterations);
  nemba::SorSettings settings = model.settings;
  settings.omega = attempt.Relaxation();
  settings.update = method.update;
  settings.stop = attempt.stop;
  int sweeps = 0;
  const double ns = TimeSweeps(state, nx, ny, [&] {
    nemba::SeamState seam = nemba::test::ToSeamState(model.seam);
    return sweeps = nemba::SolveSeam(seam, settings, model.materials, nullptr).sweeps;
  });
  state.counters["sweeps_per_pass"] = sweeps;
  retriedPasses[{{nx, ny}, index}] = {sweeps, ns};
}

// Arguments: 1 stress, 0 displacement; threads (0: the step's own choice).
void BM_InfluencePerPlane(benchmark::State& state) {
  const bool stress = state.range(0) == 1;
  const nemba::InfluenceGrid seam{600, 800, 30.0, 0.0, 0.0}, plane{30, 40, 600.0, 0.0, 0.0};
  nemba::DMatrix u = nemba::dmatrix(0, 601, 0, 801), target = nemba::dmatrix(1, 30, 1, 40);
  for (int i = 1; i <= 600; ++i)
    for (int j = 1; j <= 800; ++j) u(i, j) = (i > 150 && i < 450 && j > 200 && j < 600) ? 60.0 : 0.3;
  nemba::InfluenceOptions options;
  options.nThreads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (stress)
      nemba::AddInterseamStress(u, seam, target, plane, false, -3600.0, 3.0e6, 178.88543701171875, options);
    else
      nemba::AddRemoteDisplacement(u, seam, target, plane, false, -3600.0, 178.88543701171875, options);
  }
}
BENCHMARK(BM_InfluencePerPlane)
    ->ArgNames({"stress", "threads"})
    ->ArgsProduct({{1, 0}, {1, 2, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void Grids(benchmark::internal::Benchmark* b) {
  b->Args({60, 80})->Args({300, 400})->Args({600, 800})->Unit(benchmark::kMillisecond);
}

// 2970x80: the narrow seam of the shipped development example, where the
// rows are too short for more than one thread to pay.
BENCHMARK(BM_ThreadCounts)
    ->Args({300, 400})
    ->Args({600, 800})
    ->Args({2970, 80})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_PassToConvergence)->Apply(Grids)->Iterations(1);
void RetryGrids(benchmark::internal::Benchmark* b) {
  for (const Grid& grid : {Grid{60, 80}, Grid{300, 400}})
    for (std::size_t k = 0; k < RetryMethods().size(); ++k)
      b->Args({grid.first, grid.second, static_cast<std::int64_t>(k)});
  b->ArgNames({"nx", "ny", "method"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RetriedPassToConvergence)->Apply(RetryGrids)->Iterations(1);

void PrintSummary() {
  std::printf("\n%-9s %8s %12s %8s\n", "grid", "threads", "ns/el/sweep", "ratio");
  for (const auto& [grid, f] : kernelFigures) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", grid.first, grid.second);
    std::printf("%-9s %8s %12.3f %8.2f\n", name, "plain", f.plainNs, 1.0);
    for (const auto& [nThreads, ns] : f.kernelNs) {
      const std::string threads = nThreads == kAutomatic ? "auto" : std::to_string(nThreads);
      std::printf("%-9s %8s %12.3f %8.2f\n", name, threads.c_str(), ns, ns > 0 ? f.plainNs / ns : 0.0);
    }
  }
  std::printf("\n%-9s %16s\n", "grid", "sweeps per pass");
  for (const auto& [grid, sweeps] : sweepsPerPass) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", grid.first, grid.second);
    std::printf("%-9s %16d\n", name, sweeps);
  }
  std::printf("\n%-9s %-22s %16s %12s\n", "grid", "retry method", "sweeps per pass", "ns/el/sweep");
  for (const auto& [key, pass] : retriedPasses) {
    char name[32], method[48];
    std::snprintf(name, sizeof name, "%dx%d", key.first.first, key.first.second);
    const nemba::SolveMethod m = RetryMethods()[static_cast<std::size_t>(key.second)];
    std::snprintf(method, sizeof method, "%g%s", m.relaxation,
                  m.update == nemba::SweepUpdate::kScaledByStiffness ? " scaled by stiffness" : "");
    std::printf("%-9s %-22s %16d %12.3f\n", name, method, pass.sweeps, pass.ns);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
