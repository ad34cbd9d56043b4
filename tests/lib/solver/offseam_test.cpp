// Off-seam influence: the kernels against the closed form of one opened
// element, the cut-off box, the mirror image, the thread-count independence
// of the sums, slopes and strains, and whole cases that write the ".sms" and
// ".of<k>" files beside the other results.
#include "lib/solver/offseam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/solutiondriver.h"
#include "tests/lib/solver/casefixture.h"

namespace nemba {
namespace {

using test::CaseFolder;
using test::CaseInput;
using test::Lines;

// t = 600, nu = 0.25 in single precision, as the solver stores it.
constexpr double kLambda = 178.88543701171875;
constexpr double kRockModulus = 3.0e6;

// The laminated kernels written out from their physical form, for one element
// of width w and convergence u at horizontal distance r and vertical distance z.
double StressKernel(double w, double u, double r, double z) {
  const double rho = r * r / (4.0 * kLambda * std::fabs(z));
  return kRockModulus * w * w / (8.0 * std::numbers::pi * kLambda * z * z) * u * (rho - 1.0) * std::exp(-rho);
}
double DisplacementKernel(double w, double u, double r, double z) {
  const double rho = r * r / (4.0 * kLambda * std::fabs(z));
  return w * w / (8.0 * std::numbers::pi * kLambda * z) * u * std::exp(-rho);
}

// A 5 x 5 seam of 300-wide elements at the origin with only element (3, 3)
// opened (u = 2), and a 12 x 12 grid of 300-wide blocks on top of it, so that
// block (p, q) lies (p - 3, q - 3) element widths from the opened element.
struct OneOpenedElement {
  InfluenceGrid seam{5, 5, 300.0, 0.0, 0.0};
  InfluenceGrid grid{12, 12, 300.0, 0.0, 0.0};
  DMatrix u = dmatrix(0, 6, 0, 6);
  DMatrix target = dmatrix(1, 12, 1, 12);
  OneOpenedElement() { u(3, 3) = 2.0; }
  double Distance(int p, int q) const { return 300.0 * std::hypot(p - 3, q - 3); }
};

TEST(InfluenceKernel, StressOfOneElementIsTheClosedFormWithinItsCutOffBox) {
  OneOpenedElement c;
  const double z = 100.0;
  AddInterseamStress(c.u, c.seam, c.target, c.grid, false, z, kRockModulus, kLambda);
  // Cut-off radius sqrt(-4 lambda z ln 1e-6) = 994.3, 3.31 blocks: the box
  // around block 3 runs from trunc(3 - 3.31 - 0.5) (clamped to 1) to
  // trunc(3 + 3.31 + 0.5) = 6 along both axes.
  for (int p = 1; p <= 12; ++p) {
    for (int q = 1; q <= 12; ++q) {
      if (p <= 6 && q <= 6) {
        const double expected = StressKernel(300.0, 2.0, c.Distance(p, q), z);
        EXPECT_NEAR(c.target(p, q), expected, 1e-12 * std::fabs(expected)) << p << "," << q;
      } else {
        EXPECT_EQ(c.target(p, q), 0.0) << "outside the cut-off box: " << p << "," << q;
      }
    }
  }
  // Right above the element the stress is -C u; it changes sign where
  // rho = 1 (r = 267.5), so the next block (r = 300) has the other sign.
  EXPECT_NEAR(c.target(3, 3), -kRockModulus * 300.0 * 300.0 / (8 * std::numbers::pi * kLambda * z * z) * 2.0,
              1e-9);
  EXPECT_LT(c.target(3, 3), 0.0);
  EXPECT_GT(c.target(4, 3), 0.0);
  EXPECT_GT(c.target(6, 6), 0.0) << "still inside the box, though outside the cut-off circle";
}

TEST(InfluenceKernel, MirrorImageNegatesTheSourceAndLeavesTheConvergence) {
  OneOpenedElement direct, mirror;
  AddInterseamStress(direct.u, direct.seam, direct.target, direct.grid, false, -250.0, kRockModulus, kLambda);
  AddInterseamStress(mirror.u, mirror.seam, mirror.target, mirror.grid, true, -250.0, kRockModulus, kLambda);
  for (int p = 1; p <= 12; ++p)
    for (int q = 1; q <= 12; ++q) EXPECT_EQ(mirror.target(p, q), -direct.target(p, q)) << p << "," << q;
  EXPECT_EQ(mirror.u(3, 3), 2.0);
  EXPECT_EQ(mirror.u(2, 3), 0.0);
}

TEST(InfluenceKernel, DisplacementOfOneElementIsTheClosedFormEverywhere) {
  OneOpenedElement c;
  for (double z : {100.0, -100.0}) {
    c.target.Fill(0.0);
    AddRemoteDisplacement(c.u, c.seam, c.target, c.grid, false, z, kLambda);
    for (int p = 1; p <= 12; ++p) {
      for (int q = 1; q <= 12; ++q) {
        const double expected = DisplacementKernel(300.0, 2.0, c.Distance(p, q), z);
        EXPECT_NEAR(c.target(p, q), expected, 1e-12 * std::fabs(expected)) << p << "," << q << " z " << z;
      }
    }
    // No cut-off: the far corner (rho = 102) still receives its share, with the sign of z.
    EXPECT_GT(c.target(12, 12) * z, 0.0);
  }
}

TEST(InfluenceKernel, OffsetGridsPlaceBlocksAndElementsByTheirCentres) {
  // Element (2, 1) of a seam of 30-wide elements at (1000, 2000) has its
  // centre at (1045, 2015); block (1, 1) of 10-wide blocks at (1040, 2010)
  // has its centre at (1045, 2015) as well.
  const InfluenceGrid seam{3, 2, 30.0, 1000.0, 2000.0}, grid{1, 1, 10.0, 1040.0, 2010.0};
  DMatrix u = dmatrix(0, 4, 0, 3), target = dmatrix(1, 1, 1, 1);
  u(2, 1) = 1.5;
  AddInterseamStress(u, seam, target, grid, false, -40.0, kRockModulus, kLambda);
  EXPECT_NEAR(target(1, 1), StressKernel(30.0, 1.5, 0.0, -40.0), 1e-9);
  target.Fill(0.0);
  AddRemoteDisplacement(u, seam, target, grid, false, -40.0, kLambda);
  EXPECT_NEAR(target(1, 1), DisplacementKernel(30.0, 1.5, 0.0, -40.0), 1e-15);
}

// The cut-off box at two depths, with elements wider than the blocks. One
// element of 120 at (3000, 3000) has its centre at block coordinate 31.1 on a
// grid of 100-wide blocks from the origin. Its cut-off radius
// sqrt(-4 lambda |z| ln 1e-6) is 994.26 at |z| = 100 and 1988.52 at |z| = 400,
// that is 9.94 and 19.89 block widths, so the box runs from
// trunc(31.1 - R - 0.5) to trunc(31.1 + R + 0.5). A radius of 3 lambda, a
// threshold of 1e-5 or a radius counted in element widths each gives a box at
// least one block narrower at both depths.
struct CutOffEdge {
  double z;
  int low, high;  // first and last block of the box along each axis
};

TEST(InfluenceKernel, CutOffBoxAtTwoDepthsCountsTheRadiusInBlockWidths) {
  const InfluenceGrid seam{1, 1, 120.0, 3000.0, 3000.0}, grid{60, 60, 100.0, 0.0, 0.0};
  DMatrix u = dmatrix(0, 2, 0, 2);
  u(1, 1) = 1.0;
  constexpr int kSourceBlock = 31;
  for (const CutOffEdge& edge : {CutOffEdge{100.0, 20, 41}, CutOffEdge{-400.0, 10, 51}}) {
    SCOPED_TRACE("z " + std::to_string(edge.z));
    DMatrix target = dmatrix(1, 60, 1, 60);
    AddInterseamStress(u, seam, target, grid, false, edge.z, kRockModulus, kLambda);
    for (int k = 1; k <= 60; ++k) {
      const bool inside = k >= edge.low && k <= edge.high;
      EXPECT_EQ(target(k, kSourceBlock) != 0.0, inside) << "block " << k << " along X";
      EXPECT_EQ(target(kSourceBlock, k) != 0.0, inside) << "block " << k << " along Y";
    }
    // The last block inside holds the kernel at its own distance.
    const double r = std::hypot((edge.high - 0.5) * 100.0 - 3060.0, (kSourceBlock - 0.5) * 100.0 - 3060.0);
    EXPECT_NEAR(target(edge.high, kSourceBlock), StressKernel(120.0, 1.0, r, edge.z),
                1e-12 * std::fabs(StressKernel(120.0, 1.0, r, edge.z)));
  }
}

TEST(InfluenceKernel, EveryThreadCountGivesTheSameBits) {
  const InfluenceGrid seam{37, 29, 30.0, 0.0, 0.0}, grid{23, 19, 50.0, -100.0, -80.0};
  DMatrix u = dmatrix(0, 38, 0, 30);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0.0, 3.0);
  for (int i = 1; i <= 37; ++i)
    for (int j = 1; j <= 29; ++j) u(i, j) = value(random);
  auto Sum = [&](bool stress, int nThreads) {
    DMatrix target = dmatrix(1, 23, 1, 19);
    InfluenceOptions options;
    options.nThreads = nThreads;
    if (stress)
      AddInterseamStress(u, seam, target, grid, false, -300.0, kRockModulus, kLambda, options);
    else
      AddRemoteDisplacement(u, seam, target, grid, false, -300.0, kLambda, options);
    std::vector<double> values;
    for (int p = 1; p <= 23; ++p)
      for (int q = 1; q <= 19; ++q) values.push_back(target(p, q));
    return values;
  };
  for (bool stress : {true, false}) {
    const std::vector<double> one = Sum(stress, 1);
    for (int nThreads : {2, 3, 5, 0}) {
      const std::vector<double> many = Sum(stress, nThreads);
      EXPECT_EQ(std::memcmp(one.data(), many.data(), one.size() * sizeof(double)), 0)
          << (stress ? "stress" : "displacement") << " with " << nThreads << " threads";
    }
  }
}

TEST(SlopesAndStrains, SecondDifferencesGiveTheStrainsAlongEachAxis) {
  // d = p^2 along X (metres, 1 m blocks): slope 2p - 1 from p = 2, row 1
  // copying row 2; change of slope 2 everywhere, so every X strain is
  // sqrt(0.024 * 2) with the sign of -d. Along Y d is constant: slopes and
  // strains 0.
  DMatrix d = dmatrix(1, 4, 1, 3), xs = dmatrix(1, 4, 1, 3), ys = dmatrix(1, 4, 1, 3),
          xe = dmatrix(1, 4, 1, 3), ye = dmatrix(1, 4, 1, 3);
  for (int p = 1; p <= 4; ++p)
    for (int q = 1; q <= 3; ++q) d(p, q) = p * p;
  CalcSlopesAndStrains(4, 3, d, xs, ys, xe, ye, 1.0, false);
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(xs(1, q), 3.0);
    EXPECT_EQ(xs(2, q), 3.0);
    EXPECT_EQ(xs(4, q), 7.0);
    for (int p = 1; p <= 4; ++p) {
      EXPECT_DOUBLE_EQ(xe(p, q), -std::sqrt(0.048)) << p;
      EXPECT_EQ(ys(p, q), 0.0);
      EXPECT_EQ(ye(p, q), 0.0);
    }
  }
  // English units work in metres: 0.0254 m to the inch (in single precision).
  DMatrix inches = dmatrix(1, 4, 1, 3);
  const double metresPerInch = static_cast<float>(0.0254);
  for (int p = 1; p <= 4; ++p)
    for (int q = 1; q <= 3; ++q) inches(p, q) = -p * p / metresPerInch;
  CalcSlopesAndStrains(4, 3, inches, xs, ys, xe, ye, 1.0 / metresPerInch, true);
  EXPECT_NEAR(xs(3, 2), -5.0, 1e-12);
  EXPECT_NEAR(xe(2, 2), -std::sqrt(0.048), 1e-12) << "the curvature and the displacement both change sign";
  EXPECT_DOUBLE_EQ(inches(3, 2), -9.0 / metresPerInch) << "the displacement is given back in inches";
  // Too few blocks for a difference: slopes and strains 0, nothing read outside.
  DMatrix one = dmatrix(1, 1, 1, 2), a = dmatrix(1, 1, 1, 2), b = dmatrix(1, 1, 1, 2),
          e = dmatrix(1, 1, 1, 2), f = dmatrix(1, 1, 1, 2);
  one(1, 1) = 1.0;
  one(1, 2) = 2.0;
  CalcSlopesAndStrains(1, 2, one, a, b, e, f, 1.0, false);
  EXPECT_EQ(a(1, 1), 0.0);
  EXPECT_EQ(b(1, 1), 1.0);
  EXPECT_EQ(f(1, 2), 0.0);
}

