// Solution driver on hand-written cases: pass sequence, report lines, the
// STABILITY FACTOR table, result files, and the fatal and failed-case exits.
#include "lib/solver/solutiondriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/numbertext.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/panelmodellink.h"
#include "tests/lib/solver/casefixture.h"

namespace nemba {
namespace {

using test::CaseFolder;
using test::CaseInput;
using test::Lines;

// Reads, echoes and solves a case in a model of its own.
int ReadAndSolve(CModelDat& model, CaseFolder& folder, const CaseInput& input, int loadCondition = 1) {
  // Read returns 0 on success. EXPECT is used here instead of ASSERT because gtest's fatal
  // assertions only work in void functions, so a failed read still goes on to Solve.
  EXPECT_EQ(folder.Read(model, input), 0);
  EXPECT_EQ(model.WriteOutputHeader(), 0);
  // The load condition becomes the second column of the STABILITY FACTOR row: it is 1 by default
  // and 3 in the link test.
  model.loadCondition = loadCondition;
  model.startTime = static_cast<std::int64_t>(std::time(nullptr));
  return Solve(model);
}

// One "SOR took" report line: the step, seam, detail level and sweep count.
struct Pass {
  int step, seam, level, sweeps;
};

std::vector<Pass> PassesOf(const std::string& report) {
  // The pattern is static so it compiles only once. Level matches a single digit, so "Step 2, Seam
  // 1, Level 3 - SOR took 412 iterations 0 secs to converge " gives {2, 1, 3, 412}.
  static const std::regex took(
      R"(Step (\d+), Seam (\d+), Level (\d) - SOR took (\d+) iterations \d+ secs to converge )");
  std::vector<Pass> passes;
  for (const std::string& line : Lines(report)) {
    std::smatch m;
    if (std::regex_search(line, m, took))
      passes.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])});
  }
  return passes;
}

TEST(DetailLevels, StrictlyGreaterCountRepeatsTheLevel) {
  struct Case {
    int level, largestCount, next;
  };
  // The level is kept only when the count is strictly above that level's threshold, which is 1000,
  // 250, 50 and 20 for levels 3 to 0; otherwise it drops by one. For example, level 0 with a count
  // of 20 gives -1.
  for (const Case& c : {Case{3, 1001, 3}, Case{3, 1000, 2}, Case{2, 251, 2}, Case{2, 250, 1}, Case{1, 51, 1},
                        Case{1, 50, 0}, Case{0, 21, 0}, Case{0, 20, -1}, Case{0, 1, -1}})
    EXPECT_EQ(NextDetailLevel(c.level, c.largestCount), c.next) << c.level << " " << c.largestCount;
}

TEST(SolutionDriver, HandWrittenCaseSolvesToTheStabilityFactorTable) {
  CaseFolder folder("twopillar");
  CModelDat model;
  ASSERT_EQ(ReadAndSolve(model, folder, test::TwoPillarCase()), kSolveOk);
  const std::string report = folder.Text(".OUT");
  const std::vector<std::string> lines = Lines(report);
  ASSERT_GE(lines.size(), 3u);
  // The last three lines are the table's banner, its header and one row for the single step.
  EXPECT_EQ(
      lines[lines.size() - 3],
      "====================================== STABILITY FACTOR ======================================\n");
  EXPECT_EQ(lines[lines.size() - 2],
            "Total Step     Load Cond     AMZ_SF_Development     AMZ_SF_Retreat     RP3_SF_Development     "
            "BP3_SF_Development     RP3_SF_Retreat     BP3_SF_Retreat     RP4_SF_Development     "
            "BP4_SF_Development     RP4_SF_Retreat     BP4_SF_Retreat\n");
  // "     %d             %i            %8.2f              %6.2f               %6.2f ..." with nothing
  // handed over: every factor 0.
  EXPECT_EQ(lines.back(),
            "     1             1                0.00                0.00                 0.00               "
            "   0.00"
            "                 0.00                 0.00                 0.00                  0.00           "
            "       "
            "0.00              0.00\n");
  // Text written while the case was read must still be at the front after Solve appends its
  // report.
  EXPECT_NE(report.find("check report\n"), std::string::npos) << "the builder's part stays in front";
  EXPECT_TRUE(std::regex_search(report, std::regex("Total program running time was \\d+ secs\n\n=====")));
  // After a successful solve no step code file is left behind, while the ".f1" result file is
  // written.
  EXPECT_FALSE(std::filesystem::exists(model.GetStepCodeFileName(1)));
  EXPECT_TRUE(std::filesystem::exists(folder.Path(".f1")));
  // t = 600, nu = 0.25: 178.88543819998318 stored in single precision.
  EXPECT_EQ(model.lambda, 178.88543701171875);
}

