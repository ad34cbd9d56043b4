// Marking of coal below the pillar line and in the zone cells, on hand-made frames.
#include "lib/builder/gridmarking.h"

#include <gtest/gtest.h>

#include "tests/lib/builder/rastertext_support.h"

namespace nemba {
namespace {

using testing::GoldenBlock;
using testing::RowsOf;

class LineOfPillars : public ::testing::Test {
protected:
  // Three entries, with ECTR[1] and ECTR[2] at 4 and entries 2 wide, on a frame from x -2 to 10
  // and y 2 to -5. At a cell size of 1 this gives 12 columns and 7 rows. The sink lambda discards
  // every message.
  LineOfPillars() : layout_(in_, grid_, [](const std::string&) {}) {
    in_.NE = 3;
    in_.ECTR[1] = in_.ECTR[2] = 4;
    in_.WE = 2;
    layout_.frame.XEdge1Outer = -2;
    layout_.frame.XEdge2Outer = 10;
    layout_.frame.YTop = 2;
    layout_.frame.YBottom = -5;
    layout_.LeftColumns = 1;
    testing::RecordingSink sink;
    const RasterDimensions dims = RasterDimensionsOf(layout_.frame, 1.0);
    EXPECT_TRUE(raster_.Generate(dims, dims.Columns(), dims.Rows(), 2, sink.Sink())) << sink.Last();
    codes_ = cmatrix(dims.Rows(), dims.Columns());
    // Every cell starts as 'A', so the golden blocks show only what the marking changed.
    codes_.Fill('A');
  }

  // The marked rows below the two untouched rows above the origin.
  std::vector<std::string> MarkedRows() {
    // Marks the cells, checks that the two rows between y 2 and the origin stay all 'A', and
    // returns the rows below them for comparison with the golden blocks.
    MarkCellsAtLineOfPillars(in_, layout_, raster_, codes_);
    std::vector<std::string> rows = RowsOf(codes_);
    EXPECT_EQ(rows[0], "AAAAAAAAAAAA");
    EXPECT_EQ(rows[1], "AAAAAAAAAAAA");
    return std::vector<std::string>(rows.begin() + 2, rows.end());
  }

