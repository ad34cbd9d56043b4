// Plan drawing on a recording surface: golden listings per loading condition,
// labels, titles and what the parameter form's picture leaves out.
//
// Each tests/data/engine/plan-NAME.listing is the recorded drawing of one panel.
// After a deliberate change to the drawing, regenerate them with
//   KOVRA_WRITE_PLAN_LISTINGS=1 build/bin/engine_tests --gtest_filter='*PlanListing*'
// and read the differences before committing.
#include "app/engine/plandrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/engine/planrun.h"
#include "app/shell/settings.h"
#include "tests/app/engine/planpanels.h"
#include "tests/app/engine/planrecorder.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::PlanRecorder;

// Pillars 1 to 9 get distinct fractional values, so labels show how they are made whole. For
// example, strength 3 is 1031.2 and capacity 2 is 4000.6.
PlanRun RunWithValues(const ProjectParms& p, int units) {
  PlanRun run = PlanRunOf(p, units, ProgramOptions{});
  run.HasStrength = run.HasCapacity = true;
  for (int i = 1; i <= 9; ++i) {
    run.Strength[i] = 1000.0 + 10.4 * i;
    run.Capacity[i] = 2000.0 * i + 0.6;
  }
  return run;
}

// Geometry is computed from the view first and then drawn. The recorder's listing is the result.
std::string Record(const PlanView& view) {
  const PlanGeometry g = ComputePlanGeometry(view);
  PlanRecorder recorder;
  DrawPlan(recorder, view, g);
  return recorder.listing;
}

// The name also picks the golden file plan-NAME.listing.
struct ListingCase {
  const char* name;
  PlanView view;
};

ListingCase Lc0Development() {
  const ProjectParms p = test::WorkedExamplePanel();
  return {"lc0-development",
          MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow)};
}

// A Metric four-entry panel with 75° crosscuts, an active gob of 150 and leave rows A and B,
// labelled with strengths. Single crosscut dimensions are turned off.
ListingCase Lc1ActiveRetreatMetric() {
  ProjectParms p = test::WorkedExamplePanel();
  p.NumberEntries = 4;
  p.EntryWidth = 6;
  p.EntryCenters = {0, 24, 24, 24};
  p.XcutSpacing = 30;
  p.XcutAngle = 75;
  p.LoadingCondition = 1;
  p.ExtentActiveGob = 150;
  p.LeaveRowA = p.LeaveRowB = 1;
  PlanPlotOptions plot;
  plot.PlotSingleXcutDims = 0;
  return {"lc1-active-retreat-metric",
          MakePlanView(RunWithValues(p, 1), plot, PlanKind::kStrength, PlanTarget::kWindow)};
}

ListingCase Lc2OneSideGob() {
  const ProjectParms p = test::SamplePanel();
  PlanPlotOptions plot;
  // Turns off the loose gob extent, so the listing shows the drawing without it.
  plot.PlotGobExtLoose = 0;
  return {"lc2-one-side-gob",
          MakePlanView(RunWithValues(p, 0), plot, PlanKind::kCapacity, PlanTarget::kWindow)};
}

ListingCase Lc3TwoSideGobsSkewed() {
  ProjectParms p = test::SkewedFullPanel();
  // Overburden model 1 puts the KOVRA-NEMBA name in the title, as the title cases below show.
  p.OverburdenModel = 1;
  return {"lc3-two-side-gobs-skewed",
          MakePlanView(RunWithValues(p, 0), {}, PlanKind::kDimensions, PlanTarget::kWindow)};
}

// The parameters are factory functions. Each case is built inside the test, and the form picture
// test reuses the same factories.
class PlanListing : public ::testing::TestWithParam<ListingCase (*)()> {};

