// Panel layout: frame, column split, pillars, gobs, bleeder rows and side barriers on hand-worked panels.
#include "lib/builder/panellayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

using testing::ExpectPoints;
using testing::PolygonArea;
using testing::RecordingSink;

// A panel of NE entries at equal spacing with derived sizes, no gobs yet.
CaseInputs Panel(int lcond, double phi, int ne, double spacing, double we = 20, double xc = 100) {
  // Fills only what the layout tests read: loading condition, angle, entry count, entry width,
  // crosscut spacing, a 1000 ft depth and a 300 ft AMZ breadth; each test sets gobs, barriers and
  // bleeder rows itself.
  CaseInputs in;
  in.LCOND = lcond;
  in.PHI = phi;
  in.NE = ne;
  in.WE = we;
  in.XC = xc;
  in.H = 1000;
  in.AMZBreadth = 300;
  constexpr double kPi = 3.141592653589793;
  // Columns 1 to ne-1 each get the spacing as centre distance and the spacing less the entry width
  // as pillar width, and WT sums the spacings; four entries at 60 ft with a 20 ft entry give 40 ft
  // pillars and WT 180.
  for (int k = 1; k < ne; ++k) {
    in.ECTR[k] = spacing;
    in.WP[k] = spacing - we;
    in.WT += spacing;
  }
  // A crosscut cut along an entry lengthens as the angle leaves 90 degrees: at 60 degrees a 20 ft
  // crosscut spans 20 / 0.866 = 23.094 ft, leaving a rib of 100 - 23.094 = 76.906 ft; at 90
  // degrees the span stays 20 and the rib 80.
  in.CrosscutSpan = we / std::sin(phi * kPi / 180.0);
  in.PillarRibLength = xc - in.CrosscutSpan;
  return in;
}

// Band widths and lengths set by hand; wide edge barriers on both sides.
GridSizeData Bands(const CaseInputs& in, double lt, double lc, double lb, double calibGobExtent = 2000) {
  // The frame's bands come straight from lt, lc and lb; both edge barriers are 1000 ft wide, and
  // the model width is WT plus one entry, so four entries at 60 ft make 180 + 20 = 200 ft, from
  // -10 to 190.
  GridSizeData g;
  g.TopEdgeLength = lt;
  g.CentralLength = lc;
  g.BottomLength = lb;
  g.CalibGobExtent = calibGobExtent;
  g.EdgeBarrierWidth[3] = g.EdgeBarrierWidth[4] = 1000;
  g.PanelModelWidth = in.WT + in.WE;
  return g;
}

TEST(LayoutSplit, ColumnsLeftAndRightOfTheApex) {
  // Each row is NE, then the expected left and right column counts: the NE - 1 columns split
  // evenly with an odd one on the left, so NE 10 gives 9 columns as 5 and 4, and NE 2 a single
  // left column.
  const int entries[][3] = {{2, 1, 0}, {4, 2, 1}, {5, 2, 2}, {10, 5, 4}};
  for (const auto& e : entries) {
    const CaseInputs in = Panel(1, 90, e[0], 60);
    const GridSizeData grid = Bands(in, 0, 100, 0);
    PanelLayout layout(in, grid, RecordingSink().Sink());
    layout.SetFlagsAndSplit();
    EXPECT_EQ(layout.LeftColumns, e[1]) << "NE " << e[0];
    EXPECT_EQ(layout.RightColumns, e[2]) << "NE " << e[0];
  }
}

TEST(LayoutSplit, RemnantLength) {
  struct Row {
    double h, gext, wt, expected;
  } rows[] = {{1000, 2000, 400, 200}, {500, 1200, 1000, 191.9320}, {2000, 1000, 800, 300}};
  for (const Row& r : rows) {
    // H, the active gob's extent and WT are overwritten after Panel, so WT no longer equals the
    // single 60 ft spacing of two entries.
    CaseInputs in = Panel(2, 90, 2, 60);
    in.H = r.h;
    in.GEXT[2] = r.gext;
    in.WT = r.wt;
    const GridSizeData grid = Bands(in, 0, 100, 0);
    PanelLayout layout(in, grid, RecordingSink().Sink());
    layout.SetFlagsAndSplit();
    EXPECT_NEAR(layout.MinGobDimension, r.expected, 1e-4) << "H " << r.h;
  }
}

