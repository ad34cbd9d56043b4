// Tests of the gob calibration model: its grid, the modulus search on injected responses and a real solve.
#include "lib/solver/cnemba3nemba2ddoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;

class GobSearchTest : public ::testing::Test {
protected:
  GobSearchTest() { doc.prefix = (folder / "case.KVNM").string(); }
  ScratchFolder folder;
  CNemba3Nemba2DDoc doc;
};

TEST_F(GobSearchTest, BracketsALinearResponseAndHitsTheGoalInOneStep) {
  doc.goalStress = 2000.0;
  std::vector<double> tried;
  const int result = doc.CalcGobModulus([&](double e) -> std::optional<double> {
    tried.push_back(e);
    return e / 1000.0;
  });
  EXPECT_EQ(result, 1);
  EXPECT_NEAR(doc.finalModulus, 2e6, 2e6 * 1e-9);
  EXPECT_EQ(doc.resultModulus, doc.finalModulus);
  // High and low start, four widenings by 1.2 on the high side, then the one test.
  ASSERT_EQ(tried.size(), 7u);
  EXPECT_DOUBLE_EQ(tried[0], 1e6);
  EXPECT_DOUBLE_EQ(tried[1], 1e5);
  EXPECT_NEAR(tried[5], 1e6 * std::pow(1.2, 4), 1e-3);
  EXPECT_TRUE(std::filesystem::exists(doc.LogPath()));
  EXPECT_TRUE(std::filesystem::exists(doc.ErrorPath()));
}

TEST_F(GobSearchTest, GoalAtTheFirstLowStressEndsWithoutIterations) {
  doc.goalStress = 100.0;
  const int result = doc.CalcGobModulus([](double e) -> std::optional<double> { return e / 1000.0; });
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(doc.finalModulus, 1e5);
}

TEST_F(GobSearchTest, LowSideWidensDownwardWhenTheGoalIsBelowBothTrials) {
  doc.goalStress = 50.0;
  const int result = doc.CalcGobModulus([](double e) -> std::optional<double> { return e / 1000.0; });
  EXPECT_GE(result, 0);
  EXPECT_NEAR(doc.finalModulus, 5e4, 1e-3);
}

TEST_F(GobSearchTest, ConvexResponseKeepsTheGoalBracketed) {
  doc.goalStress = 3000.0;
  auto response = [](double e) { return 1000.0 * (e / 1e6) * (e / 1e6); };
  std::vector<double> tried;
  const int result = doc.CalcGobModulus([&](double e) -> std::optional<double> {
    tried.push_back(e);
    return response(e);
  });
  ASSERT_GT(result, 1);
  // Two starts and four widenings give the bracket 1.2^3 .. 1.2^4 million; every test
  // after that lies inside the bracket as it narrows.
  ASSERT_GT(tried.size(), 6u);
  double low = 1e6 * std::pow(1.2, 3), high = 1e6 * std::pow(1.2, 4);
  EXPECT_NEAR(tried[5], high, 1e-3);
  for (std::size_t k = 6; k < tried.size(); ++k) {
    EXPECT_GT(tried[k], low - 1e-6);
    EXPECT_LT(tried[k], high + 1e-6);
    (response(tried[k]) < 3000.0 ? low : high) = tried[k];
  }
  EXPECT_NEAR(response(doc.finalModulus), 3000.0, 0.05);
}

TEST_F(GobSearchTest, UnreachableGoalsFailAtTheBracketGuard) {
  struct Case {
    double goal;
    std::optional<double> (*response)(double);
  };
  const Case cases[] = {
      {2000.0, [](double e) -> std::optional<double> { return 1000.0 * (1.0 - std::exp(-e / 1e6)); }},
      {100.0, [](double e) -> std::optional<double> { return 500.0 + e / 1e6; }},
  };
  for (const Case& c : cases) {
    CNemba3Nemba2DDoc search;
    search.prefix = doc.prefix;
    search.goalStress = c.goal;
    EXPECT_EQ(search.CalcGobModulus(c.response), kGobBracketLimit);
    EXPECT_NE(ReadText(search.ErrorPath()).find("Maximum Number of Bracket Steps (200) Reached"),
              std::string::npos);
  }
}