// The solver's part of a report with every count of seconds masked as "#".
std::string MaskSeconds(const std::string& report) {
  // Everything before the solver's first message is dropped, so only the solver's part is compared
  // with the golden file.
  std::string text = report.substr(report.find("Reading in material codes"));
  // Second counts differ from run to run, so each "N secs" becomes "# secs".
  text = std::regex_replace(text, std::regex(R"(\d+ secs)"), "# secs");
  // On bordered rows whose fields are 2, 5 and 7 characters wide and right aligned, those fields
  // are kept and the rest of the line becomes " #".
  text = std::regex_replace(text, std::regex(R"((\|   [ \d]{2}    \|  [ \d]{5}  \| [ \d]{7} \|)[^\n]*)"),
                            "$1 #");
  // The same masking is applied to rows that start with thirteen spaces followed by fields 5 and 7
  // wide.
  return std::regex_replace(text, std::regex(R"((\n             [ \d]{5}    [ \d]{7})[^\n]*)"), "$1 #");
}

TEST(SolutionDriver, ReportLinesMatchTheGoldenReport) {
  CaseFolder folder("golden");
  CModelDat model;
  ASSERT_EQ(ReadAndSolve(model, folder, test::TwoPillarCase()), kSolveOk);
  std::ifstream golden(std::filesystem::path(KOVRA_TEST_DATA) / "solver/twopillar-report.txt");
  std::stringstream expected;
  expected << golden.rdbuf();
  // If the golden file is missing, the stream reads nothing, and this stops the test instead of
  // comparing against empty text.
  ASSERT_FALSE(expected.str().empty());
  EXPECT_EQ(MaskSeconds(folder.Text(".OUT")), expected.str());
}

TEST(SolutionDriver, PassesFollowTheDetailLevelThresholds) {
  CaseFolder folder("passes");
  CModelDat model;
  CaseInput input = test::TwoPillarCase();
  // Step 2 starts as a copy of step 1 and then has map row 3 replaced.
  input.steps.push_back(input.steps[0]);
  input.steps[1][3] = "A1BB1111CA";  // step 2 mines a pillar half and caves it to gob
  ASSERT_EQ(ReadAndSolve(model, folder, input, 2), kSolveOk);
  const std::string report = folder.Text(".OUT");
  const std::vector<Pass> passes = PassesOf(report);
  int entering = 0;
  // rfind with position 0 is a starts-with test, so each "Entering SOR" line must be matched by
  // exactly one "SOR took" line.
  for (const std::string& line : Lines(report)) entering += line.rfind("Entering SOR - Step ", 0) == 0;
  EXPECT_EQ(entering, static_cast<int>(passes.size()));
  for (int step = 1; step <= 2; ++step) {
    std::vector<Pass> ofStep;
    for (const Pass& p : passes)
      if (p.step == step) ofStep.push_back(p);
    // Five is the smallest count a step can have: the initial pass plus one pass at each of levels
    // 3, 2, 1 and 0.
    ASSERT_GE(ofStep.size(), 5u) << "initial pass and one pass at each level";
    EXPECT_EQ(ofStep[0].level, 3);
    EXPECT_EQ(ofStep[1].level, 3);
    // Starting at k = 1 skips the initial pass. Each later pass's sweep count picks the next level
    // by the same strictly-greater rule that NextDetailLevel follows.
    for (std::size_t k = 1; k + 1 < ofStep.size(); ++k) {
      const Pass& p = ofStep[k];
      const int expectedNext = p.sweeps > kDetailLevelThreshold[p.level] ? p.level : p.level - 1;
      EXPECT_EQ(ofStep[k + 1].level, expectedNext) << "step " << step << " pass " << k;
    }
    // The last pass must be at level 0 with a count not above its threshold, which is the case
    // that gives -1.
    const Pass& last = ofStep.back();
    EXPECT_EQ(last.level, 0);
    EXPECT_LE(last.sweeps, kDetailLevelThreshold[0]);
  }
  EXPECT_NE(report.find("Profile Information for Step 2\n\nFor Seam #1 --\n"), std::string::npos);
  EXPECT_NE(report.find("Final Cumulative Profile Information for all Steps and Seams.\n"),
            std::string::npos);
  // The cumulative profile counts every pass of both steps.
  int loops = 0;
  // The per-level pass counts of seam 0 cover both steps, so their sum must equal every "SOR took"
  // line in the report.
  for (int level = 0; level < 4; ++level) loops += model.profiles[0].solutionLoops[level];
  EXPECT_EQ(loops, static_cast<int>(passes.size()));
  const std::vector<std::string> f1 = Lines(folder.Text(".f1"));
  // The first ".f1" line starts with the step count, here 2.
  EXPECT_EQ(f1[0].substr(0, 4), "  2,");
  // Three header lines plus 70 lines for each of the 2 steps, one per element of the 10-column,
  // 7-row map.
  EXPECT_EQ(f1.size(), 3u + 2u * 10u * 7u);
}

