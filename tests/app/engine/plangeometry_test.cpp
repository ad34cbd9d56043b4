// Plan geometry against values worked by hand from the plan's formulas.
#include "app/engine/plangeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/engine/planpanels.h"

namespace kovra {
namespace {

constexpr float kTol = 2e-3f;

using test::PlanPanel;
using test::SkewedFullPanel;

// One expected coordinate: a name for the failure message, the value and what it should be.
struct Expect {
  std::string what;
  float actual;
  float expected;
};

void CheckAll(const std::vector<Expect>& expects) {
  for (const Expect& e : expects) EXPECT_NEAR(e.actual, e.expected, kTol) << e.what;
}

TEST(PlanGeometry, SquarePanelInThePlanWindow) {
  const PlanInputs in = PlanInputsFor(PlanPanel(3, 20, 60, 80, 90), {});
  PlanGeometry g;
  CalcPlanGeometry(in, g);
  // Every offset 2 We; rectangular pillars ctr - We wide and Xc - We long.
  CheckAll({{"Off1", g.Off[1], 40},
            {"Off2", g.Off[2], 40},
            {"(1,1) x1", g.Pillar[1][1][1].x, 20},
            {"(1,1) y1", g.Pillar[1][1][1].y, 60},
            {"(1,1) x4", g.Pillar[1][1][4].x, 60},
            {"(1,1) y4", g.Pillar[1][1][4].y, 120},
            {"(2,6) x1", g.Pillar[2][6][1].x, 80},
            {"(2,6) y1", g.Pillar[2][6][1].y, 460},
            {"(2,6) y4", g.Pillar[2][6][4].y, 520},
            {"width", g.PlanPanelWidth, 520},
            {"length", g.PlanPanelLength, 520}});
  EXPECT_EQ(g.Draw[1][4], 1);
  EXPECT_EQ(g.Draw[1][5], 0);
  EXPECT_EQ(g.Draw[2][6], 0);

  ScalePlanView(in, g);
  EXPECT_FLOAT_EQ(g.PlanPanelLength, 624);  // no side feature: only the length grows
  EXPECT_FLOAT_EQ(g.PlanPanelWidth, 520);
  PlaceDimensionLines(in, g);
  // Reference x 20, one crosscut dimension at 0, margin 20; widened by 60 on both sides.
  EXPECT_FLOAT_EQ(g.PlanPanelWidth, 640);
  EXPECT_FLOAT_EQ(g.XcutDimX[1], 60);
  SetupPlanScale(in, g);
  // Length 1.2 x 640 = 768; right-most x 180, shift (640 - 180) / 2 = 230; width 870;
  // top 520, shift (870 - 520) / 2 = 175.
  CheckAll({{"width", g.PlanPanelWidth, 870},
            {"length", g.PlanPanelLength, 870},
            {"(1,1) x1", g.Pillar[1][1][1].x, 310},
            {"(1,1) x3", g.Pillar[1][1][3].x, 350},
            {"(1,1) y1", g.Pillar[1][1][1].y, 235},
            {"(1,1) y2", g.Pillar[1][1][2].y, 295},
            {"(2,1) x1", g.Pillar[2][1][1].x, 370},
            {"(1,6) y1", g.Pillar[1][6][1].y, 635},
            {"xcut dim x", g.XcutDimX[1], 290},
            {"gob dim y", g.GobDimY[1], 215}});
  EXPECT_EQ(g.XcutDimFlag[1], 1);
  EXPECT_EQ(g.XcutDimFlag[2], 0);
  EXPECT_TRUE(g.Valid());
}

TEST(PlanGeometry, SquarePanelInTheFormPicture) {
  // Without dimension places the length is 1.44 times the pillars' extent.
  const PlanGeometry g = ComputePlanGeometry(PlanInputsFor(PlanPanel(3, 20, 60, 80, 90), {}), false);
  CheckAll({{"width", g.PlanPanelWidth, 748.8f},
            {"length", g.PlanPanelLength, 748.8f},
            {"(1,1) x1", g.Pillar[1][1][1].x, 220},
            {"(1,1) x3", g.Pillar[1][1][3].x, 260},
            {"(1,1) y1", g.Pillar[1][1][1].y, 174.4f},
            {"(2,6) x1", g.Pillar[2][6][1].x, 280},
            {"(2,6) y1", g.Pillar[2][6][1].y, 574.4f},
            {"(2,6) y4", g.Pillar[2][6][4].y, 634.4f}});
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.FeaturePresent[k], 0);
}

TEST(PlanGeometry, TwoSideGobsWithOneSlabCut) {
  ProjectParms p = PlanPanel(5, 20, 80, 80, 90);
  p.LoadingCondition = 3;
  p.BarrierFirstGob = p.BarrierSecondGob = 100;
  p.SlabcutSecondGob = 10;
  p.ExtentFirstGob = p.ExtentSecondGob = p.ExtentActiveGob = 1000;
  const PlanGeometry g = ComputePlanGeometry(PlanInputsFor(p, {}), true);
  const FeatureCorners& b2 = g.Feature[PlanFeature::kSecondBarrier];
  // Pillars 60 ft square up to y 520, x 20..320. Side features: length 624; gob 1
  // 200 (loose) and barrier 1 100 shift x by 300, width 820 both; barrier 2
  // 640..740, gob 2 740..940, width 1120. Dimension margin 20 + 40: width 1240,
  // shift 60. Centring: right-most 1000, shift 120, width 1360; top 624, shift 368.
  CheckAll({{"width", g.PlanPanelWidth, 1360},
            {"length", g.PlanPanelLength, 1360},
            {"gob 1 left", g.Feature[PlanFeature::kFirstGob][1].x, 180},
            {"gob 1 right", g.Feature[PlanFeature::kFirstGob][2].x, 380},
            {"barrier 1 left", g.Feature[PlanFeature::kFirstBarrier][1].x, 380},
            {"barrier 1 right", g.Feature[PlanFeature::kFirstBarrier][2].x, 480},
            {"(1,1) x1", g.Pillar[1][1][1].x, 500},
            {"(1,1) y1", g.Pillar[1][1][1].y, 428},
            {"(4,6) x3", g.Pillar[4][6][3].x, 800},
            {"(4,6) y4", g.Pillar[4][6][4].y, 888},
            {"b2 c1 x", b2[1].x, 820},
            {"b2 c1 y", b2[1].y, 368},
            {"b2 c2 x", b2[2].x, 920},
            {"b2 c3 y", b2[3].y, 992},
            {"b2 c4 x", b2[4].x, 830},
            {"b2 c4 y", b2[4].y, 992},
            // The notch starts We above pillar (4, 4)'s top.
            {"b2 c5 x", b2[5].x, 830},
            {"b2 c5 y", b2[5].y, 758},
            {"b2 c6 x", b2[6].x, 820},
            {"b2 c6 y", b2[6].y, 748},
            {"gob 2 left", g.Feature[PlanFeature::kSecondGob][1].x, 920},
            {"gob 2 right", g.Feature[PlanFeature::kSecondGob][2].x, 1120},
            {"gob 2 top", g.Feature[PlanFeature::kSecondGob][3].y, 992},
            {"xcut dim x", g.XcutDimX[1], 160},
            {"gob dim 1 y", g.GobDimY[1], 408},
            {"slab dim 3 y", g.GobDimY[3], 1012},
            {"slab depth 3", g.GobDimDepth[3], 10}});
  // A slab cut of 0 leaves the first barrier a rectangle.
  const FeatureCorners& b1 = g.Feature[PlanFeature::kFirstBarrier];
  EXPECT_FLOAT_EQ(b1[3].y, b1[4].y);
  EXPECT_FLOAT_EQ(b1[5].x, b1[4].x);
  EXPECT_FLOAT_EQ(b1[6].x, b1[4].x);
  EXPECT_EQ(g.GobDimDepth[2], 0);
}

TEST(PlanGeometry, ChevronOfFiveEntriesAtSixtyDegrees) {
  const PlanInputs in = PlanInputsFor(PlanPanel(5, 20, 80, 80, 60), {});
  PlanGeometry g;
  CalcPlanGeometry(in, g);
  // cot 60 = 0.5773503: Off(3) = 46.188 + 40, Off(4) = 46.188 + Off(3),
  // Off(2) = 46.188 + Off(3) - 11.547, Off(1) = 46.188 + Off(2).
  CheckAll({{"Off1", g.Off[1], 167.017f},
            {"Off2", g.Off[2], 120.829f},
            {"Off3", g.Off[3], 86.188f},
            {"Off4", g.Off[4], 132.376f},
            {"Off5", g.Off[5], 40}});
  // Lower edges of column 1 (yb = Off + We / sin 60, drop 60 cot 60 = 34.641):
  // rows 1 and 2 fall, rows 3 and 4 rise, meeting at entry 3 at equal height.
  const std::vector<std::pair<float, float>> edges = {
      {190.111f, 155.470f}, {143.923f, 109.282f}, {109.282f, 143.923f}, {155.470f, 190.111f}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(g.Pillar[i][1][1].y, edges[i - 1].first, kTol) << "row " << i;
    EXPECT_NEAR(g.Pillar[i][1][3].y, edges[i - 1].second, kTol) << "row " << i;
  }
  // The drop across entry 2 is We cot 60.
  EXPECT_NEAR(g.Pillar[1][1][3].y - g.Pillar[2][1][1].y, 11.547f, kTol);
}

TEST(PlanGeometry, SkewedPanelWithAllLeaveRowsAndBothSlabCuts) {
  const PlanInputs in = PlanInputsFor(SkewedFullPanel(), {});
  PlanGeometry g;
  CalcPlanGeometry(in, g);
  // mid 2; Off(2) = 34.641 + 40, Off(1) = 34.641 + 74.641 - 11.547; d = -+23.094.
  CheckAll({{"Off1", g.Off[1], 97.735f},
            {"Off2", g.Off[2], 74.641f},
            {"(1,1) y1", g.Pillar[1][1][1].y, 120.829f},
            {"(1,1) y2", g.Pillar[1][1][2].y, 177.735f},
            {"(1,1) y3", g.Pillar[1][1][3].y, 97.735f},
            {"(2,1) y1", g.Pillar[2][1][1].y, 97.735f},
            {"(2,1) y4", g.Pillar[2][1][4].y, 177.735f},
            // Row D beyond the second barrier at row 1's height, row C at row 2's.
            {"D x1", g.Bleeder[2][1][1].x, 210},
            {"D x3", g.Bleeder[2][1][3].x, 240},
            {"D y1", g.Bleeder[2][1][1].y, 117.735f},
            {"D y2", g.Bleeder[2][1][2].y, 177.735f},
            {"C x1", g.Bleeder[1][6][1].x, -100},
            {"C x3", g.Bleeder[1][6][3].x, -70},
            {"C y2", g.Bleeder[1][6][2].y, 554.641f},
            {"length", g.PlanPanelLength, 577.735f}});
  // Rows A and B left: the mined columns of rows 1 and N-1 are drawn.
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(g.Draw[1][j], 1) << j;
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(g.Draw[2][j], 1) << j;

  ScalePlanView(in, g);
  // yTop 693.282; shift 100 + 50 + 70 = 220; second barrier 360..410, gob 2 480..580.
  const FeatureCorners& b1 = g.Feature[PlanFeature::kFirstBarrier];
  const FeatureCorners& b2 = g.Feature[PlanFeature::kSecondBarrier];
  CheckAll({{"gob 1 left", g.Feature[PlanFeature::kFirstGob][1].x, 0},
            {"gob 1 right", g.Feature[PlanFeature::kFirstGob][2].x, 100},
            {"C x1", g.Bleeder[1][1][1].x, 120},
            {"b1 c1 x", b1[1].x, 170},
            {"b1 c2 x", b1[2].x, 220},
            {"b1 c3 y", b1[3].y, 440.829f},
            {"b1 c4 x", b1[4].x, 210},
            {"b1 c4 y", b1[4].y, 452.376f},
            {"b1 c5 x", b1[5].x, 210},
            {"b1 c5 y", b1[5].y, 693.282f},
            {"b1 c6 x", b1[6].x, 170},
            {"b2 c1 x", b2[1].x, 360},
            {"b2 c4 x", b2[4].x, 370},
            {"b2 c4 y", b2[4].y, 693.282f},
            {"b2 c5 x", b2[5].x, 370},
            {"b2 c5 y", b2[5].y, 452.376f},
            {"b2 c6 y", b2[6].y, 440.829f},
            {"D x1", g.Bleeder[2][1][1].x, 430},
            {"gob 2 left", g.Feature[PlanFeature::kSecondGob][1].x, 480},
            {"gob 2 right", g.Feature[PlanFeature::kSecondGob][2].x, 580},
            {"width", g.PlanPanelWidth, 1017.735f},
            {"length", g.PlanPanelLength, 1017.735f}});

  PlaceDimensionLines(in, g);
  SetupPlanScale(in, g);
  // Margin 20: width 1137.735; right-most 640, shift 248.868, width 1386.603;
  // top 693.282, shift 346.660.
  CheckAll({{"width", g.PlanPanelWidth, 1386.603f},
            {"(1,1) x1", g.Pillar[1][1][1].x, 548.868f},
            {"(1,1) y1", g.Pillar[1][1][1].y, 467.489f},
            {"xcut dim x", g.XcutDimX[1], 288.868f},
            {"gob dim y", g.GobDimY[1], 386.660f},
            {"slab dim 2 y", g.GobDimY[2], 1059.942f},
            {"slab dim 3 y", g.GobDimY[3], 1059.942f}});
}

TEST(PlanGeometry, CrosscutDimensionForEveryRow) {
  PlanPlotOptions plot;
  plot.PlotSingleXcutDims = 0;
  PlanGeometry g;
  const PlanInputs in = PlanInputsFor(PlanPanel(4, 20, 60, 80, 90), plot);
  CalcPlanGeometry(in, g);
  ScalePlanView(in, g);
  PlaceDimensionLines(in, g);
  // Reference 20; rows 1..3 at 20 - 3*20, 20 - 2*20, 20 - 20; margin 60, shift 100.
  EXPECT_FLOAT_EQ(g.XcutDimX[1], 60);
  EXPECT_FLOAT_EQ(g.XcutDimX[2], 80);
  EXPECT_FLOAT_EQ(g.XcutDimX[3], 100);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.XcutDimFlag[i], 1);
}