// --- Whole cases.

// The two-pillar panel (10 x 7 elements of 30 in at Z = -9600 in) with
// off-seam planes over a 4 x 3 grid of 100 in blocks from (-50, -50).
CaseInput OffSeamCase(int nPlanes, const std::string& depths, int surfaceEffects) {
  CaseInput input = test::TwoPillarCase();
  input.offSeamPlanes = nPlanes;
  input.surfaceEffects = surfaceEffects;
  input.offSeamLine = "12, 100, 4, 3, -50, -50, " + depths;
  return input;
}

// `afterRead` may set what no model file can ask for (the displacement planes).
int ReadAndSolve(CModelDat& model, CaseFolder& folder, const CaseInput& input,
                 const std::function<void(CModelDat&)>& afterRead = {}) {
  EXPECT_EQ(folder.Read(model, input), 0);
  if (afterRead) afterRead(model);
  EXPECT_EQ(model.WriteOutputHeader(), 0);
  model.loadCondition = 1;
  model.startTime = static_cast<std::int64_t>(std::time(nullptr));
  return Solve(model);
}

// Block (p, q)'s centre and the sum of a kernel over every element of the
// converged seam, written out independently of the solver's sums.
template <typename Kernel>
double SumOverSeam(const CModelDat& m, int p, int q, double z, Kernel kernel) {
  const double x = -50.0 + (p - 0.5) * 100.0, y = -50.0 + (q - 0.5) * 100.0;
  double sum = 0.0;
  for (int i = 1; i <= m.nx; ++i)
    for (int j = 1; j <= m.ny; ++j)
      sum += kernel(m.w, m.convergence(1, i, j), std::hypot(x - (i - 0.5) * m.w, y - (j - 0.5) * m.w), z);
  return sum;
}