TEST(LayoutFrame, TwoSideGobsWithRowsCAndD) {
  // Five entries at 80 ft, barriers 100 and 144 ft, rows C and D 40 ft wide,
  // edge extent 1000 ft and side gobs of 800 ft.
  CaseInputs in = Panel(4, 90, 5, 80);
  in.GEXT = {0, 0, 1000, 800, 800};
  in.WBAR[3] = 100;
  in.WBAR[4] = 144;
  // Top 1000, central 1000 and bottom 1112 ft give a frame from -1112 to 2000, with the central
  // band between 0 and 1000.
  GridSizeData grid = Bands(in, 1000, 1000, 1112);
  grid.SideGobWidth[3] = grid.SideGobWidth[4] = 800;
  grid.SideBleederWidth[3] = grid.SideBleederWidth[4] = 70;
  PanelLayout layout(in, grid, RecordingSink().Sink());
  ASSERT_TRUE(layout.GenModelFrame());
  const LayoutFrame& f = layout.frame;
  EXPECT_EQ(f.YTop, 2000);
  EXPECT_EQ(f.YCentralTop, 1000);
  EXPECT_EQ(f.YCentralBottom, 0);
  EXPECT_EQ(f.YBottom, -1112);
  // From the panel's left edge at -10, less the 100 ft barrier gives -110, the 70 ft bleeder -180,
  // the 800 ft side gob -980 and the 1000 ft edge -1980; from the right edge at 330 (WT 320 plus
  // one entry) add 144, 70, 800 and 1000.
  const double expected[] = {-1980, -980, -180, -110, -10, 330, 474, 544, 1344, 2344};
  const double actual[] = {f.XEdge1Outer,    f.XSideGob1Outer, f.XBleeder1Outer, f.XBarrier1Outer,
                           f.XPanelLeft,     f.XPanelRight,    f.XBarrier2Outer, f.XBleeder2Outer,
                           f.XSideGob2Outer, f.XEdge2Outer};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(actual[i], expected[i]) << "band edge " << i;
}

TEST(LayoutPillars, SquareDevelopmentRowOfRectangles) {
  const CaseInputs in = Panel(1, 90, 4, 60);
  const GridSizeData grid = Bands(in, 0, 100, 0);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(layout.ColumnRows[k], 1);
    // Entry k's centre lies at 60(k - 1), so column k's pillar begins half an entry (10 ft) to its
    // right, is 40 ft wide and runs from -10 to -90: the 100 ft crosscut spacing less the 20 ft
    // crosscut.
    const double x = 10 + 60 * (k - 1);
    ExpectPoints(layout.Pillar(1, k).Points(), {{x, -10}, {x, -90}, {x + 40, -90}, {x + 40, -10}});
  }
  // At 90 degrees no separate first line of pillars is built, as the empty outline shows.
  EXPECT_TRUE(layout.FirstLine[1].Empty());
  // With no top or bottom band the edge barriers cover only the 100 ft central band, each reaching
  // 1000 ft beyond the panel edges at -10 and 190.
  ExpectPoints(layout.EdgeBarrierOutline[3].Points(), {{-1010, 0}, {-1010, -100}, {-10, -100}, {-10, 0}});
  ExpectPoints(layout.EdgeBarrierOutline[4].Points(), {{190, 0}, {190, -100}, {1190, -100}, {1190, 0}});
}