  CaseInputs in_;
  GridSizeData grid_;
  PanelLayout layout_;
  RasterGrid raster_;
  CMatrix codes_;
};

TEST_F(LineOfPillars, SquareCrosscutsMarkThePanelColumnsBelowTheLine) {
  in_.PHI = 90;
  // Cells coded '1' and 'D' in advance show in the golden block how marking treats cells that
  // already carry a code.
  codes_[4][5] = '1';
  codes_[5][6] = 'D';
  EXPECT_EQ(MarkedRows(), GoldenBlock("gridmarking.txt", "square"));
}

TEST_F(LineOfPillars, AngledCrosscutsFollowTheChevron) {
  in_.PHI = 45;
  EXPECT_EQ(MarkedRows(), GoldenBlock("gridmarking.txt", "angled"));
}

// ZoneCells is keyed by side and index, and cells are (row, column) from 1. A side-3 cell changes
// at loading condition 3 and up, a side-4 cell only at 4, and only 'A' becomes 'B'; the 'D' cell
// stays. The codes carry over between loop passes, so each expectation builds on the one before
// it.
TEST(MarkZoneCells, OnlyCoalOfTheLoadingConditionsSides) {
  CaseInputs in;
  RasterModel model;
  model.ZoneCells[ZoneIndex(3, 0)] = {{1, 1}, {1, 2}};
  model.ZoneCells[ZoneIndex(3, 1)] = {{2, 1}, {9, 9}};  // a cell outside the grid is skipped
  model.ZoneCells[ZoneIndex(4, 1)] = {{2, 2}};
  CMatrix codes = testing::CodesFromRows({"AD", "AA"});
  for (const auto& [lcond, expected] : {std::pair{2, std::vector<std::string>{"AD", "AA"}},
                                        std::pair{3, std::vector<std::string>{"BD", "BA"}},
                                        std::pair{4, std::vector<std::string>{"BD", "BB"}}}) {
    in.LCOND = lcond;
    MarkZoneCells(in, model, codes);
    EXPECT_EQ(RowsOf(codes), expected) << "loading condition " << lcond;
  }
}

// A square-crosscut panel of NE 5, ECTR 80, XC 100 with three lower pillar rows per column.
struct SiteCase {
  const char* name;
  double amzBreadth;
  int rowA, rowB;
  int rows, cols, firstColumn;
  double lastRowDepth;  // the depth (ft) that the last table row stands for
};

class PillarSiteTable : public ::testing::TestWithParam<SiteCase> {};

TEST_P(PillarSiteTable, RowsColumnsAreasAndCells) {
  const SiteCase& p = GetParam();
  CaseInputs in;
  in.LCOND = 2;
  in.PHI = 90;
  in.NE = 5;
  in.XC = 100;
  in.WE = 20;
  // Entry centres 80 apart with entries 20 wide leave pillars 60 wide; crosscuts 100 apart leave
  // them 80 deep.
  for (int k = 1; k <= 4; ++k) in.ECTR[k] = 80;
  in.AMZBreadth = p.amzBreadth;
  in.BP[1] = p.rowA;
  in.BP[2] = p.rowB;
  GridSizeData grid;
  PanelLayout layout(in, grid, [](const std::string&) {});
  layout.frame.XEdge1Outer = -100;
  layout.frame.XEdge2Outer = 400;
  layout.frame.YTop = 100;
  layout.frame.YBottom = -400;
  for (int k = 1; k <= 4; ++k) {
    layout.LowerRows[k] = 3;
    for (int r = 1; r <= 3; ++r) {
      // Pillar k of row r spans x from x0 to x0 + 60 and y from y1 down to y1 - 80. For k = 2 and
      // r = 1 this is x 90 to 150 and y -10 to -90.
      const double x0 = 10 + 80 * (k - 1), y1 = -10 - 100 * (r - 1);
      layout.PillarColumns[k].push_back(
          MakeVertexList({{x0, y1}, {x0, y1 - 80}, {x0 + 60, y1 - 80}, {x0 + 60, y1}}));
    }
  }
  RasterGrid raster;
  testing::RecordingSink sink;
  // At 10-unit cells, the frame from -100 to 400 on each axis gives 50 columns and 50 rows.
  const RasterDimensions dims = RasterDimensionsOf(layout.frame, 10);
  ASSERT_TRUE(raster.Generate(dims, dims.Columns(), dims.Rows(), 2, sink.Sink()));
  RasterModel model;
  ASSERT_TRUE(LocatePillars(in, layout, raster, model, sink.Sink()));
  ASSERT_EQ(model.PillarSiteRows, p.rows);
  ASSERT_EQ(model.PillarSiteColumns, p.cols);
  double fractions = 0.0;
  for (int r = 1; r <= p.rows; ++r) {
    for (int c = 1; c <= p.cols; ++c) {
      const PillarSite& site = model.PillarSites[r][c];
      const int k = p.firstColumn + c - 1;
      EXPECT_EQ(site.columnIndex, k);
      EXPECT_EQ(site.rowIndex, r);
      // The area is row depth times the 80 centre spacing. The last row is cut by the AMZ breadth:
      // 250 gives two full rows of 100 and a last of 50, so an area of 4000.
      EXPECT_DOUBLE_EQ(site.area, (r == p.rows ? p.lastRowDepth : 100.0) * 80.0);
      // The pillar centre (40 + 80 (k - 1), -50 - 100 (r - 1)) lies on grid lines of the
      // 10-ft cells and belongs to the cell on the origin's side.
      EXPECT_EQ(site.gridColumn, 10 + 4 + 8 * (k - 1));
      EXPECT_EQ(site.gridRow, 10 + 5 + 10 * (r - 1));
      fractions += site.areaFraction;
    }
  }
  // NoBreadth yields no rows, so no fractions are summed and the check is skipped.
  if (p.rows > 0) {
    EXPECT_NEAR(fractions, 1.0, 1e-12);
  }
}

// RowsAAndB expects just two site columns, columns 2 and 3; the other cases expect all four
// columns.
INSTANTIATE_TEST_SUITE_P(Panels, PillarSiteTable,
                         ::testing::Values(SiteCase{"BreadthWithAHalfRow", 250, 0, 0, 3, 4, 1, 50},
                                           SiteCase{"WholeRows", 300, 0, 0, 3, 4, 1, 100},
                                           SiteCase{"RowsAAndB", 300, 1, 1, 3, 2, 2, 100},
                                           SiteCase{"NoBreadth", 0, 0, 0, 0, 4, 1, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nemba