TEST_F(GobSearchTest, AFailedSolveGivesTheCodeOfItsPhase) {
  const struct {
    int failingCall;
    int expected;
  } cases[] = {{1, kGobHighSolveFailed}, {2, kGobLowSolveFailed}, {3, kGobSearchSolveFailed}};
  for (const auto& c : cases) {
    CNemba3Nemba2DDoc search;
    search.prefix = doc.prefix;
    search.goalStress = 500.0;
    int call = 0;
    EXPECT_EQ(search.CalcGobModulus([&](double e) -> std::optional<double> {
      if (++call == c.failingCall) return std::nullopt;
      return e / 1000.0;
    }),
              c.expected);
  }
}

TEST_F(GobSearchTest, SearchThatNeverMeetsTheToleranceStopsAtItsLimit) {
  doc.goalStress = 500.0;
  // A step response: every modulus gives either 0 or 1000, never the goal.
  EXPECT_EQ(doc.CalcGobModulus([](double e) -> std::optional<double> { return e < 3e5 ? 0.0 : 1000.0; }),
            kGobSearchLimit);
  EXPECT_NE(ReadText(doc.ErrorPath())
                .find("Maximum Number of Iterations (2000) Reached in Gob Modulus Calculation"),
            std::string::npos);
}

TEST_F(GobSearchTest, MissingScratchFolderFailsInsteadOfSearchingBlind) {
  doc.prefix = (folder / "missing" / "case.KVNM").string();
  doc.goalStress = 100.0;
  EXPECT_EQ(doc.CalcGobModulus([](double e) -> std::optional<double> { return e; }), kGobFilesFailed);
}

TEST_F(GobSearchTest, GridOfTheWorkedWidths) {
  doc.H = 12000.0;
  doc.h = 72.0;
  doc.gobWidth = 7200.0;
  ASSERT_TRUE(doc.OpenFiles());
  doc.AllocVectors();
  ASSERT_TRUE(doc.CreateGrid());
  EXPECT_NEAR(doc.sideWidth, 7058.2037, 1e-3);
  EXPECT_EQ(doc.nGobElements, 135);
  EXPECT_NEAR(doc.elementWidth, 7200.0 / 135.0, 1e-12);
  EXPECT_EQ(doc.nSideElements, 132);
  EXPECT_EQ(doc.firstGobElement, 133);
  EXPECT_EQ(doc.lastGobElement, 267);
  const std::string line(doc.codes.begin() + 1, doc.codes.end());
  EXPECT_EQ(line.substr(0, 122), std::string(122, 'A'));
  EXPECT_EQ(line.substr(122, 10), "BCDEFGHIJK");
  EXPECT_EQ(line[132], '1');
  EXPECT_EQ(line.substr(133, 133), std::string(133, 'L'));
  EXPECT_EQ(line[266], '1');
  EXPECT_EQ(line.substr(267, 10), "KJIHGFEDCB");
  EXPECT_EQ(line.substr(277), std::string(123, 'A'));
  // Rib element weakest: material 11 at the rib, material 2 innermost.
  EXPECT_LT(doc.materials[11].p[1], doc.materials[2].p[1]);
  EXPECT_EQ(doc.pillarFlags[1], 2);
  EXPECT_EQ(doc.pillarFlags[132], 3);
  EXPECT_EQ(doc.pillarFlags[133], 0);
  doc.CloseFiles();
}

// The builder's inputs for a 500 ft deep, 7 ft seam under a 400 ft gob, in feet and psi.
void SetPanelInputs(CNemba3Nemba2DDoc& d) {
  d.unitCode = 0;
  d.t = 120.0;
  d.gradient = 1.125;
  d.H = 500.0;
  d.h = 7.0;
  d.sigma0 = 562.5;
  d.coalStrength = 900.0;
  d.gobWidth = 400.0;
}

