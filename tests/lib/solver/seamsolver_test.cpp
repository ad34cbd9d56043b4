// Seam SOR: closed-form single element, uniform panel, strip against a direct
// tridiagonal solve, convergence control, and bitwise agreement of the fast
// kernel with the plain sweep.
#include "lib/solver/seamsolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "lib/solver/elementcode.h"
#include "lib/solver/stallwatch.h"
#include "tests/lib/solver/referencesor.h"
#include "tests/lib/solver/syntheticseam.h"

namespace nemba {
namespace {

// One linear elastic coal element (E = 3e6, nu = 0.25, t = 600, w = 30,
// h = 72, p1 = 3e5, overburden 880): with every ghost equal to u the sweep is
// u' = (1 - a) u + K sigma_ob with a = K p1 / h.
struct SingleElement {
  SeamState seam{1, 1};
  SorSettings settings;
  MaterialTable materials{};
  SingleElement() {
    settings.elementWidth = 30.0;
    settings.seamThickness = 72.0;
    settings.rockModulus = 3.0e6;
    settings.lamination = 178.88543701171875;
    settings.omega = 1.65;
    settings.tolerance = 1e-5;
    settings.maxIterations = 2000000;
    materials[0] = {kLinearElasticCoal, 3.0e5, 0, 0, 0, 0};
    seam.Code(1, 1) = 0;
    seam.Overburden(1, 1) = 880.0;
  }
};

TEST(SeamSolver, SingleElementConvergesInTheDerivedSweepCount) {
  SingleElement m;
  const SorResult r = SolveSeam(m.seam, m.settings, m.materials, nullptr);
  // K = 1.3835670702684776e-06, a = 0.0057648627927853; the stop comes after
  // ceil(1 + ln(tol / (K sigma_ob)) / ln(1 - a)) = 832 sweeps.
  EXPECT_NEAR(SorStiffness(m.settings), 1.3835670702684776e-06, 1e-21);
  EXPECT_EQ(r.state, SorControl::State::kSuccess);
  EXPECT_EQ(r.sweeps, 832);
  EXPECT_NEAR(m.seam.U(1, 1), 0.20947959255676726, 1e-13);
  EXPECT_DOUBLE_EQ(m.seam.Sigma(1, 1), 3.0e5 * m.seam.U(1, 1) / 72.0);
}

// Coal so soft that the single element's change falls by only 5e-5 a sweep:
// the solve runs long past the stall rules' first judgement, by the model's
// update to the model's own stop, and retried (scaled, stopping on what is
// left to go) to its stop as well.
TEST(SeamSolver, ASlowSteadySolveRunsToItsOwnStop) {
  SingleElement m;
  m.materials[0].p1 = 2600.0;
  const double a = SorStiffness(m.settings) * 2600.0 / 72.0;
  const int expected = static_cast<int>(
      std::ceil(1.0 + std::log(1e-5 / (SorStiffness(m.settings) * 880.0)) / std::log(1.0 - a)));
  ASSERT_GT(expected, 4 * StallWatch::kNoticeSweeps);
  const SorResult r = SolveSeam(m.seam, m.settings, m.materials, nullptr);
  EXPECT_EQ(r.state, SorControl::State::kSuccess);
  EXPECT_EQ(r.sweeps, expected);

  SingleElement retried;
  retried.materials[0].p1 = 2600.0;
  retried.settings.update = SweepUpdate::kScaledByStiffness;
  retried.settings.stop = SorControl::Stop::kOnRemaining;
  const SorResult s = SolveSeam(retried.seam, retried.settings, retried.materials, nullptr);
  EXPECT_EQ(s.state, SorControl::State::kSuccess);
  EXPECT_GT(s.sweeps, 4 * StallWatch::kNoticeSweeps);
  EXPECT_NEAR(retried.seam.U(1, 1), 880.0 * 72.0 / 2600.0, 1e-5);
}

TEST(SeamSolver, FirstUpdateFromRestIsKTimesOverburden) {
  SingleElement m;
  m.settings.tolerance = 1.0;
  const SorResult r = SolveSeam(m.seam, m.settings, m.materials, nullptr);
  EXPECT_EQ(r.sweeps, 1);
  EXPECT_EQ(m.seam.U(1, 1), SorStiffness(m.settings) * 880.0);
  EXPECT_GT(m.seam.U(1, 1), 0.0);
}

TEST(SeamSolver, ZeroGhostsOscillateTowardTheirOwnFixedPoint) {
  SingleElement m;
  m.settings.boundary = {0, 0, 0, 0};
  m.settings.tolerance = 1e-12;
  const SorResult r = SolveSeam(m.seam, m.settings, m.materials, nullptr);
  // u' = (1 - omega - a) u + K sigma_ob: fixed point K sigma_ob / (omega + a).
  EXPECT_EQ(r.sweeps, 51);
  EXPECT_NEAR(m.seam.U(1, 1), 7.35333e-4, 1e-9);
  EXPECT_EQ(m.seam.U(0, 1), 0.0);
  EXPECT_EQ(m.seam.U(1, 2), 0.0);
}

// One strain-hardening gob element under the overburden of SingleElement,
// stiff enough at its balance (K sigma' / h = 2.5 at 1.65) that the model's
// over-relaxed updates overshoot it without end.
struct StiffGobElement : SingleElement {
  StiffGobElement() {
    const double b = (2.5 * 72.0 / SorStiffness(settings) - 100.0) / 880.0;
    materials[0] = {kStrainHardeningGob, 100.0, b * 1000.0 + 100.0, 1000.0, 1.0, 0};
  }
};

TEST(SeamSolver, StiffGobElementStallsUnderTheModelsUpdateAndSettlesScaledByItsStiffness) {
  StiffGobElement stalled;
  const SorResult r = SolveSeam(stalled.seam, stalled.settings, stalled.materials, nullptr);
  EXPECT_EQ(r.state, SorControl::State::kStalled);
  EXPECT_LT(r.sweeps, 20000);

  StiffGobElement settled;
  settled.settings.update = SweepUpdate::kScaledByStiffness;
  const SorResult s = SolveSeam(settled.seam, settled.settings, settled.materials, nullptr);
  EXPECT_EQ(s.state, SorControl::State::kSuccess);
  EXPECT_LT(s.sweeps, 100);
  EXPECT_NEAR(settled.seam.Sigma(1, 1), 880.0, 1.0);
}

// The synthetic panel of the kernel tests with a gob whose final modulus is
// a thousand times the model's: far up its curve the model's update swings.
test::SyntheticModel StiffGobPanel() {
  test::SyntheticModel m = test::MakeSyntheticModel(60, 80);
  m.materials[3].p2 = 3.0e8;
  m.settings.nThreads = 1;
  return m;
}

TEST(SeamSolver, AStalledSolveIsLeftAtItsLowestBlockOfSweeps) {
  test::SyntheticModel m = StiffGobPanel();
  SeamState seam = test::ToSeamState(m.seam);
  const SorResult r = SolveSeam(seam, m.settings, m.materials, nullptr);
  ASSERT_EQ(r.state, SorControl::State::kStalled);
  ASSERT_TRUE(r.leftAtLowest);
  EXPECT_GT(r.lowestSweep, 0);
  EXPECT_EQ(r.lowestSweep % StallWatch::kBlockSweeps, 0);
  EXPECT_LT(r.lowestSweep, r.sweeps);

  m.settings.maxIterations = r.lowestSweep;
  test::ReferenceSolveSeamSOR(m.seam, m.settings, m.materials);
  EXPECT_EQ(test::CountDifferingBits(m.seam, seam, test::Compared::kConvergence), 0);
}

// A solve of `m` to a tight tolerance by `update`.
SeamState SolvedTightly(const test::SyntheticModel& m, SweepUpdate update) {
  SeamState seam = test::ToSeamState(m.seam);
  SorSettings settings = m.settings;
  settings.tolerance = 1e-12;
  settings.update = update;
  EXPECT_EQ(SolveSeam(seam, settings, m.materials, nullptr).state, SorControl::State::kSuccess);
  return seam;
}

double LargestDifference(const SeamState& a, const SeamState& b) {
  double largest = 0.0;
  for (int i = 1; i <= a.Nx(); ++i)
    for (int j = 1; j <= a.Ny(); ++j) largest = std::max(largest, std::fabs(a.U(i, j) - b.U(i, j)));
  return largest;
}

// The scaled update changes how far an element steps, never where the steps end.
TEST(SeamSolver, TheUpdateScaledByStiffnessSettlesAtTheModelsSolution) {
  // Where the model's update settles too, both reach one solution.
  test::SyntheticModel m = test::MakeSyntheticModel(60, 80);
  m.settings.nThreads = 1;
  EXPECT_LT(LargestDifference(SolvedTightly(m, SweepUpdate::kModel),
                              SolvedTightly(m, SweepUpdate::kScaledByStiffness)),
            1e-8);

  // Where it swings without end, the scaled update's solution is still its
  // fixed point: one sweep of the model's from there changes nothing.
  const test::SyntheticModel stiff = StiffGobPanel();
  SeamState seam = SolvedTightly(stiff, SweepUpdate::kScaledByStiffness);
  SorSettings oneSweep = stiff.settings;
  oneSweep.maxIterations = 1;
  EXPECT_LT(std::fabs(SolveSeam(seam, oneSweep, stiff.materials, nullptr).last.maxChange), 1e-9);
}

TEST(SeamSolver, ConvergedStartCountsItsOneSweep) {
  SeamState seam(3, 2);  // all open, no load: nothing moves
  SorSettings s;
  s.elementWidth = 30;
  s.seamThickness = 72;
  s.rockModulus = 3e6;
  s.lamination = 178.88543701171875;
  s.tolerance = 1e-5;
  s.maxIterations = 10;
  const SorResult r = SolveSeam(seam, s, MaterialTable{}, nullptr);
  EXPECT_EQ(r.sweeps, 1);
  EXPECT_EQ(r.state, SorControl::State::kSuccess);
  s.maxIterations = 0;
  EXPECT_EQ(SolveSeam(seam, s, MaterialTable{}, nullptr).sweeps, 0);
}

TEST(SeamSolver, UniformPanelSettlesAtTheElasticClosure) {
  SingleElement one;
  SeamState seam(7, 5);
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) seam.Code(i, j) = 0, seam.Overburden(i, j) = 880.0;
  one.settings.tolerance = 1e-12;
  SolveSeam(seam, one.settings, one.materials, nullptr);
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(seam.U(i, j), 880.0 * 72.0 / 3.0e5, 1e-9);
}

// The fixed point of a strip one element wide (north and south symmetric)
// solves (lambda E / (2 w^2)) (u[i-1] - 2 u[i] + u[i+1]) = k[i] u[i] - sigma_ob
// with mirror ends; solved here by the Thomas algorithm.
std::vector<double> SolveStripDirectly(const std::vector<double>& stiffness, double coupling, double load) {
  const int n = static_cast<int>(stiffness.size());
  std::vector<double> diag(n), upper(n), rhs(n, -load), u(n);
  for (int i = 0; i < n; ++i) {
    const int nNeighbours = (i > 0) + (i < n - 1);
    diag[i] = -nNeighbours * coupling - stiffness[i];
    upper[i] = coupling;
  }
  for (int i = 1; i < n; ++i) {
    const double f = coupling / diag[i - 1];
    diag[i] -= f * upper[i - 1];
    rhs[i] -= f * rhs[i - 1];
  }
  u[n - 1] = rhs[n - 1] / diag[n - 1];
  for (int i = n - 2; i >= 0; --i) u[i] = (rhs[i] - upper[i] * u[i + 1]) / diag[i];
  return u;
}

TEST(SeamSolver, StripAgreesWithDirectTridiagonalSolve) {
  SingleElement base;
  const int nx = 200;
  SeamState seam(nx, 1);
  std::vector<double> stiffness(nx);
  for (int i = 1; i <= nx; ++i) {
    const bool open = i >= 90 && i < 110;
    seam.Code(i, 1) = open ? kOpenElementCode : 0;
    seam.Overburden(i, 1) = 880.0;
    stiffness[i - 1] = open ? 0.0 : 3.0e5 / 72.0;
  }
  base.settings.tolerance = 1e-12;
  const SorResult r = SolveSeam(seam, base.settings, base.materials, nullptr);
  ASSERT_EQ(r.state, SorControl::State::kSuccess);
  const double coupling = base.settings.lamination * base.settings.rockModulus / (2.0 * 30.0 * 30.0);
  const std::vector<double> direct = SolveStripDirectly(stiffness, coupling, 880.0);
  for (int i = 1; i <= nx; ++i) EXPECT_NEAR(seam.U(i, 1), direct[i - 1], 1e-6 * direct[i - 1]) << "i = " << i;
  // The opening closes more than the solid coal far from it.
  EXPECT_GT(seam.U(100, 1), 2.0 * seam.U(1, 1));
}

TEST(SeamSolver, MirroredMapGivesMirroredSolution) {
  // Gauss-Seidel order breaks the symmetry of each sweep, so the two solutions
  // agree to the tolerance, not bit for bit.
  test::SyntheticModel model = test::MakeSyntheticModel(30, 40);
  model.seam.code[9][20] = '1';  // break the map's own near-symmetry
  model.settings.tolerance = 1e-12;
  test::SyntheticModel mirrored = model;
  for (int i = 1; i <= 30; ++i)
    for (int j = 1; j <= 40; ++j) mirrored.seam.code[i][j] = model.seam.code[31 - i][j];
  SeamState a = test::ToSeamState(model.seam), b = test::ToSeamState(mirrored.seam);
  ASSERT_EQ(SolveSeam(a, model.settings, model.materials, nullptr).state, SorControl::State::kSuccess);
  ASSERT_EQ(SolveSeam(b, mirrored.settings, mirrored.materials, nullptr).state, SorControl::State::kSuccess);
  for (int i = 1; i <= 30; ++i)
    for (int j = 1; j <= 40; ++j) EXPECT_NEAR(a.U(i, j), b.U(31 - i, j), 1e-8) << i << ", " << j;
}

TEST(SeamSolver, BoundaryFlagsCopyOnlyTheirEdges) {
  SeamState seam(2, 3);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 4; ++j) seam.U(i, j) = 10 * i + j;
  ApplyBoundaryConditions(seam, {1, 0, 0, 0});
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(seam.U(i, 4), seam.U(i, 3));
  EXPECT_EQ(seam.U(3, 1), 31.0);
  EXPECT_EQ(seam.U(1, 0), 10.0);
  EXPECT_EQ(seam.U(0, 2), 2.0);
  ApplyBoundaryConditions(seam, {0, 1, 1, 1});
  EXPECT_EQ(seam.U(3, 2), seam.U(2, 2));
  EXPECT_EQ(seam.U(2, 0), seam.U(2, 1));
  EXPECT_EQ(seam.U(0, 2), seam.U(1, 2));
}