TEST(SolutionDriver, PillarOfPlasticCoalGetsItsPeakStressAsStrength) {
  CaseFolder folder("strength");
  CModelDat model;
  ASSERT_EQ(ReadAndSolve(model, folder, test::TwoPillarCase()), kSolveOk);
  // Map row 3 from the top is j = 5; the pillars are i = 3..4 and i = 7..8, j = 3..5.
  for (int i : {3, 4, 7, 8}) {
    for (int j = 3; j <= 5; ++j) {
      // Each pillar spans 2 columns by 3 rows of 30 by 30 elements, so its area is 6 x 900 = 5400.
      EXPECT_EQ(model.pillarStrength(1, i, j), 1548.0);
      EXPECT_EQ(model.pillarArea(1, i, j), 6 * 30.0 * 30.0);
      EXPECT_GT(model.pillarStressSF(1, i, j), 0.0);
    }
  }
  // The solid coal around the panel is linear elastic: no pillar values.
  EXPECT_EQ(model.pillarStrength(1, 1, 1), 0.0);
  EXPECT_EQ(model.pillarStressSF(1, 1, 1), 0.0);
  EXPECT_EQ(model.elementStrainSF(1, 1, 1), 0.0);
  // The strain factor is 0.00516 divided by the element's strain, which is its convergence over
  // the 72 seam thickness.
  EXPECT_DOUBLE_EQ(model.elementStrainSF(1, 3, 3), 0.00516 / (model.convergence(1, 3, 3) / 72.0));
  EXPECT_EQ(model.overburdenStressCube(1, 5, 5), -(model.stressGradient * -9600.0));
}

TEST(SolutionDriver, LinkReadsZonePillarAndSiteValuesIntoTheTable) {
  CaseFolder folder("link");
  CModelDat model;
  ASSERT_EQ(folder.Read(model, test::TwoPillarCase()), 0);
  ASSERT_EQ(model.WriteOutputHeader(), 0);
  // A remnant zone of the three cells of column 3 in map rows 3 and 4 (from
  // the top), i.e. elements (3, 5) and (3, 4): a zone pillar of its own.
  PanelModelLink& link = model.handOver.Get<PanelModelLink>();
  std::vector<std::string> calls;
  // Each zone is a list of {map row, column} cells. Map rows 3 and 4 from the top are j = 5 and j
  // = 4 on the 7-row map, and column 3 is i = 3. The empty second list is a zone with no cells.
  link.zoneCells = [](const CModelDat&) { return std::vector<ZoneCellList>{{{3, 3}, {4, 3}}, {}}; };
  link.collectSpecialPillars = [&](CModelDat& m, int step) {
    calls.push_back("special " + std::to_string(step));
    // Both elements read here lie in the zone, so the values they show are the zone pillar's,
    // already in place when this callback runs.
    m.results.RP3_SF_Dev = m.pillarStressSF(1, 3, 5);
    m.results.RP3.Area = m.pillarArea(1, 3, 4);
  };
  link.collectPillarStrengths = [&](CModelDat&) { calls.push_back("strengths"); };
  link.collectCellLoads = [&](CModelDat& m, int step) {
    calls.push_back("loads " + std::to_string(step));
    m.results.AMZ_SF_Dev = 0.5 * m.pillarStressSF(1, 7, 4);
  };
  model.loadCondition = 3;
  model.startTime = static_cast<std::int64_t>(std::time(nullptr));
  ASSERT_EQ(Solve(model), kSolveOk);
  // For the single step the callbacks run once each, in this order.
  EXPECT_EQ(calls, (std::vector<std::string>{"special 1", "strengths", "loads 1"}));
  // The two zone elements give 2 x 900 = 1800.
  EXPECT_EQ(model.results.RP3.Area, 2 * 30.0 * 30.0) << "the zone pillar, not the 6-element pillar around it";
  EXPECT_GT(model.results.RP3_SF_Dev, 0.0);
  char expected[160];
  // The row starts with step 1, load condition 3, AMZ development from the loads callback, AMZ
  // retreat 0, and then the RP3 development value.
  std::snprintf(expected, sizeof expected,
                "     1             3            %8.2f              %6.2f               %6.2f",
                model.results.AMZ_SF_Dev, 0.0, model.results.RP3_SF_Dev);
  EXPECT_EQ(Lines(folder.Text(".OUT")).back().rfind(expected, 0), 0u);
}