// The average gob stress of one solve of a fresh model, its inputs set by `inputs`, with the
// gob's final modulus `modulus`; NaN when the solve fails.
double AverageGobStressOfASolve(const std::string& prefix, void (*inputs)(CNemba3Nemba2DDoc&),
                                double modulus) {
  CNemba3Nemba2DDoc check;
  check.prefix = prefix;
  inputs(check);
  if (!check.OpenFiles()) return std::nan("");
  check.AllocVectors();
  if (!check.CreateGrid()) return std::nan("");
  check.materials[12].p[2] = modulus;
  if (check.CalcSeamDisplacements() != 0) return std::nan("");
  return check.AverageGobStress();
}

TEST_F(GobSearchTest, RealSolveReachesTheGoalStress) {
  SetPanelInputs(doc);
  doc.goalStress = 0.4 * 562.5;
  const int result = doc.CalcGobModulus();
  ASSERT_GE(result, 0);
  EXPECT_GT(doc.finalModulus, 0.0);

  // The calibrated modulus gives the goal stress within the search's tolerance (the result is
  // the interpolated modulus, so allow a little more).
  EXPECT_NEAR(AverageGobStressOfASolve(doc.prefix, SetPanelInputs, doc.finalModulus), 0.4 * 562.5, 1.0);
  // Every solve converged at the model's own over-relaxation: none was solved again.
  EXPECT_EQ(ReadText(doc.LogPath()).find("Solving again"), std::string::npos);
}

// A 10.5 ft seam 113 ft deep under a 769 ft gob with gentle abutments: the gob must carry
// 97 % of the cover's stress. The gob that does is so stiff that the sweeps at 1.65 swing
// without end (the calibration failed, - SH1a - -2); solved again with less relaxation,
// the search reaches the goal.
TEST_F(GobSearchTest, AStiffGobIsSolvedAgainWithLessRelaxation) {
  void (*inputs)(CNemba3Nemba2DDoc&) = [](CNemba3Nemba2DDoc& d) {
    d.unitCode = 0;
    d.t = 18.8493;
    d.H = 113.419;
    d.h = 10.4659;
    d.gradient = 127.605 / 113.419;
    d.sigma0 = 127.605;
    d.coalStrength = 900.684;
    d.gobWidth = 768.898;
  };
  inputs(doc);
  doc.goalStress = 124.054;
  const int result = doc.CalcGobModulus();
  ASSERT_GE(result, 0) << ReadText(doc.ErrorPath());
  EXPECT_NE(ReadText(doc.LogPath()).find("Solving again with an Over-Relaxation Factor of 1 "),
            std::string::npos);

  EXPECT_NEAR(AverageGobStressOfASolve(doc.prefix, inputs, doc.finalModulus), 124.054, 0.05);
}

// A gob law that gives no number (no peak stress to harden toward) takes every displacement
// out of the numbers: the solve has diverged, at the model's factor and at every retry,
// and never passes for a settled one.
TEST_F(GobSearchTest, ASolveThatLeavesTheNumbersHasDiverged) {
  SetPanelInputs(doc);
  ASSERT_TRUE(doc.OpenFiles());
  doc.AllocVectors();
  ASSERT_TRUE(doc.CreateGrid());
  doc.materials[12].p[3] = 0.0;
  EXPECT_NE(doc.CalcSeamDisplacements(), 0);
  EXPECT_NE(ReadText(doc.ErrorPath()).find("Solution diverged in the Seam Solve - SS2"), std::string::npos);
  doc.CloseFiles();
}

TEST_F(GobSearchTest, AverageGobStressGrowsWithTheFinalModulus) {
  SetPanelInputs(doc);
  ASSERT_TRUE(doc.OpenFiles());
  doc.AllocVectors();
  ASSERT_TRUE(doc.CreateGrid());
  double previous = -1.0;
  for (double e : {2e4, 1e5, 5e5, 2e6}) {
    doc.materials[12].p[2] = e;
    ASSERT_EQ(doc.CalcSeamDisplacements(), 0);
    const double s = doc.AverageGobStress();
    EXPECT_GT(s, previous) << e;
    EXPECT_LT(s, 562.5 * 1.01) << e;
    previous = s;
  }
  doc.CloseFiles();
}

}  // namespace
}  // namespace nemba
