// Solver benchmark: time per element and sweep of the seam SOR, the plain
// sweep (the tests' reference transcription) against the production kernel,
// on synthetic seams of 60x80, 300x400 and 600x800 elements (solid coal, a
// panel of entries with yield-zone ribs, and gob), and the sweeps one pass
// needs to converge. After the benchmarks it prints a summary with the ratio
// of the two kernels. The influence step of one off-seam plane (stress with
// its cut-off, displacement without) is timed on a 600x800 seam of 30 in
// elements, under a 30x40 grid of 600 in blocks 3600 in away, on one and two
// threads and on the threads the step chooses.
//
//   bench_solver [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include "lib/solver/offseam.h"
#include "lib/solver/seamsolver.h"
#include "tests/lib/solver/referencesor.h"
#include "tests/lib/solver/syntheticseam.h"

namespace {

using nemba::test::MakeSyntheticModel;
using nemba::test::SyntheticModel;
using Grid = std::pair<int, int>;
using Run = std::pair<Grid, int>;  // grid and threads of the production kernel (0: its own choice)

constexpr int kSweepsPerIteration = 20;

struct KernelFigures {
  double plainNs = 0, productionNs = 0;
};
std::map<Run, KernelFigures> kernelFigures;
std::map<Grid, int> sweepsPerPass;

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

// Both kernels on copies of one model, taking turns every few sweeps so that
// a busy machine slows both alike; their states stay bit for bit the same.
// The third argument is the production kernel's thread setting: 1, 2, or 0
// for its own choice between them.
void BM_PlainAgainstProduction(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  const int nThreads = static_cast<int>(state.range(2));
  SyntheticModel plain = FixedSweepModel(nx, ny);
  nemba::SorSettings productionSettings = plain.settings;
  productionSettings.nThreads = nThreads;
  nemba::SeamState production = nemba::test::ToSeamState(plain.seam);
  double plainNs = 0, productionNs = 0;
  long sweeps = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    sweeps += nemba::test::ReferenceSolveSeamSOR(plain.seam, plain.settings, plain.materials).sweeps;
    auto middle = std::chrono::steady_clock::now();
    nemba::SolveSeam(production, productionSettings, plain.materials, nullptr);
    auto end = std::chrono::steady_clock::now();
    plainNs += std::chrono::duration<double, std::nano>(middle - start).count();
    productionNs += std::chrono::duration<double, std::nano>(end - middle).count();
  }
  const double elementSweeps = static_cast<double>(nx) * ny * static_cast<double>(sweeps);
  KernelFigures& f = kernelFigures[{{nx, ny}, nThreads}];
  f.plainNs = plainNs / elementSweeps;
  f.productionNs = productionNs / elementSweeps;
  state.counters["plain_ns"] = f.plainNs;
  state.counters["kernel_ns"] = f.productionNs;
  state.counters["ratio"] = f.plainNs / f.productionNs;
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

void GridsAndThreads(benchmark::internal::Benchmark* b) {
  for (const auto& [nx, ny] : {Grid{60, 80}, Grid{300, 400}, Grid{600, 800}})
    for (int nThreads : {1, 2, 0}) b->Args({nx, ny, nThreads});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PlainAgainstProduction)->Apply(GridsAndThreads);
BENCHMARK(BM_PassToConvergence)->Apply(Grids)->Iterations(1);

void PrintSummary() {
  std::printf("\n%-9s %8s %16s %16s %8s\n", "grid", "threads", "plain ns/el/sw", "kernel ns/el/sw", "ratio");
  for (const auto& [run, f] : kernelFigures) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", run.first.first, run.first.second);
    std::printf("%-9s %8d %16.3f %16.3f %8.2f\n", name, run.second, f.plainNs, f.productionNs,
                f.productionNs > 0 ? f.plainNs / f.productionNs : 0.0);
  }
  std::printf("\n%-9s %16s\n", "grid", "sweeps per pass");
  for (const auto& [grid, sweeps] : sweepsPerPass) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", grid.first, grid.second);
    std::printf("%-9s %16d\n", name, sweeps);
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