TEST(LayoutPillars, AngledFirstLineIsAMirroredChevron) {
  const CaseInputs in = Panel(2, 60, 3, 80);
  const GridSizeData grid = Bands(in, 0, 0, 300);
  PanelLayout layout(in, grid, RecordingSink().Sink());
  // The split is made before the first line; with three entries it puts one column on each side of
  // the apex.
  layout.SetFlagsAndSplit();
  ASSERT_TRUE(layout.GenFirstLineOfPillars());
  // The top edge follows y = -x / tan 60 - 11.547, half the 23.094 ft crosscut span below the
  // chevron through the origin: -17.3205 at x 10 and -51.9615 at x 70; the bottom edge lies the
  // 76.906 ft rib lower.
  ExpectPoints(layout.FirstLine[1].Points(),
               {{10, -17.3205}, {10, -94.2265}, {70, -128.8675}, {70, -51.9615}});
  // Column 2 mirrors column 1 about the apex at x 80: x 10 maps to 150 and x 70 to 90, at the same
  // depths.
  ExpectPoints(layout.FirstLine[2].Points(),
               {{150, -17.3205}, {150, -94.2265}, {90, -128.8675}, {90, -51.9615}});
}

TEST(LayoutPillars, LowerRowsEndAtTheModelBottom) {
  struct Row {
    double bottomLength;
    int rows;
  } rows[] = {{250, 3}, {200, 2}};
  // With the model bottom at -250, the third row's pillar from -210 is cut to -250; at -200 the
  // bottom falls inside the crosscut from -190 to -210, so only two rows remain.
  for (const Row& r : rows) {
    CaseInputs in = Panel(2, 90, 4, 60);
    in.GEXT[2] = 550;
    in.AMZBreadth = 100;  // one measured row, well above the bottom: the rows below it are cut
    const GridSizeData grid = Bands(in, 1000, 550, r.bottomLength);
    RecordingSink sink;
    PanelLayout layout(in, grid, sink.Sink());
    ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
    ASSERT_EQ(layout.ColumnRows[1], r.rows) << "bottom " << r.bottomLength;
    ExpectPoints(layout.Pillar(2, 1).Points(), {{10, -110}, {10, -190}, {50, -190}, {50, -110}});
    if (r.rows == 3) {
      ExpectPoints(layout.Pillar(3, 1).Points(), {{10, -210}, {10, -250}, {50, -250}, {50, -210}});
    }
  }
}

TEST(LayoutPillars, AngledFullPillarsKeepTheirArea) {
  CaseInputs in = Panel(2, 60, 5, 80);
  in.GEXT[2] = 1000;
  const GridSizeData grid = Bands(in, 1432, 1000, 1544);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // Each angled pillar is a parallelogram 60 ft across (80 ft spacing less the 20 ft entry) with
  // vertical ribs of 76.906 ft, so its area is 60 × 76.906 ≈ 4614 sq ft at any angle.
  const double full = 60 * in.PillarRibLength;
  int nFull = 0;
  for (int k = 1; k <= 4; ++k) {
    ASSERT_GE(layout.ColumnRows[k], 2);
    for (int r = 1; r <= layout.ColumnRows[k]; ++r) {
      const VertexList& p = layout.Pillar(r, k);
      // Only four-vertex pillars above each column's last row are counted as full; pillars with
      // other vertex counts are left out of the area check.
      if (p.Count() == 4 && r < layout.ColumnRows[k]) {
        EXPECT_NEAR(PolygonArea(p.Points()), full, 1e-6);
        ++nFull;
      }
      for (const Point& v : p.Points()) EXPECT_GE(v.y, layout.frame.YBottom - 1e-9);
    }
    // The last row is cut at the model bottom and is smaller.
    const auto last = layout.Pillar(layout.ColumnRows[k], k).Points();
    EXPECT_LE(PolygonArea(last), full + 1e-6);
  }
  // Requiring more than 40 keeps the area check from passing with few or no full pillars.
  EXPECT_GT(nFull, 40);
}

TEST(LayoutPillars, SteepAngleFailsAboveTheCentralArea) {
  // As described: the first upper row's lowest corner lies above the origin.
  const CaseInputs in = Panel(1, 85, 3, 60);
  const GridSizeData grid = Bands(in, 1000, 100, 1300);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  EXPECT_FALSE(layout.GeneratePillars());
  // The failure is reported at both levels: the first-line message comes first and the LCOND 1
  // upper-pillar message last; other messages may lie between.
  ASSERT_GE(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[0],
            "Fist pillar line is out of range with unreasonable size,check the input parameters - "
            "KOVRA_GEN_UP1a\n");
  EXPECT_EQ(sink.Last(), "LCOND 1 generate upper pillars fail - KOVRA_GEN_P1b2\n");
}