TEST(SorControl, DecidesAfterEachSweep) {
  SorControl control(5, 1e-3);
  EXPECT_EQ(control.Check(1, -0.5, true), SorControl::State::kIterate);
  EXPECT_EQ(control.Check(2, 1e-3, true), SorControl::State::kSuccess);
  EXPECT_EQ(control.Check(5, 0.0, true), SorControl::State::kIterationLimit);
  EXPECT_EQ(control.Check(3, std::numeric_limits<double>::quiet_NaN(), true), SorControl::State::kDiverged);
  EXPECT_EQ(control.Check(3, 0.0, false), SorControl::State::kDiverged);
  EXPECT_EQ(control.Check(3, std::numeric_limits<double>::infinity(), true), SorControl::State::kDiverged);
  EXPECT_EQ(control.LastSweep(), 3);
}

TEST(SeamSolver, NaNStressEndsAsDivergedInsteadOfConverged) {
  SingleElement m;
  m.materials[0] = {kStrainHardeningGob, 100.0, 1.0e6, 0.0, 1.0, 0.25};  // p3 = 0: b infinite
  const SorResult r = SolveSeam(m.seam, m.settings, m.materials, nullptr);
  EXPECT_EQ(r.state, SorControl::State::kDiverged);
  EXPECT_EQ(r.sweeps, 1);
}

