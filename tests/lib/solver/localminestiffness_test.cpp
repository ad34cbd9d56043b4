// Local mine stiffness on a small panel with one measured pillar: its mine
// stiffness against separate solutions of the unmined and the mined panel,
// its pillar stiffness against a hand calculation, the report table and the
// result blocks, and the checks on the pillars a caller gives.
#include "lib/solver/localminestiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/solutiondriver.h"
#include "tests/lib/solver/casefixture.h"

namespace nemba {
namespace {

using test::CaseFolder;
using test::CaseInput;
using test::Lines;

// The left pillar (i = 3..4, j = 3..5) holds four elements of strain-softening
// coal 'C' (peak 3000 psi at 0.004, residual 1500 psi from 0.01) over two of
// the linear coal 'A' (300000 psi per unit strain); the right pillar is 'B'.
CaseInput MixedPillarCase() {
  CaseInput input = test::TwoPillarCase();
  input.gobLine = "2, 3000, 0.004, 1500, 0.01, 0.25";
  input.steps[0][2] = "A1CC11BB1A";
  input.steps[0][3] = "A1CC11BB1A";
  input.steps[0][4] = "A1AA11BB1A";
  input.tolerance = 1e-9;
  return input;
}

struct Means {
  double stress = 0, displacement = 0;
};

Means LeftPillarMeans(const CModelDat& m) {
  Means means;
  for (int i = 3; i <= 4; ++i) {
    for (int j = 3; j <= 5; ++j) {
      means.stress += m.totalStress(1, i, j) / 6.0;
      means.displacement += m.convergence(1, i, j) / 6.0;
    }
  }
  return means;
}

int ReadAndSolve(CModelDat& model, CaseFolder& folder, const CaseInput& input, int nLmsPillars = 0) {
  EXPECT_EQ(folder.Read(model, input), 0);
  EXPECT_EQ(model.WriteOutputHeader(), 0);
  model.loadCondition = 1;
  model.nLmsPillars = nLmsPillars;
  model.lmsPillars[1].i = 3;
  model.lmsPillars[1].j = 4;
  model.startTime = static_cast<std::int64_t>(std::time(nullptr));
  return Solve(model);
}

TEST(LocalMineStiffness, MinedPillarGivesMineAndPillarStiffness) {
  // The same panel solved unmined and with the left pillar mined out.
  CaseFolder unminedFolder("lms-unmined"), minedFolder("lms-mined"), folder("lms");
  CModelDat unmined, mined, model;
  ASSERT_EQ(ReadAndSolve(unmined, unminedFolder, MixedPillarCase()), kSolveOk);
  CaseInput minedInput = MixedPillarCase();
  for (int row : {2, 3, 4}) minedInput.steps[0][static_cast<std::size_t>(row)].replace(2, 2, "11");
  ASSERT_EQ(ReadAndSolve(mined, minedFolder, minedInput), kSolveOk);
  const Means before = LeftPillarMeans(unmined), after = LeftPillarMeans(mined);

  ASSERT_EQ(ReadAndSolve(model, folder, MixedPillarCase(), 1), kSolveOk);
  const LmsPillar& p = model.lmsPillars[1];
  // The unmined solution is the one every LMS index starts from.
  EXPECT_DOUBLE_EQ(p.initialStress, before.stress);
  EXPECT_DOUBLE_EQ(p.initialDisplacement, before.displacement);
  EXPECT_EQ(p.finalStress, 0.0) << "open elements carry nothing";
  EXPECT_NEAR(p.finalDisplacement, after.displacement, 1e-6 * after.displacement);
  const double mineStiffness = (0.0 - before.stress) / (after.displacement - before.displacement);
  EXPECT_NEAR(p.mineStiffness, mineStiffness, 1e-4 * std::fabs(mineStiffness));
  EXPECT_LT(p.mineStiffness, 0.0);
  // Mean stress-strain curve of 4 'C' and 2 'A' elements at the strains
  // 0, 0.004, 0.01 and 1: 0, (4*3000 + 2*1200)/6 = 2400, (4*1500 + 2*3000)/6
  // = 2000, (4*1500 + 2*300000)/6 = 101000. Steepest drop: -400 / 0.006 per
  // unit strain, over the 72 in seam.
  EXPECT_NEAR(p.pillarStiffness, -400.0 / 0.006 / 72.0, 1e-9);
  EXPECT_EQ(model.codes(1, 3, 5), 'C') << "the pillar's codes come back after the re-solve";

  const std::string report = folder.Text(".OUT");
  EXPECT_NE(report.find("Entering SOR - Step 1, Seam 1, Level 3\n\n"), std::string::npos) << "initial pass";
  EXPECT_NE(report.find("Entering SOR - Step 1, LMS Pillar 0, Seam 1, Level 3\n\n"), std::string::npos);
  EXPECT_NE(report.find("Entering SOR - Step 1, LMS Pillar 1, Seam 1, Level 0\n\n"), std::string::npos);
  char row[160];
  std::snprintf(row, sizeof row, "    1        3      4 %12.0f %12.0f %12.3f %12.3f  %12.0f %12.0f \n",
                p.initialStress, 0.0, p.initialDisplacement, p.finalDisplacement, p.mineStiffness, -926.0);
  EXPECT_NE(
      report.find(std::string("  LOCAL MINE STIFFNESS CALCULATION FOR STEP   1\n"
                              "  PILLAR    X      Y        INITIAL         FINAL     INITIAL       FINAL  "
                              "       MINE         PILLAR\n"
                              "    NO.   INDEX  INDEX      STRESS          STRESS     DISP.        DISP.  "
                              "     STIFFNESS     STIFFNESS\n") +
                  row + "\n"),
      std::string::npos)
      << report;
  // One result block per LMS index: the unmined solution, then the final one.
  const std::vector<std::string> f1 = Lines(folder.Text(".f1"));
  ASSERT_EQ(f1.size(), 3u + 2u * 70u);
  EXPECT_EQ(f1[0].substr(0, 4), "  2,");
}

TEST(LocalMineStiffness, EachPillarIsMinedInTurnWithItsOwnResultBlock) {
  CaseFolder folder("lms-two");
  CModelDat model;
  ASSERT_EQ(folder.Read(model, MixedPillarCase()), 0);
  ASSERT_EQ(model.WriteOutputHeader(), 0);
  model.nLmsPillars = 2;
  model.lmsPillars[1].i = 4, model.lmsPillars[1].j = 5;
  model.lmsPillars[2].i = 8, model.lmsPillars[2].j = 3;
  model.startTime = static_cast<std::int64_t>(std::time(nullptr));
  ASSERT_EQ(Solve(model), kSolveOk);
  for (int k : {1, 2}) {
    EXPECT_GT(model.lmsPillars[k].initialStress, 0.0) << k;
    EXPECT_LT(model.lmsPillars[k].mineStiffness, 0.0) << k;
  }
  // The right pillar is elastic-plastic 'B' (1548 psi at 0.00516, flat beyond):
  // its steepest drop is the flat part, 0.
  EXPECT_EQ(model.lmsPillars[2].pillarStiffness, 0.0);
  EXPECT_EQ(model.codes(1, 8, 3), 'B');
  const std::string report = folder.Text(".OUT");
  EXPECT_NE(report.find("Entering SOR - Step 1, LMS Pillar 2, Seam 1, Level 3\n\n"), std::string::npos);
  EXPECT_NE(report.find("\n    2        8      3 "), std::string::npos);
  EXPECT_EQ(Lines(folder.Text(".f1")).size(), 3u + 3u * 70u);
}

TEST(LocalMineStiffness, WithoutPillarsNoLmsLineOrBlockIsWritten) {
  CaseFolder plainFolder("lms-none");
  CModelDat plain;
  ASSERT_EQ(ReadAndSolve(plain, plainFolder, MixedPillarCase()), kSolveOk);
  EXPECT_EQ(plainFolder.Text(".OUT").find("LMS"), std::string::npos);
  EXPECT_EQ(plainFolder.Text(".OUT").find("LOCAL MINE STIFFNESS"), std::string::npos);
  EXPECT_EQ(Lines(plainFolder.Text(".f1")).size(), 3u + 70u);
}

TEST(LocalMineStiffness, PillarCurveOfLinearCoalOnlyHasNoSlope) {
  SeamState seam(2, 1);
  MaterialTable materials{};
  materials[0] = {kLinearElasticCoal, 300000.0, 0, 0, 0, 0};
  Pillar pillar({1, 1, 0});
  pillar.Append({2, 1, 0});
  seam.Sigma(1, 1) = 100.0;
  seam.Sigma(2, 1) = 300.0;
  seam.U(1, 1) = 0.5;
  seam.U(2, 1) = 1.5;
  const PillarCurve curve = PillarStressDisp(pillar, seam, materials, 1, 72.0);
  EXPECT_TRUE(curve.allCoal);
  EXPECT_EQ(curve.means.stress, 200.0);
  EXPECT_EQ(curve.means.displacement, 1.0);
  EXPECT_EQ(curve.stiffness, 0.0);
  materials[0].type = kStrainHardeningGob;
  EXPECT_FALSE(PillarStressDisp(pillar, seam, materials, 1, 72.0).allCoal);
}

TEST(LocalMineStiffness, PillarCountOutsideTheTableFailsTheCase) {
  for (int count : {6, -1}) {
    CaseFolder folder("lms-count" + std::to_string(count + 1));
    CModelDat model;
    EXPECT_EQ(ReadAndSolve(model, folder, MixedPillarCase(), count), kSolveInvalidLmsPillars);
    EXPECT_EQ(folder.Text(".OUT"), "The Number of LMS Pillars Must Be Between 0 and 5 - LMSC2\n\n");
  }
}

struct LmsExit {
  const char* name;
  int i, j;               // location of LMS pillar 1
  const char* pillarRow;  // map row 3 (north first)
  int exitCode;
  const char* outText;
};

void PrintTo(const LmsExit& c, std::ostream* os) {
  *os << c.name;
}

class LocalMineStiffnessExit : public ::testing::TestWithParam<LmsExit> {};

TEST_P(LocalMineStiffnessExit, EndsTheProcessWithItsCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LmsExit& c = GetParam();
  CaseFolder folder(std::string("lms-exit-") + c.name);
  CaseInput input = test::TwoPillarCase();
  input.steps[0][3] = c.pillarRow;
  EXPECT_EXIT(
      {
        CModelDat model;
        EXPECT_EQ(folder.Read(model, input), 0);
        model.nLmsPillars = 1;
        if (c.i > 0) {
          model.lmsPillars[1].i = c.i;
          model.lmsPillars[1].j = c.j;
        }
        model.startTime = static_cast<std::int64_t>(std::time(nullptr));
        Solve(model);
      },
      ::testing::ExitedWithCode(c.exitCode), "");
  EXPECT_EQ(folder.Text(".OUT"), c.outText);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LocalMineStiffnessExit,
    ::testing::Values(
        // The solver's default location lies far outside this 10 x 7 grid.
        LmsExit{"DefaultLocationOffTheGrid", 0, 0, "A1BB11BB1A", 1,
                "Grid Location X= 200, Y= 158 for LMS Pillar 1 is not in a pillar - LMSC1\n\n"},
        LmsExit{"OpenElement", 2, 4, "A1BB11BB1A", 1,
                "Grid Location X= 2, Y= 4 for LMS Pillar 1 is not in a pillar - LMSC1\n\n"},
        LmsExit{"GobInThePillar", 7, 4, "A1BB11BC1A", 2,
                "Invalid Material Type - Must Be Coal in LMS Pillar - PSD1\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nemba