TEST(PlanGeometry, GobsToScale) {
  ProjectParms p = PlanPanel(2, 20, 60, 80, 90);
  p.LoadingCondition = 2;
  p.BarrierFirstGob = 50;
  p.ExtentFirstGob = 300;
  PlanPlotOptions plot;
  plot.PlotGobExtLoose = 0;
  PlanGeometry g;
  const PlanInputs in = PlanInputsFor(p, plot);
  CalcPlanGeometry(in, g);
  ScalePlanView(in, g);
  EXPECT_FLOAT_EQ(g.Feature[PlanFeature::kFirstGob][2].x - g.Feature[PlanFeature::kFirstGob][1].x, 300);
  EXPECT_FLOAT_EQ(g.Pillar[1][1][1].x, 370);
  EXPECT_EQ(g.FeaturePresent[PlanFeature::kSecondBarrier], 0);
}

TEST(PillarSize, SquareAndAlongTheCrosscuts) {
  const PillarSize square = CalcPillarSize(PlanInputsFor(PlanPanel(5, 20, 80, 80, 90), {}), 1);
  EXPECT_FLOAT_EQ(square.A, 60);
  EXPECT_FLOAT_EQ(square.B, 60);
  EXPECT_FALSE(square.alongXcuts);
  // 60 degrees: A 60 > B 80 - 23.094, so measured along the crosscuts.
  const PillarSize skew = CalcPillarSize(PlanInputsFor(PlanPanel(5, 20, 80, 80, 60), {}), 1);
  EXPECT_NEAR(skew.A, 49.282f, kTol);
  EXPECT_NEAR(skew.B, 69.282f, kTol);
  EXPECT_TRUE(skew.alongXcuts);
  // A long pillar keeps its width across the entries.
  const PillarSize longPillar = CalcPillarSize(PlanInputsFor(PlanPanel(3, 20, 60, 120, 75), {}), 2);
  EXPECT_FLOAT_EQ(longPillar.A, 40);
  EXPECT_NEAR(longPillar.B, 120 - 20 / 0.9659258f, kTol);
  EXPECT_FALSE(longPillar.alongXcuts);
}