TEST(SeamSolver, IterationLimitEndsEvenAConvergedSweep) {
  SingleElement m;
  m.settings.tolerance = 1.0;
  m.settings.maxIterations = 1;
  EXPECT_EQ(SolveSeam(m.seam, m.settings, m.materials, nullptr).state, SorControl::State::kIterationLimit);
}

TEST(SeamSolver, CodeFaultsAreFoundInSweepOrder) {
  MaterialTable materials{};
  materials[0].type = kLinearElasticCoal;
  materials[1].type = 9;
  SeamState seam(2, 2);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) seam.Code(i, j) = 0;
  EXPECT_EQ(FindCodeFault(seam, materials).kind, CodeFault::Kind::kNone);
  seam.Code(2, 2) = static_cast<std::uint8_t>(ElementCodeIndex('0'));
  seam.Code(2, 1) = static_cast<std::uint8_t>(ElementCodeIndex('B'));
  CodeFault f = FindCodeFault(seam, materials);
  EXPECT_EQ(f.kind, CodeFault::Kind::kUndefinedType);
  EXPECT_EQ(f.i, 2);
  EXPECT_EQ(f.j, 1);
  seam.Code(1, 2) = static_cast<std::uint8_t>(ElementCodeIndex('#'));
  f = FindCodeFault(seam, materials);
  EXPECT_EQ(f.kind, CodeFault::Kind::kUnknownCode);
  EXPECT_EQ(ElementCodeIndex('\x90'), kUnknownElementCode);
  EXPECT_EQ(ElementCodeIndex('z'), 51);
}