// Loading condition 2, square crosscuts, NE 4 at 60 ft, gob extent 550 ft with the far end open.
class ActiveGobSquare : public ::testing::Test {
protected:
  // Row A is switched on through BP[1]; everything else is Panel's four entries at 60 ft with
  // square crosscuts.
  CaseInputs Case(double gext, int rowA) {
    CaseInputs in = Panel(2, 90, 4, 60);
    in.GEXT[2] = gext;
    in.BP[1] = rowA;
    return in;
  }
};

TEST_F(ActiveGobSquare, GobAndTopBarrier) {
  const CaseInputs in = Case(550, 0);
  const GridSizeData grid = Bands(in, 1000, 550, 300);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // The gob spans the entry centres 0 to 180 and stops at 540, half the 20 ft crosscut short of
  // the 550 ft extent; the open far end leaves a top barrier from 550 up 1000 ft to 1550, as wide
  // as the panel.
  ExpectPoints(layout.GobOutline[2].Points(), {{0, 540}, {0, 0}, {180, 0}, {180, 540}});
  ExpectPoints(layout.TopBarrierOutline.Points(), {{-10, 1550}, {-10, 550}, {190, 550}, {190, 1550}});
  EXPECT_EQ(layout.TopBarrierFlag, 1);
}

TEST_F(ActiveGobSquare, ClosedFarEndReachesTheCentralTop) {
  const CaseInputs in = Case(550, 0);
  const GridSizeData grid = Bands(in, 0, 500, 300, 500);  // calibrated extent not beyond the gob
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // With the calibrated extent of 500 below the 550 ft gob, the gob is cut at the central top of
  // 500 and no top barrier is built.
  ExpectPoints(layout.GobOutline[2].Points(), {{0, 500}, {0, 0}, {180, 0}, {180, 500}});
  EXPECT_TRUE(layout.TopBarrierOutline.Empty());
}

TEST_F(ActiveGobSquare, RowALastPillarCutAtTheFarEnd) {
  const CaseInputs in = Case(550, 1);
  const GridSizeData grid = Bands(in, 1000, 550, 300);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // Row A keeps the first column's pillars, so the gob starts at x 60, the second entry's centre.
  ExpectPoints(layout.GobOutline[2].Points(), {{60, 540}, {60, 0}, {180, 0}, {180, 540}});
  ASSERT_EQ(layout.BleederRowA.size(), 6u);
  // Row A's pillars repeat every 100 ft from 10 to 90 upward; the sixth, from 510, is cut at the
  // 550 ft far end to 40 ft.
  ExpectPoints(layout.BleederRowA[0].Points(), {{10, 90}, {10, 10}, {50, 10}, {50, 90}});
  ExpectPoints(layout.BleederRowA[5].Points(), {{10, 550}, {10, 510}, {50, 510}, {50, 550}});
}

TEST_F(ActiveGobSquare, RowAEndsWhenTheFarEndFallsInACrosscut) {
  // With an extent of whole crosscut spacings no pillar straddles the far
  // end's crosscut line; the row ends with the last pillar below it.
  const CaseInputs in = Case(500, 1);
  const GridSizeData grid = Bands(in, 1000, 500, 300);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // Five pillars reach 490 and the crosscut from 490 to 510 holds the 500 ft far end, so no sixth
  // pillar starts.
  ASSERT_EQ(layout.BleederRowA.size(), 5u);
  ExpectPoints(layout.BleederRowA[4].Points(), {{10, 490}, {10, 410}, {50, 410}, {50, 490}});
}