std::vector<double> Values(const std::string& line) {
  std::vector<double> values;
  std::stringstream fields(line);
  std::string field;
  while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
  return values;
}

// A model file that asks for off-seam planes gets the two stress planes at
// -3600 and -6960 (6000 in and 2640 in above the seam at -9600; the
// mirror seam lies at +9600), written as calculated whatever the unit code: the
// stress factor of unit code 3 (Pa to MPa) is not applied to them.
TEST(OffSeamCase, FixedStressPlanesGoIntoTheSmsFileWithoutAUnitFactor) {
  for (int unitCode : {1, 3}) {
    SCOPED_TRACE("unit code " + std::to_string(unitCode));
    CaseFolder folder("offseam-stress");
    CModelDat model;
    CaseInput input = OffSeamCase(3, "-8600, -9800, -100", 1);
    input.unitCode = unitCode;
    ASSERT_EQ(ReadAndSolve(model, folder, input), kSolveOk);
    EXPECT_EQ(model.offSeamPlanesSelected, 0);
    const std::vector<std::string> sms = Lines(folder.Text(".sms"));
    ASSERT_EQ(sms.size(), 3u + 12u);
    EXPECT_EQ(sms[0], "  1,      12,          100,   4,   3,          -50,          -50,        -3600\n");
    EXPECT_EQ(sms[1], "  2,Off-Seam Stress Grid #1,Off-Seam Stress Grid #2\n");
    EXPECT_EQ(sms[2], unitCode == 1 ? "  2,                      psi,                      psi\n"
                                    : "  2,                      MPa,                      MPa\n");
    const double depths[] = {-3600.0, -6960.0};
    for (int p = 1; p <= 4; ++p) {
      for (int q = 1; q <= 3; ++q) {
        const std::vector<double> line = Values(sms[static_cast<std::size_t>(3 + (p - 1) * 3 + (q - 1))]);
        ASSERT_EQ(line.size(), 2u);
        for (int k = 0; k < 2; ++k) {
          const double direct = SumOverSeam(model, p, q, -9600.0 - depths[k], StressKernel);
          const double mirror = -SumOverSeam(model, p, q, 9600.0 - depths[k], StressKernel);
          EXPECT_NEAR(model.offSeamStress(k + 1, p, q), direct + mirror, 1e-6 * std::fabs(direct))
              << "plane " << k + 1 << " block " << p << "," << q;
          // "%12.5g": five significant digits.
          EXPECT_NEAR(line[static_cast<std::size_t>(k)], direct + mirror, 1e-4 * std::fabs(direct));
        }
      }
    }
    if (unitCode == 3) {
      EXPECT_NE(model.stressFactor, 1.0) << "unit code 3 has a stress factor to leave out";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".of1")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "offseam-stress.sms"));
    const std::string report = folder.Text(".OUT");
    EXPECT_NE(report.find("Time for Off-Seam Stress Calc. for Step 1 was "), std::string::npos);
    EXPECT_EQ(report.find("Time for Off-Seam Disp. Calc."), std::string::npos);
  }
}