std::vector<std::string> FormatProgress(const SorProgress& p) {
  char line[160];
  std::vector<std::string> lines;
  std::snprintf(line, sizeof line, "iteration number = %i, maximum displacement = %13.9lg\n", p.sweep,
                p.maxChange);
  lines.push_back(line);
  std::snprintf(line, sizeof line, "X grid location = %i, Y grid location = %i\n\n", p.i, p.j);
  lines.push_back(line);
  return lines;
}

struct KernelCase {
  const char* name;
  int nx, ny;
  bool withGob;
  BoundaryFlags boundary;
  double seamThickness;  // 0: the synthetic model's own
  int maxIterations;     // 0: the synthetic model's own
  double overburden;     // 0: the synthetic model's own
  int gobType = 0;       // 0: the synthetic model's strain-hardening gob; kStrainHardeningGob: one
                         // whose final modulus is its initial one
};

void PrintTo(const KernelCase& c, std::ostream* os) {
  *os << c.name;
}

class FastKernelTest : public ::testing::TestWithParam<KernelCase> {};

// The plain sweep's two solves in a row from the model's start, as the passes
// of a step run them: what each thread count of the kernel must give.
struct ReferencePass {
  test::ReferenceSeam seam;  // as the solve left it
  test::ReferenceResult result;
};