TEST(LayoutGobs, AngledRefusalsAndShortGob) {
  {  // Two entries with a bleeder row and angled crosscuts: refused.
    CaseInputs in = Panel(2, 60, 2, 80);
    in.GEXT[2] = 1000;
    in.BP[1] = 1;
    const GridSizeData grid = Bands(in, 1000, 1000, 1500);
    RecordingSink sink;
    PanelLayout layout(in, grid, sink.Sink());
    EXPECT_FALSE(layout.GeneratePillars());
    // The refusal reason is the second-to-last message, followed by the LCOND 2 active gob
    // message.
    EXPECT_EQ(sink.messages.at(sink.messages.size() - 2),
              "One column pillar cannot come with bleeder pillar - KOVRA_GEN_GGB1z2\n");
    EXPECT_EQ(sink.Last(), "LCOND 2 generate active gob fail - KOVRA_GEN_P2a6\n");
    // Setting span 20 and rib 80 by hand gives what Panel derives at 90 degrees; the same
    // two-entry case with row A then builds, reporting into the same sink.
    in.PHI = 90;
    in.CrosscutSpan = 20;
    in.PillarRibLength = 80;
    PanelLayout square(in, grid, sink.Sink());
    EXPECT_TRUE(square.GeneratePillars()) << sink.Last();
  }
  {  // Three entries with row A: four vertices from entry 2 to entry 3.
    CaseInputs in = Panel(2, 60, 3, 80);
    in.GEXT[2] = 1000;
    in.BP[1] = 1;
    const GridSizeData grid = Bands(in, 1000, 1000, 1500);
    RecordingSink sink;
    PanelLayout layout(in, grid, sink.Sink());
    ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
    const auto gob = layout.GobOutline[2].Points();
    // Row A takes the first column, so the gob starts at entry 2 (x 80) and reaches entry 3 (x
    // 160) in four vertices.
    ASSERT_EQ(gob.size(), 4u);
    EXPECT_NEAR(gob[0].x, 80, 1e-9);
    EXPECT_NEAR(gob[2].x, 160, 1e-9);
    EXPECT_NEAR(gob[2].y, 0.0, 1e-9);  // down to the apex and up again
    EXPECT_GE(layout.BleederRowA.size(), 10u);
  }
}

TEST(LayoutGobs, AngledGobAndTopBarrierFollowTheChevron) {
  // PHI 60, five entries at 80 ft, gob 1000 ft with its far end open.
  CaseInputs in = Panel(2, 60, 5, 80);
  in.GEXT[2] = 1000;
  const GridSizeData grid = Bands(in, 1432, 1000, 1544);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  // t is tan 60 = 1.732 and halfSpan 11.547 ft, half the crosscut span measured along an entry.
  const double t = std::tan(60 * 3.141592653589793 / 180);
  const double halfSpan = 10 / std::sin(60 * 3.141592653589793 / 180);
  // The open far end at 1000 puts the gob's top half a crosscut span lower, at 988.453.
  const double top = 1000 - halfSpan;
  // The bottom and top edges are the same chevron, dipping 160 / t = 92.376 ft at the apex x 160,
  // the top one shifted up by top.
  ExpectPoints(layout.GobOutline[2].Points(),
               {{0, top}, {0, 0}, {160, -160 / t}, {320, 0}, {320, top}, {160, top - 160 / t}});
  // The notch the chevron cuts from the bottom reappears on the top, so the area equals that of
  // the 320 ft by 988.453 ft rectangle.
  EXPECT_NEAR(PolygonArea(layout.GobOutline[2].Points()), 320 * top, 1e-6);
  // The top barrier's lower edge follows y = 1000 - x / t to the apex and its mirror beyond, so at
  // the panel edges -10 and 330 it lies 10 / t above 1000; its top is 1000 + 1432 = 2432.
  ExpectPoints(layout.TopBarrierOutline.Points(),
               {{-10, 2432}, {-10, 1000 + 10 / t}, {160, 1000 - 160 / t}, {330, 1000 + 10 / t}, {330, 2432}});
}