TEST(PlanGeometry, PanelsOutsideThePlanDomainGiveZeroExtents) {
  struct Case {
    const char* what;
    ProjectParms parms;
  };
  ProjectParms flat = PlanPanel(3, 20, 60, 80, 0);
  ProjectParms oneEntry = PlanPanel(2, 20, 60, 80, 90);
  oneEntry.NumberEntries = 1;
  ProjectParms eleven = PlanPanel(2, 20, 60, 80, 90);
  eleven.NumberEntries = 11;
  ProjectParms huge = PlanPanel(3, 20, 60, 1e39, 90);
  huge.LoadingCondition = 3;
  for (const Case& c :
       {Case{"angle 0", flat}, Case{"one entry", oneEntry}, Case{"eleven", eleven}, Case{"overflow", huge}}) {
    for (bool dims : {true, false}) {
      const PlanGeometry g = ComputePlanGeometry(PlanInputsFor(c.parms, {}), dims);
      EXPECT_FALSE(g.Valid()) << c.what;
      EXPECT_EQ(g.PlanPanelWidth, 0) << c.what;
    }
  }
}

TEST(PlanGeometry, EachComputationStartsAfresh) {
  // Dimension places of an earlier plan-window drawing never reach the form's picture.
  const PlanInputs in = PlanInputsFor(PlanPanel(3, 20, 60, 80, 90), {});
  PlanGeometry g = ComputePlanGeometry(in, true);
  ASSERT_EQ(g.XcutDimFlag[1], 1);
  CalcPlanGeometry(in, g);
  ScalePlanView(in, g);
  SetupPlanScale(in, g);
  EXPECT_EQ(g.XcutDimFlag[1], 0);
  EXPECT_EQ(g.GobDimDepth[3], 0);
}

}  // namespace
}  // namespace kovra