std::vector<ReferencePass> ReferencePasses(const test::SyntheticModel& start, SweepUpdate update) {
  test::SyntheticModel model = start;
  model.settings.update = update;
  std::vector<ReferencePass> passes;
  for (int pass = 0; pass < 2; ++pass) {
    const test::ReferenceResult result =
        test::ReferenceSolveSeamSOR(model.seam, model.settings, model.materials);
    passes.push_back({model.seam, result});
  }
  return passes;
}

TEST_P(FastKernelTest, MatchesThePlainSweepBitForBit) {
  const KernelCase& c = GetParam();
  test::SyntheticModel start = test::MakeSyntheticModel(c.nx, c.ny, c.withGob);
  start.settings.boundary = c.boundary;
  if (c.seamThickness > 0) start.settings.seamThickness = c.seamThickness;
  if (c.maxIterations > 0) start.settings.maxIterations = c.maxIterations;
  if (c.overburden > 0)
    for (int i = 1; i <= c.nx; ++i)
      for (int j = 1; j <= c.ny; ++j) start.seam.ob[i][j] = c.overburden;
  if (c.gobType == kBilinearHardeningGob)
    start.materials[3] = {kBilinearHardeningGob, 100.0, 0.002, 3.0e4, 1.2, 0.25};
  if (c.gobType == kLinearElasticGob) start.materials[3] = {kLinearElasticGob, 3.0e4, 0.0, 1.5, 0, 0};
  if (c.gobType == kStrainHardeningGob) start.materials[3].p2 = start.materials[3].p1;
  // Fixed thread counts, the kernel's own choice (0), and a count that
  // changes from one sweep to the next.
  struct ThreadMode {
    std::string name;
    int nThreads;
    SweepThreadSchedule schedule;
  };
  const std::vector<ThreadMode> modes{{"own choice", 0, nullptr},
                                      {"1", 1, nullptr},
                                      {"2", 2, nullptr},
                                      {"3", 3, nullptr},
                                      {"4", 4, nullptr},
                                      {"8", 8, nullptr},
                                      {"changing", 0, [](int sweep) {
                                         constexpr int kCounts[] = {3, 1, 8, 2, 4, 5};
                                         return kCounts[sweep % 6];
                                       }}};
  for (const SweepUpdate update : {SweepUpdate::kModel, SweepUpdate::kScaledByStiffness}) {
    const std::vector<ReferencePass> reference = ReferencePasses(start, update);
    for (const ThreadMode& mode : modes) {
      SorSettings settings = start.settings;
      settings.nThreads = mode.nThreads;
      settings.update = update;
      SeamState fast = test::ToSeamState(start.seam);
      for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> fastLines;
        const SorProgressSink sink = [&](const SorProgress& p) {
          for (const std::string& line : FormatProgress(p)) fastLines.push_back(line);
        };
        const SorResult r =
            mode.schedule ? SolveSeamWithThreadSchedule(fast, settings, start.materials, sink, mode.schedule)
                          : SolveSeam(fast, settings, start.materials, sink);
        SCOPED_TRACE(std::string(c.name) + ", threads " + mode.name + ", pass " + std::to_string(pass) +
                     (update == SweepUpdate::kModel ? ", model's update" : ", scaled by stiffness"));
        const ReferencePass& plain = reference[static_cast<std::size_t>(pass)];
        EXPECT_EQ(r.sweeps, plain.result.sweeps);
        EXPECT_EQ(r.state == SorControl::State::kIterationLimit, plain.result.limitReached);
        EXPECT_EQ(r.state == SorControl::State::kDiverged, plain.result.diverged);
        EXPECT_EQ(fastLines, plain.result.progressLines);
        if (r.leftAtLowest) {
          // A failed solve leaves the seam as its lowest block did.
          test::SyntheticModel atLowest = start;
          atLowest.settings.update = update;
          atLowest.settings.maxIterations = r.lowestSweep;
          test::ReferenceSolveSeamSOR(atLowest.seam, atLowest.settings, atLowest.materials);
          EXPECT_EQ(test::CountDifferingBits(atLowest.seam, fast, test::Compared::kConvergence), 0);
          break;
        }
        EXPECT_EQ(test::CountDifferingBits(plain.seam, fast), 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, FastKernelTest,
    ::testing::Values(
        KernelCase{"panel with gob 60x80", 60, 80, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"pillars only 37x41", 37, 41, false, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"rows not a multiple of four 23x17", 23, 17, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"fewer rows than a block 3x30", 3, 30, false, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"narrow rows 30x2", 30, 2, false, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"one column 61x1", 61, 1, false, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"fewer blocks than threads 13x40", 13, 40, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"zero and symmetric edges 44x28", 44, 28, true, {1, 0, 0, 1}, 0, 0, 0},
        KernelCase{"overclosed openings 40x40", 40, 40, false, {1, 1, 1, 1}, 0, 0, 4.0e5},
        KernelCase{"diverging thin seam 40x40", 40, 40, false, {1, 1, 1, 1}, 0.3, 3000, 0},
        KernelCase{"iteration limit 32x32", 32, 32, true, {1, 1, 1, 1}, 0, 150, 0},
        KernelCase{"tall panel 140x60", 140, 60, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"long rows 21x300", 21, 300, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"widest chunks 26x800", 26, 800, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"threads share the sweep 150x140", 150, 140, true, {1, 1, 1, 1}, 0, 0, 0},
        KernelCase{"many blocks, zero edges 203x90", 203, 90, true, {0, 1, 0, 1}, 0, 0, 0},
        KernelCase{"bi-linear gob 40x60", 40, 60, true, {1, 1, 1, 1}, 0, 0, 0, kBilinearHardeningGob},
        KernelCase{"elastic gob 40x60", 40, 60, true, {1, 1, 1, 1}, 0, 0, 0, kLinearElasticGob},
        KernelCase{
            "gob that hardens nothing 40x60", 40, 60, true, {1, 1, 1, 1}, 0, 0, 0, kStrainHardeningGob}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace nemba