TEST(LayoutGobs, RowDAFullEntryFromTheSecondBarrier) {
  CaseInputs in = Panel(4, 90, 5, 80);
  in.GEXT = {0, 0, 1000, 800, 800};
  in.WBAR[3] = 100;
  in.WBAR[4] = 144;
  in.BP[4] = 1;
  in.BPWidth[4] = 40;
  GridSizeData grid = Bands(in, 1000, 1000, 1112);
  grid.SideGobWidth[3] = grid.SideGobWidth[4] = 800;
  grid.SideBleederWidth[4] = 70;
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  ASSERT_FALSE(layout.BleederRowD.empty());
  // Row D's first pillar, 40 ft wide from BPWidth, sits from 494 to 534 inside the bleeder band
  // from 474 (330 plus the 144 ft barrier) to 544, in the first crosscut interval from -10 to -90.
  ExpectPoints(layout.BleederRowD[0].Points(), {{494, -10}, {494, -90}, {534, -90}, {534, -10}});
  // Row D's pillars are counted as a lower and an upper part that together make the whole row.
  EXPECT_EQ(layout.RowDLower + layout.RowDUpper, static_cast<int>(layout.BleederRowD.size()));
  const LayoutFrame& f = layout.frame;
  // Side gob 2 runs the full model height from the bleeder band's outer edge at 544 to 1334, 10 ft
  // short of the side gob band's edge at 1344.
  ExpectPoints(layout.GobOutline[4].Points(),
               {{544, f.YTop}, {544, f.YBottom}, {1334, f.YBottom}, {1334, f.YTop}});
  // The model top at 2000 falls in the crosscut above the last pillar (1910 to 1990).
  const auto last = layout.BleederRowD.back().Points();
  EXPECT_NEAR(last[0].y, 1990, 1e-9);
  EXPECT_NEAR(last[1].y, 1910, 1e-9);
}

TEST(LayoutGobs, SlabCutWithBleederRowIsRefused) {
  CaseInputs in = Panel(3, 90, 4, 60);
  // Only the active gob and the first side gob have extents; a 10 ft slab cut on the 50 ft first
  // barrier together with row A is refused, and the refusal is the first message.
  in.GEXT = {0, 0, 550, 800, 0};
  in.WBAR[3] = 50;
  in.DSLB[3] = 10;
  in.BP[1] = 1;
  const GridSizeData grid = Bands(in, 1000, 550, 300);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  EXPECT_FALSE(layout.GeneratePillars());
  EXPECT_EQ(sink.messages.at(0), "Slab cut cannot come with bleeder pillar - KOVRA_GEN_GGB1a1\n");
  EXPECT_EQ(sink.Last(), "LCOND 3 generate active gob fail - KOVRA_GEN_P3a6\n");
}

TEST(LayoutGobs, RowCBesideTheFirstSideGob) {
  CaseInputs in = Panel(3, 90, 4, 60);
  in.GEXT = {0, 0, 550, 800, 0};
  in.WBAR[3] = 100;
  in.BP[3] = 1;
  // Row C on the first side has 40 ft pillars inside a 70 ft bleeder band beside an 800 ft side
  // gob.
  in.BPWidth[3] = 40;
  GridSizeData grid = Bands(in, 1000, 550, 300);
  grid.SideGobWidth[3] = 800;
  grid.SideBleederWidth[3] = 70;
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  const LayoutFrame& f = layout.frame;
  // The first side gob runs the full height, from 10 ft inside the side gob band's outer edge to
  // the bleeder band's outer edge.
  ExpectPoints(layout.GobOutline[3].Points(), {{f.XSideGob1Outer + 10, f.YTop},
                                               {f.XSideGob1Outer + 10, f.YBottom},
                                               {f.XBleeder1Outer, f.YBottom},
                                               {f.XBleeder1Outer, f.YTop}});
  ASSERT_GE(layout.BleederRowC.size(), 3u);
  // The bleeder band spans -180 to -110; row C's pillars sit from -170 to -130 in the same
  // crosscut intervals as the panel, the first from -10 to -90.
  ExpectPoints(layout.BleederRowC[0].Points(), {{-170, -10}, {-170, -90}, {-130, -90}, {-130, -10}});
  // Below the central band the rows count down from -10, and three fit above the -300 bottom.
  ASSERT_EQ(layout.RowCLower, 3);
  // The model bottom at -300 falls in the crosscut below the third pillar.
  ExpectPoints(layout.BleederRowC[2].Points(), {{-170, -210}, {-170, -290}, {-130, -290}, {-130, -210}});
  EXPECT_EQ(layout.RowCLower + layout.RowCUpper, static_cast<int>(layout.BleederRowC.size()));
  // Every vertex of row C stays between the model bottom and top, so pillars crossing either end
  // are cut there.
  for (const VertexList& p : layout.BleederRowC) {
    for (const Point& v : p.Points()) {
      EXPECT_LE(v.y, f.YTop + 1e-9);
      EXPECT_GE(v.y, f.YBottom - 1e-9);
    }
  }
}