// No model file reaches the displacement part (the reader leaves no
// displacement plane); the solver still has it, so it is set up by hand.
void OneDisplacementPlane(CModelDat& model) {
  model.offSeamPlanesSelected = 1;
  model.offSeamDepth[0] = -3600.0;
}

TEST(OffSeamCase, DisplacementPlanesGoIntoTheirOwnFilesInFeet) {
  CaseFolder folder("offseam-disp");
  CModelDat model;
  CaseInput input = OffSeamCase(1, "-3600", 0);
  input.steps.push_back(input.steps[0]);
  ASSERT_EQ(ReadAndSolve(model, folder, input, OneDisplacementPlane), kSolveOk);
  const std::vector<std::string> of1 = Lines(folder.Text(".of1"));
  ASSERT_EQ(of1.size(), 3u + 2u * 12u) << "a header, then one block per step";
  EXPECT_EQ(of1[0], "  2,      12,          100,   4,   3,          -50,          -50\n");
  EXPECT_EQ(of1[1], "  5, Off-seam Displacement, X-Slope, Y-Slope, X-Strain, Y-Strain\n");
  EXPECT_EQ(of1[2], "  5, ft, Slope, Slope, Strain, Strain \n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path(".of2")));
  for (int p = 1; p <= 4; ++p) {
    for (int q = 1; q <= 3; ++q) {
      const double expected = SumOverSeam(model, p, q, -6000.0, DisplacementKernel);
      EXPECT_NEAR(model.offSeamDisplacement(1, p, q), expected, 1e-12 * std::fabs(expected));
      const std::vector<double> line = Values(of1[static_cast<std::size_t>(3 + 12 + (p - 1) * 3 + (q - 1))]);
      ASSERT_EQ(line.size(), 5u);
      EXPECT_NEAR(line[0], expected / 12.0, 1e-4 * std::fabs(expected / 12.0)) << "inches written as feet";
      EXPECT_NEAR(line[1], model.offSeamXSlope(1, p, q), 1e-4 * std::fabs(model.offSeamXSlope(1, p, q)));
      EXPECT_NEAR(line[4], model.offSeamYStrain(1, p, q), 1e-4 * std::fabs(model.offSeamYStrain(1, p, q)));
    }
  }
  // The middle row's X slope: the difference of the displacement in metres over 100 in in metres.
  const double metresPerInch = static_cast<float>(0.0254);
  EXPECT_NEAR(model.offSeamXSlope(1, 3, 2),
              (model.offSeamDisplacement(1, 3, 2) * metresPerInch -
               model.offSeamDisplacement(1, 2, 2) * metresPerInch) /
                  (100.0 * metresPerInch),
              1e-15);
  // The reader's two stress planes go on beside it; their file gets a block per step under one header.
  EXPECT_EQ(Lines(folder.Text(".sms")).size(), 3u + 2u * 12u);
}

TEST(OffSeamCase, ModelFilesWithoutOffSeamPlanesWriteNoOffSeamFile) {
  CaseFolder folder("offseam-none");
  CModelDat model;
  ASSERT_EQ(ReadAndSolve(model, folder, test::TwoPillarCase()), kSolveOk);
  EXPECT_FALSE(std::filesystem::exists(folder.Path(".sms")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path(".of1")));
  EXPECT_EQ(folder.Text(".OUT").find("Off-Seam"), std::string::npos);
  EXPECT_TRUE(model.offSeamStress.empty());
}

TEST(OffSeamCase, UnwritableStressFileFailsTheCaseWithItsMessage) {
  CaseFolder folder("offseam-poss1");
  std::filesystem::create_directory(folder.Path(".sms"));
  CModelDat model;
  EXPECT_EQ(ReadAndSolve(model, folder, OffSeamCase(1, "-3600", 0)), kSolveResultFileFailed);
  EXPECT_EQ(folder.Text(".OUT"), "Error in Opening the Off-Seam Stress Output File - POSS1\n\n");
  EXPECT_FALSE(std::filesystem::exists(model.GetStepCodeFileName(1)));
}

TEST(OffSeamCase, UnwritableDisplacementFileEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CaseFolder folder("offseam-osd1");
  std::filesystem::create_directory(folder.Path(".of1"));
  EXPECT_EXIT(
      {
        CModelDat model;
        ReadAndSolve(model, folder, OffSeamCase(1, "-3600", 0), OneDisplacementPlane);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(folder.Text(".OUT"), "Error in Opening Off-Seam Displacement Output File - OSD1\n\n");
}

}  // namespace
}  // namespace nemba