TEST(SolutionDriver, EnergySwitchKeepsPreviousCodesAndWritesZeroEnergies) {
  CaseFolder folder("energy");
  CModelDat model;
  CaseInput input = test::TwoPillarCase();
  input.energy = 1;
  input.steps.push_back(input.steps[0]);
  ASSERT_EQ(ReadAndSolve(model, folder, input), kSolveOk);
  const std::vector<std::string> f1 = Lines(folder.Text(".f1"));
  // The same layout as before: 3 header lines plus 70 lines for each of 2 steps, with the energy
  // switch on.
  ASSERT_EQ(f1.size(), 3u + 2u * 70u);
  EXPECT_EQ(f1[1].substr(0, 4), " 12,");
  // Every element line ends with an energy of 0 in a 13-wide field.
  EXPECT_EQ(f1.back().substr(f1.back().size() - 15), ",            0\n");
}

TEST(SolutionDriver, NonFiniteDisplacementAtEveryRelaxationFailsTheCaseNamingInputs) {
  CaseFolder folder("diverged");
  CModelDat model;
  CaseInput input = test::TwoPillarCase();
  input.gobLine = "5, 100, 300000, 0, 1, 0.25";  // zero peak stress: NaN stresses
  // Gob cells 'C' are put into the map so the zero-peak gob law is used.
  input.steps[0][3] = "A1BB11CC1A";
  EXPECT_EQ(ReadAndSolve(model, folder, input), kSolveUnsettled);
  // On this exit the report holds only the unsettled message.
  EXPECT_EQ(folder.Text(".OUT"), std::string(kUnsettledMessage) + "\n");
  EXPECT_FALSE(std::filesystem::exists(model.GetStepCodeFileName(1)));
}

// One gob element of a strain-hardening law so stiff at the overburden stress
// (K sigma' / h = 2.5 at the model's 1.65) that the model's sweeps overshoot
// it without end; scaled by its stiffness they settle.
CaseInput StiffGobElement() {
  CaseInput input;
  // The map is one row of one gob element.
  input.steps = {{"C"}};
  const double lamination = 178.88543701171875,
               stiffness = (2.0 / (lamination * 3.0e6)) * (30.0 * 30.0) * 1.65 / 4.0;
  // b solves 100 + 880 b = 2.5 x 72 / K, so the law's modulus at the 880 overburden makes K sigma'
  // / h equal 2.5.
  const double b = (2.5 * 72.0 / stiffness - 100.0) / 880.0;
  // Seventeen significant digits let the law read back with the same b.
  input.gobLine = "5, 100, " + kvnm::FormatC("%.17g", b * 1000.0 + 100.0) + ", 1000, 1, 0.25";
  return input;
}

int StalledAtIteration(const std::string& report) {
  static const std::regex stalled(R"(The solution stalled at iteration (\d+); solving again)");
  std::smatch m;
  // The result is 0 when the report has no stall line.
  return std::regex_search(report, m, stalled) ? std::stoi(m[1]) : 0;
}