// The first side barrier beside an open far end: width 100 ft, AMZ 300 ft, remnant length 90 ft.
class SideBarrierSquare : public ::testing::Test {
protected:
  // Each case has a 550 ft active gob and an 800 ft first side gob beside a 100 ft first barrier;
  // only the slab cut depth varies.
  CaseInputs Case(double slab) {
    CaseInputs in = Panel(3, 90, 4, 60);
    in.GEXT = {0, 0, 550, 800, 0};
    in.WBAR[3] = 100;
    in.DSLB[3] = slab;
    return in;
  }
};

TEST_F(SideBarrierSquare, SlabCutLeavesAMiddleAndARemnant) {
  const CaseInputs in = Case(20);
  const GridSizeData grid = Bands(in, 1000, 550, 400);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  const SideBarrier& sb = layout.SideBarriers[3];
  EXPECT_EQ(sb.record.pieceCount, 5);
  EXPECT_EQ(sb.record.remnantFlag, 1);
  EXPECT_EQ(sb.record.barrierFlag, 1);
  ASSERT_EQ(sb.pieces.size(), 5u);
  // Pieces run top down: the 1000 ft top band at full width, the part beside the gob from 550 to
  // 80 and the 90 ft remnant from 80 to -10, both narrowed to -30 by the 20 ft slab, then the AMZ
  // piece to -300 and the outby piece to the -400 bottom.
  ExpectPoints(sb.pieces[0].Points(), {{-110, 1550}, {-110, 550}, {-10, 550}, {-10, 1550}});
  ExpectPoints(sb.pieces[1].Points(), {{-110, 550}, {-110, 80}, {-30, 80}, {-30, 550}});
  ExpectPoints(sb.pieces[2].Points(), {{-110, 80}, {-110, -10}, {-30, -10}, {-30, 80}});
  ExpectPoints(sb.pieces[3].Points(), {{-110, -10}, {-110, -300}, {-10, -300}, {-10, -10}});
  ExpectPoints(sb.pieces[4].Points(), {{-110, -300}, {-110, -400}, {-10, -400}, {-10, -300}});
  ExpectPoints(sb.remnantZone.Points(), sb.pieces[2].Points());
  ExpectPoints(sb.barrierZone.Points(), sb.pieces[3].Points());
  EXPECT_NEAR(layout.GobOutline[2].VertexPoint(1).x, -20, 1e-12);  // gob reaches the slab cut
}

TEST_F(SideBarrierSquare, WholeWidthSlabCutLeavesNoRemnant) {
  const CaseInputs in = Case(100);
  const GridSizeData grid = Bands(in, 1000, 550, 400);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  const SideBarrier& sb = layout.SideBarriers[3];
  // A slab as deep as the 100 ft barrier leaves no remnant piece, three pieces in all, and the gob
  // spreads over the whole barrier width.
  EXPECT_EQ(sb.record.pieceCount, 3);
  EXPECT_EQ(sb.record.remnantFlag, 0);
  EXPECT_TRUE(sb.remnantZone.Empty());
  EXPECT_NEAR(layout.GobOutline[2].VertexPoint(1).x, -110, 1e-12);  // out to the barrier's outer edge
}

