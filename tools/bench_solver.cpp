// Solver benchmark: time per element and sweep of the seam SOR, the plain
// sweep (the tests' reference transcription) against the production kernel,
// on synthetic seams of 60x80, 300x400 and 600x800 elements (solid coal, a
// panel of entries with yield-zone ribs, and gob), and the sweeps one pass
// needs to converge. After the benchmarks it prints a summary with the ratio
// of the two kernels.
//
//   bench_solver [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include "lib/solver/seamsolver.h"
#include "tests/lib/solver/referencesor.h"
#include "tests/lib/solver/syntheticseam.h"

namespace {

using nemba::test::MakeSyntheticModel;
using nemba::test::SyntheticModel;
using Grid = std::pair<int, int>;

constexpr int kSweepsPerIteration = 10;

struct GridFigures {
  double plainNs = 0, productionNs = 0;
  int sweepsPerPass = 0;
};
std::map<Grid, GridFigures> figures;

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

void BM_PlainSweep(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  SyntheticModel model = FixedSweepModel(nx, ny);
  figures[{nx, ny}].plainNs = TimeSweeps(state, nx, ny, [&] {
    return nemba::test::ReferenceSolveSeamSOR(model.seam, model.settings, model.materials).sweeps;
  });
}

void BM_ProductionKernel(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
  SyntheticModel model = FixedSweepModel(nx, ny);
  nemba::SeamState seam = nemba::test::ToSeamState(model.seam);
  figures[{nx, ny}].productionNs = TimeSweeps(
      state, nx, ny, [&] { return nemba::SolveSeam(seam, model.settings, model.materials, nullptr).sweeps; });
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
  figures[{nx, ny}].sweepsPerPass = sweeps;
}

void Grids(benchmark::internal::Benchmark* b) {
  b->Args({60, 80})->Args({300, 400})->Args({600, 800})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PlainSweep)->Apply(Grids);
BENCHMARK(BM_ProductionKernel)->Apply(Grids);
BENCHMARK(BM_PassToConvergence)->Apply(Grids)->Iterations(1);

void PrintSummary() {
  std::printf("\n%-9s %16s %16s %8s %16s\n", "grid", "plain ns/el/sw", "kernel ns/el/sw", "ratio",
              "sweeps per pass");
  for (const auto& [grid, f] : figures) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", grid.first, grid.second);
    const double ratio = f.plainNs > 0 && f.productionNs > 0 ? f.plainNs / f.productionNs : 0.0;
    std::printf("%-9s %16.3f %16.3f %8.2f %16d\n", name, f.plainNs, f.productionNs, ratio, f.sweepsPerPass);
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