TEST(SolutionDriver, SolveThatStallsIsSolvedAgainScaledByStiffness) {
  CaseFolder folder("stalled");
  CModelDat model;
  ASSERT_EQ(ReadAndSolve(model, folder, StiffGobElement()), kSolveOk);
  const std::string report = folder.Text(".OUT");
  const int stalledAt = StalledAtIteration(report);
  EXPECT_GT(stalledAt, 0);
  // The element repeats a cycle before a block of sweeps is complete, so
  // nothing of the failed solve is nearer the solution than its start.
  EXPECT_NE(
      report.find("; solving again from its start with an Over-Relaxation Factor of 1.65 scaled by each "
                  "element's stiffness\n"),
      std::string::npos);
  // The second search starts after the first match, so finding nothing means there was exactly one
  // retry.
  EXPECT_EQ(report.find("solving again", report.find("solving again") + 1), std::string::npos)
      << "one retry settles";
  EXPECT_NEAR(model.totalStress(1, 1, 1), 880.0, 5.0);
}

// The retries of a seam solve share the model's maximum number of iterations:
// each used to start a limit of its own, so that a late stall ran up to four
// limits in all.
TEST(SolutionDriver, RetriesShareTheIterationLimitAndItsEndNamesTheInputs) {
  // The threadsafe style runs the exiting block in a freshly started process instead of a plain
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int stalledAt = 0;
  {
    // The first solve only measures at which sweep the stall happens.
    CaseFolder folder("stalledonce");
    CModelDat model;
    ASSERT_EQ(ReadAndSolve(model, folder, StiffGobElement()), kSolveOk);
    stalledAt = StalledAtIteration(folder.Text(".OUT"));
    ASSERT_GT(stalledAt, 0);
  }
  CaseFolder folder("stalledlimit");
  CaseInput input = StiffGobElement();
  input.maxIterations = stalledAt + 2;  // two sweeps left for the retry, which needs more
  // Reaching the limit ends the process with code 1, so the solve runs inside EXPECT_EXIT and the
  // child's report is read from the folder afterwards.
  EXPECT_EXIT(
      {
        CModelDat model;
        ReadAndSolve(model, folder, input);
      },
      ::testing::ExitedWithCode(1), "");
  const std::string message = folder.Text(".OUT");
  EXPECT_EQ(message, IterationLimitMessage(input.maxIterations) + "\n");
  for (const char* named : {"depth of cover", "abutment angle", "crosscut angle", "pillar size"})
    EXPECT_NE(message.find(named), std::string::npos) << named;
  // The message ends with the tag of the routine that stopped.
  EXPECT_EQ(message.substr(message.size() - 8), " - SOR1\n");
}

struct FatalCase {
  const char* name;
  const char* row;  // replaces map row 3 (0-based, north first: j = 4)
  int maxIterations;
  int exitCode;
  std::string outText;  // what the case ".OUT" ends with
};

void PrintTo(const FatalCase& c, std::ostream* os) {
  *os << c.name;
}

class SolutionDriverFatalTest : public ::testing::TestWithParam<FatalCase> {};

TEST_P(SolutionDriverFatalTest, EndsTheProcessWithItsCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const FatalCase& c = GetParam();
  // The exit code and the row make each case's folder name distinct.
  CaseFolder folder(std::string("fatal") + std::to_string(c.exitCode) + c.row);
  CaseInput input = test::TwoPillarCase();
  // On the 7-row map, row 3 counted from 0 is j = 4.
  input.steps[0][3] = c.row;
  input.maxIterations = c.maxIterations;
  EXPECT_EXIT(
      {
        CModelDat model;
        ReadAndSolve(model, folder, input);
      },
      ::testing::ExitedWithCode(c.exitCode), "");
  EXPECT_EQ(folder.Text(".OUT"), c.outText) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Exits, SolutionDriverFatalTest,
    ::testing::Values(FatalCase{"iteration limit reached", "A1BB11BB1A", 1, 1,
                                IterationLimitMessage(1) + "\n"},
                      FatalCase{"code zero", "A1BB11B01A", 2000000, 1,
                                "Material Code Out of Range in Element Stress Routine - ES1\n\n"},
                      FatalCase{"character outside the table", "A1BB11B#1A", 2000000, 2,
                                "i = 8, j = 4, integer code = 35\n\n"},
                      FatalCase{"letter without a material", "A1BB11BD1A", 2000000, 5,
                                "Material Code Out of Range in Element Stress Routine - ES5\n\n"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace nemba