TEST_P(PlanListing, MatchesTheGoldenListing) {
  const ListingCase c = GetParam()();
  // KOVRA_TEST_DATA is the test data root given at build time.
  const std::string path = std::string(KOVRA_TEST_DATA) + "/engine/plan-" + c.name + ".listing";
  // The listing starts with the title on a "# " line, so a title change also shows against the
  // golden file.
  const std::string listing = "# " + PlanTitle(c.view) + "\n" + Record(c.view);
  // With the variable set, the golden file is written before the comparison, so the test then
  // compares against what it just wrote. Binary mode keeps newlines as written.
  if (std::getenv("KOVRA_WRITE_PLAN_LISTINGS")) std::ofstream(path, std::ios::binary) << listing;
  EXPECT_EQ(listing, test::ReadFile(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(LoadingConditions, PlanListing,
                         ::testing::Values(&Lc0Development, &Lc1ActiveRetreatMetric, &Lc2OneSideGob,
                                           &Lc3TwoSideGobsSkewed));

// The form picture draws no text, and its line count follows from the geometry alone.
TEST(PlanDrawing, FormPictureDrawsOutlinesOnly) {
  for (auto make : {&Lc0Development, &Lc1ActiveRetreatMetric, &Lc2OneSideGob, &Lc3TwoSideGobsSkewed}) {
    PlanView view = make().view;
    view.Target = PlanTarget::kFormPicture;
    const PlanGeometry g = ComputePlanGeometry(view);
    PlanRecorder recorder;
    DrawPlan(recorder, view, g);
    // The factory is called again only to tag the failure with its name.
    EXPECT_EQ(recorder.nTexts, 0) << make().name;
    // Four sides per pillar drawn and per bleeder pillar.
    const ProjectParms& p = view.Inputs.CalcParms;
    int expected = 0;
    // N entries leave N - 1 rows of pillars, with six columns each. Each drawn pillar adds four
    // lines.
    for (int i = 1; i < p.NumberEntries; ++i)
      for (int j = 1; j <= 6; ++j) expected += 4 * g.Draw[i][j];
    // Each leave row C or D counted adds 24 lines, six pillars of four sides.
    if (p.LoadingCondition >= 2) expected += 24 * (p.LeaveRowC + p.LeaveRowD);
    // A side feature has four sides, and two more with a slab-cut notch.
    for (int k = 1; k <= 4; ++k) expected += g.FeaturePresent[k] * 4;
    // The first gob's notch exists from loading condition 2 up, and the second gob's only under
    // condition 3.
    if (p.LoadingCondition >= 2 && p.SlabcutFirstGob > 0) expected += 2;
    if (p.LoadingCondition == 3 && p.SlabcutSecondGob > 0) expected += 2;
    EXPECT_EQ(recorder.nLines, expected) << make().name;
  }
}

// The prefix follows the model: 0 gives KOVRA, 1 and 2 give KOVRA-NEMBA. Strength titles follow
// the stress option and capacity titles the load option, but Metric gives kPa and kN whatever the
// options.
TEST(PlanDrawing, Titles) {
  struct Case {
    int model;
    int units;
    int strUnits;
    int gradUnits;
    PlanKind kind;
    const char* title;
  };
  const Case cases[] = {
      {0, 0, 0, 1, PlanKind::kDimensions,
       "KOVRA: Actual Pillar Dimensions (width*length, ft).  Entries shown from left to right."},
      {2, 1, 0, 1, PlanKind::kDimensions,
       "KOVRA-NEMBA: Actual Pillar Dimensions (width*length, m).  Entries shown from left to right."},
      {1, 0, 0, 1, PlanKind::kStrength,
       "KOVRA-NEMBA: Unit Pillar Strength (psi).  Entries shown from left to right."},
      {0, 0, 1, 1, PlanKind::kStrength,
       "KOVRA: Unit Pillar Strength (psf).  Entries shown from left to right."},
      {0, 1, 1, 1, PlanKind::kStrength,
       "KOVRA: Unit Pillar Strength (kPa).  Entries shown from left to right."},
      {0, 0, 0, 1, PlanKind::kCapacity,
       "KOVRA: Pillar Load Bearing Capacity (tons).  Entries shown from left to right."},
      {0, 0, 0, 0, PlanKind::kCapacity,
       "KOVRA: Pillar Load Bearing Capacity (lbs).  Entries shown from left to right."},
      {2, 1, 0, 1, PlanKind::kCapacity,
       "KOVRA-NEMBA: Pillar Load Bearing Capacity (kN).  Entries shown from left to right."},
  };
  for (const Case& c : cases) {
    ProjectParms p = test::WorkedExamplePanel();
    p.OverburdenModel = static_cast<std::int16_t>(c.model);
    ProgramOptions options;
    options.OutputStrUnits = c.strUnits;
    options.OutputStrGradUnits = c.gradUnits;
    const PlanView view = MakePlanView(PlanRunOf(p, c.units, options), {}, c.kind, PlanTarget::kWindow);
    EXPECT_EQ(PlanTitle(view), c.title);
  }
}

TEST(PlanDrawing, DimensionLabels) {
  ProjectParms p = test::WorkedExamplePanel();
  const PlanView square = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  // The worked example's pillars are 60 by 60.
  EXPECT_EQ(PillarLabel(square, ComputePlanGeometry(square), 1), "60x60");
  p.XcutAngle = 60;  // measured along the crosscuts: 69.282 by 49.282
  const PlanView skew = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  // At 60° the pillar is 69.282 by 49.282 along the crosscuts, and the label shows 69x49.
  EXPECT_EQ(PillarLabel(skew, ComputePlanGeometry(skew), 2), "69x49");
}

TEST(PlanDrawing, LabelSitsOnTheLastStandingPillarOrOnTheLeftRow) {
  ProjectParms p = test::WorkedExamplePanel();
  // With leave row A set, row 1's label moves to column 6 while the other rows keep theirs on
  // column 4.
  p.LeaveRowA = 1;
  const PlanView view = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  const PlanGeometry g = ComputePlanGeometry(view);
  for (int column = 1; column <= 6; ++column) {
    for (int row : {1, 2, 4}) {
      PlanRecorder recorder;
      PlanView noDims = view;
      noDims.Inputs.Plot = {0, 0, 0, 0, 1};
      DrawPillarChart(recorder, noDims, g, row, column);
      // Exactly one text means the pillar got its label. A column without one draws none.
      const bool labelled = recorder.nTexts == 1;
      const int labelColumn = row == 1 ? 6 : 4;
      EXPECT_EQ(labelled, column == labelColumn) << "row " << row << " column " << column;
    }
  }
  // Before and after the middle alike, the label stands centred on its own column,
  // just above the pillar (a quarter tick, width / 75 / 4, clear of its top).
  const float clear = g.PlanPanelWidth / 75 / 4;
  for (int row : {2, 4}) {
    PlanRecorder recorder;
    PlanView noDims = view;
    noDims.Inputs.Plot = {0, 0, 0, 0, 1};
    DrawPillarChart(recorder, noDims, g, row, 4);
    const PillarCorners& c = g.Pillar[row][4];
    char expected[128];
    // The text starts 7 left of the pillar's middle, between corners 1 and 3. It stands a quarter
    // tick above corner 2, printed to two decimals as the recorder writes it.
    std::snprintf(expected, sizeof expected, "text (%.2f, %.2f) up \"60x60\"",
                  static_cast<double>((c[1].x + c[3].x) / 2 - 7), static_cast<double>(c[2].y + clear));
    EXPECT_NE(recorder.listing.find(expected), std::string::npos) << "row " << row << "\n"
                                                                  << recorder.listing;
  }
}

TEST(PlanDrawing, ValueLabelsComeFromTheRunInWholeUnits) {
  const ProjectParms p = test::WorkedExamplePanel();
  const PlanRun run = RunWithValues(p, 0);
  const PlanView strength = MakePlanView(run, {}, PlanKind::kStrength, PlanTarget::kWindow);
  const PlanGeometry g = ComputePlanGeometry(strength);
  // 1010.4 shows as 1010 and 1031.2 as 1031. Capacity 4000.6 shows as 4001, so labels are rounded,
  // not cut.
  EXPECT_EQ(PillarLabel(strength, g, 1), "1010");
  EXPECT_EQ(PillarLabel(strength, g, 3), "1031");
  const PlanView capacity = MakePlanView(run, {}, PlanKind::kCapacity, PlanTarget::kWindow);
  EXPECT_EQ(PillarLabel(capacity, g, 2), "4001");
  // A run without capacities labels nothing rather than stale numbers.
  const PlanView none = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kCapacity, PlanTarget::kWindow);
  // The strength view's geometry serves here too since the panel is the same.
  EXPECT_EQ(PillarLabel(none, g, 2), "");
}

// The active gob dimension needs a positive extent. Zero draws nothing, while 450 draws three
// lines and the label 450.
TEST(PlanDrawing, ActiveGobDimensionOnlyWithAnExtent) {
  ProjectParms p = test::WorkedExamplePanel();
  p.LoadingCondition = 1;
  p.ExtentActiveGob = 0;
  const PlanView without = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  p.ExtentActiveGob = 450;
  const PlanView with = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  const PlanGeometry g = ComputePlanGeometry(with);
  PlanRecorder none, one;
  DrawPlanDimensions(none, without, g);
  DrawPlanDimensions(one, with, g);
  EXPECT_TRUE(none.listing.empty());
  EXPECT_EQ(one.nLines, 3);
  EXPECT_NE(one.listing.find("\"450\""), std::string::npos);
}

TEST(PlanDrawing, ActiveGobDimensionWithoutSideFeaturesStaysBelowTheTitle) {
  // The dimension runs from row Int(N/2)'s last pillar, half an entry right of it,
  // with ticks of width / 75: 2 Xc up where the plan has room (ten entries), else
  // to two text heights below the top (five entries: 645 + 160 > 770 - 28).
  for (int n : {5, 10}) {
    ProjectParms p = test::WorkedExamplePanel();
    p.NumberEntries = static_cast<std::int16_t>(n);
    for (int i = 1; i < n; ++i) p.EntryCenters[i] = 80;
    p.LoadingCondition = 1;
    p.ExtentActiveGob = 450;
    const PlanView view = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
    const PlanGeometry g = ComputePlanGeometry(view);
    PlanRecorder recorder;
    DrawPlanDimensions(recorder, view, g);
    // Row n / 2 is row 2 for five entries and row 5 for ten. Column 6 is its last pillar.
    const PillarCorners& c = g.Pillar[n / 2][6];
    const float a = g.PlanPanelWidth / 75;
    // For five entries 770 - 28 gives 742, because the 160 above the pillar would pass that limit.
    const float end = n == 5 ? g.PlanPanelLength - 28 : c[4].y + 160;
    if (n == 5) {
      EXPECT_FLOAT_EQ(end, 742);
    }
    char line[160];
    // The listing must begin with the vertical line from the corner to the end, then a tick of
    // width a centred on the start.
    std::snprintf(line, sizeof line, "line (%.2f, %.2f) (%.2f, %.2f)\nline (%.2f, %.2f) (%.2f, %.2f)",
                  static_cast<double>(c[4].x + 10), static_cast<double>(c[4].y),
                  static_cast<double>(c[4].x + 10), static_cast<double>(end),
                  static_cast<double>(c[4].x + 10 - a / 2), static_cast<double>(c[4].y),
                  static_cast<double>(c[4].x + 10 + a / 2), static_cast<double>(c[4].y));
    // rfind at position 0 only matches at the start, so this checks the listing's first two lines.
    EXPECT_EQ(recorder.listing.rfind(line, 0), 0u) << n << "\n" << recorder.listing;
  }
}

TEST(PlanDrawing, SchematicGobsCarryTheirRealExtent) {
  const ProjectParms p = test::WorkedExampleTwoSideGobs();
  const PlanView view = MakePlanView(PlanRunOf(p, 0, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
  const PlanGeometry g = ComputePlanGeometry(view);
  // The first gob is drawn 200 wide, while its label carries the real extent of 1000.
  EXPECT_FLOAT_EQ(g.Feature[PlanFeature::kFirstGob][2].x - g.Feature[PlanFeature::kFirstGob][1].x, 200);
  PlanRecorder recorder;
  DrawPlanPillars(recorder, view, g);
  // Two gobs labelled 1000, two barriers labelled with their drawn width.
  int thousands = 0;
  // Counts every occurrence, stepping one past each match.
  for (std::size_t at = recorder.listing.find("\"1000\""); at != std::string::npos;
       at = recorder.listing.find("\"1000\"", at + 1))
    ++thousands;
  EXPECT_EQ(thousands, 2);
  EXPECT_NE(recorder.listing.find("\"100\""), std::string::npos);
  // The barrier label shows 100, and no label shows the gob's drawn width of 200.
  EXPECT_EQ(recorder.listing.find("\"200\""), std::string::npos);
}

TEST(PlanRun, LaminatedStrengthsInTheTitlesUnits) {
  const ProjectParms p = test::WorkedExamplePanel();
  NembaResults results;
  results.NembaPillarStrength[1] = 1500;
  ProgramOptions psi, psf;
  psf.OutputStrUnits = 1;
  // Strengths come in psi. Option 1 gives psf by multiplying by 144.
  EXPECT_DOUBLE_EQ(LaminatedPlanRun(p, 0, psi, results, nullptr).Strength[1], 1500);
  EXPECT_DOUBLE_EQ(LaminatedPlanRun(p, 0, psf, results, nullptr).Strength[1], 1500 * 144);
  results.NembaPillarStrength[1] = 8.5e6f;  // pascals
  // Metric results are in pascals: 8.5e6 becomes 8500 kPa.
  EXPECT_DOUBLE_EQ(LaminatedPlanRun(p, 1, psi, results, nullptr).Strength[1], 8500);
  // Without a traditional model there are no capacities.
  EXPECT_FALSE(LaminatedPlanRun(p, 1, psi, results, nullptr).HasCapacity);

  // Beside the traditional model the capacities come along, pounds to tons.
  TraditionalModel model;
  model.PillarLoadCapacity[2] = 5e6;
  const PlanRun comparison = LaminatedPlanRun(p, 0, psi, results, &model);
  EXPECT_TRUE(comparison.HasCapacity);
  // The model's 5e6 lbs divided by 2000 gives 2500 tons. Load option 0 keeps pounds.
  EXPECT_DOUBLE_EQ(comparison.Capacity[2], 2500);
  ProgramOptions lbs;
  lbs.OutputStrGradUnits = 0;
  EXPECT_DOUBLE_EQ(LaminatedPlanRun(p, 0, lbs, results, &model).Capacity[2], 5e6);
}

}  // namespace
}  // namespace kovra