TEST_F(SideBarrierSquare, SlabDeeperThanTheBarrierFails) {
  // A 120 ft slab is deeper than the 100 ft barrier; the last three messages go from the data
  // check through the barrier failure to the LCOND 3 message, and no pieces are recorded.
  const CaseInputs in = Case(120);
  const GridSizeData grid = Bands(in, 1000, 550, 400);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  EXPECT_FALSE(layout.GeneratePillars());
  ASSERT_GE(sink.messages.size(), 3u);
  const std::size_t n = sink.messages.size();
  EXPECT_EQ(sink.messages[n - 3], "Error reading KOVRA Data, KOVRA_Bar_con3_b1\n");
  // Unlike the other two, this middle message is expected without a trailing newline.
  EXPECT_EQ(sink.messages[n - 2], "Error generate 1st barrier pillar, KOVRA_BAR1_B!");
  EXPECT_EQ(sink.Last(), "LCOND 3 generate 1st side barrier pillar fail - KOVRA_GEN_P3b5\n");
  EXPECT_EQ(layout.SideBarriers[3].record.pieceCount, 0);
}

TEST_F(SideBarrierSquare, ClosedFarEndAndNoActiveGob) {
  {  // Closed far end: upper part and remnant beside the gob, no top band.
    const CaseInputs in = Case(20);
    // The calibrated extent of 500 closes the far end at the central top, so with no top band the
    // piece beside the gob starts at 500 and the remnant from 80 to -10 follows.
    const GridSizeData grid = Bands(in, 0, 500, 400, 500);
    RecordingSink sink;
    PanelLayout layout(in, grid, sink.Sink());
    ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
    const SideBarrier& sb = layout.SideBarriers[3];
    EXPECT_EQ(sb.record.pieceCount, 4);
    ExpectPoints(sb.pieces[0].Points(), {{-110, 500}, {-110, 80}, {-30, 80}, {-30, 500}});
    ExpectPoints(sb.remnantZone.Points(), {{-110, 80}, {-110, -10}, {-30, -10}, {-30, 80}});
  }
  {  // No active gob: three full-width pieces, no remnant.
    CaseInputs in = Case(0);
    in.GEXT[2] = 0;
    // With no active gob and no central band, the first piece spans from the 1432 ft top down to
    // -10 at the barrier's full width, and the AMZ zone is the second piece.
    const GridSizeData grid = Bands(in, 1432, 0, 400);
    RecordingSink sink;
    PanelLayout layout(in, grid, sink.Sink());
    ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
    const SideBarrier& sb = layout.SideBarriers[3];
    EXPECT_EQ(sb.record.pieceCount, 3);
    EXPECT_EQ(sb.record.remnantFlag, 0);
    ExpectPoints(sb.pieces[0].Points(), {{-110, 1432}, {-110, -10}, {-10, -10}, {-10, 1432}});
    ExpectPoints(sb.barrierZone.Points(), sb.pieces[1].Points());
    EXPECT_TRUE(layout.GobOutline[2].Empty());
  }
}

TEST(LayoutBarriers, SecondSideAngledLevelsStartFromTheLastColumn) {
  CaseInputs in = Panel(4, 60, 5, 80);
  in.GEXT = {0, 0, 1000, 800, 800};
  in.WBAR[3] = in.WBAR[4] = 100;
  const GridSizeData grid = Bands(in, 1432, 1000, 1544);
  RecordingSink sink;
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars()) << sink.Last();
  const SideBarrier& sb = layout.SideBarriers[4];
  ASSERT_EQ(sb.pieces.size(), 5u);  // top band, middle, remnant, AMZ, outby
  const double t = std::tan(60 * 3.141592653589793 / 180);
  // py is the y of vertex 1 of the last column's first-line pillar; the AMZ zone's outer top
  // corner lies (20 + 100) / t = 69.282 ft above it, the rise of the 60 degree line over the 20 ft
  // entry plus the 100 ft barrier.
  const double py = layout.FirstLine[4].VertexPoint(1).y;
  const Point amzTopOuter = sb.barrierZone.VertexPoint(1);
  EXPECT_NEAR(amzTopOuter.x, layout.frame.XPanelRight + 100, 1e-9);
  EXPECT_NEAR(amzTopOuter.y, py + (20 + 100) / t, 1e-9);
}

}  // namespace
}  // namespace nemba
