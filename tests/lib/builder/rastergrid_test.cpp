// Raster dimensions, cell corners, coordinate lookups, code letters and the cell limit.
#include "lib/builder/rastergrid.h"

#include <gtest/gtest.h>

#include "lib/builder/materialletters.h"
#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

using testing::RecordingSink;

LayoutFrame Frame(double left, double right, double top, double bottom) {
  LayoutFrame frame;
  frame.XEdge1Outer = left;
  frame.XEdge2Outer = right;
  frame.YTop = top;
  frame.YBottom = bottom;
  return frame;
}

// Generates a raster with element counts equal to the full column and row counts of `dims`, for
// loading condition `lcond` (2 unless given). If Generate fails, the sink's last message is shown
// with the failed expectation, and the raster is still returned.
RasterGrid Generated(const RasterDimensions& dims, int lcond = 2) {
  RasterGrid raster;
  RecordingSink sink;
  EXPECT_TRUE(raster.Generate(dims, dims.Columns(), dims.Rows(), lcond, sink.Sink())) << sink.Last();
  return raster;
}

TEST(RasterGrid, DimensionsAndCornersOfAFrame) {
  // With g = 10: the left edge at -100 gives 10 columns left of x = 0 and the right edge at 150
  // gives 15. The top at 40 gives 4 rows above y = 0 and the bottom at -60 gives 6 below. That
  // makes 25 columns and 10 rows.
  const RasterDimensions dims = RasterDimensionsOf(Frame(-100, 150, 40, -60), 10);
  EXPECT_EQ(dims.columnsLeft, 10);
  EXPECT_EQ(dims.columnsRight, 15);
  EXPECT_EQ(dims.rowsAbove, 4);
  EXPECT_EQ(dims.rowsBelow, 6);
  EXPECT_EQ(dims.Columns(), 25);
  EXPECT_EQ(dims.Rows(), 10);

  const RasterGrid raster = Generated(dims);
  // Row 4 is the last row above y = 0 and column 11 is the first column right of x = 0, so this
  // cell spans [0, 10] in both x and y. Its corners start at the origin and run up, across and
  // down.
  const KOVRA_Cell cell = raster.Cell(4, 11);
  const Point expected[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cell.corners[i].x, expected[i].x) << i;
    EXPECT_EQ(cell.corners[i].y, expected[i].y) << i;
  }
  // A freshly generated cell has the code '1' and no coal, gob or taken area.
  EXPECT_EQ(cell.code, '1');
  EXPECT_EQ(cell.coalArea + cell.gobArea + cell.takenArea, 0.0);
  // The outermost cells end on the frame.
  EXPECT_EQ(raster.X0(1), -100.0);
  // X0 and X1 are a column's left and right edges; Y1 and Y0 are a row's top and bottom edges.
  EXPECT_EQ(raster.X1(25), 150.0);
  EXPECT_EQ(raster.Y1(1), 40.0);
  EXPECT_EQ(raster.Y0(10), -60.0);
}

TEST(RasterGrid, ExtentsRoundHalfAwayFromZero) {
  // Each edge divided by g is rounded half away from zero: 25/10 = 2.5 gives 3, 24.9/10 = 2.49
  // gives 2, 15/10 = 1.5 gives 2, and 35/10 = 3.5 gives 4.
  const RasterDimensions dims = RasterDimensionsOf(Frame(-25, 24.9, 15, -35), 10);
  EXPECT_EQ(dims.columnsLeft, 3);
  EXPECT_EQ(dims.columnsRight, 2);
  EXPECT_EQ(dims.rowsAbove, 2);
  EXPECT_EQ(dims.rowsBelow, 4);
}

struct Lookup {
  double v;
  int offset;  // expected column - Cl (x) or row - Rt (y)
};

TEST(RasterGrid, CoordinatesOnAGridLineBelongToTheOriginSide) {
  // With g = 2.5 the same frame has columnsLeft 40 and rowsAbove 16.
  const RasterDimensions dims = RasterDimensionsOf(Frame(-100, 150, 40, -60), 2.5);
  const RasterGrid raster = Generated(dims);
  const int cl = dims.columnsLeft, rt = dims.rowsAbove;
  const double g = 2.5;
  // A coordinate on a grid line goes to the column on the origin side: x = g is column cl + 1 ([0,
  // g]) and x = -g is column cl ([-g, 0]). Points up to 5e-8 beyond a line still count as on it,
  // while 2e-7 beyond moves them into the next column.
  for (const Lookup& x :
       {Lookup{0, 0}, Lookup{g, 1}, Lookup{-g, 0}, Lookup{0.5 * g, 1}, Lookup{-0.5 * g, 0},
        Lookup{g + 5e-8, 1}, Lookup{g + 2e-7, 2}, Lookup{-g - 5e-8, 0}, Lookup{-g - 2e-7, -1}}) {
    EXPECT_EQ(raster.XToColumn(x.v), cl + x.offset) << "x " << x.v;
  }
  // Rows count downward from the top, so y = 0 and y = -g fall in row rt + 1, the first row below
  // zero. y = g falls in row rt, and 2e-7 past ±g moves the lookup one more row out.
  for (const Lookup& y : {Lookup{0, 1}, Lookup{g, 0}, Lookup{-g, 1}, Lookup{0.5 * g, 0}, Lookup{-0.5 * g, 1},
                          Lookup{-g - 2e-7, 2}, Lookup{g + 2e-7, -1}}) {
    EXPECT_EQ(raster.YToRow(y.v), rt + y.offset) << "y " << y.v;
  }
  // Beyond the frame: clamped to the grid.
  EXPECT_EQ(raster.XToColumn(-1000), 1);
  EXPECT_EQ(raster.XToColumn(1000), dims.Columns());
  EXPECT_EQ(raster.YToRow(1000), 1);
  EXPECT_EQ(raster.YToRow(-1000), dims.Rows());
}

TEST(RasterGrid, LookupsAreClampedToTheWrittenElementCounts) {
  // The dimensions describe 257 columns and 143 rows, but Generate gets element counts of only 250
  // and 140. The lookups are then clamped to those counts, not to the raster's size.
  RasterDimensions dims;
  dims.g = 1;
  dims.columnsLeft = 7;
  dims.columnsRight = 250;  // C = 257
  dims.rowsAbove = 3;
  dims.rowsBelow = 140;  // R = 143
  RasterGrid raster;
  RecordingSink sink;
  ASSERT_TRUE(raster.Generate(dims, 250, 140, 2, sink.Sink()));
  EXPECT_EQ(raster.XToColumn(247.5), 250);  // raster column 255
  EXPECT_EQ(raster.YToRow(-139.5), 140);    // raster row 143
}

TEST(RasterGrid, MoreThanTwentyFiveMillionCellsAreRefused) {
  RasterDimensions dims;
  dims.g = 0.1;
  dims.columnsLeft = 2500;
  dims.columnsRight = 2500;  // C = 5000
  dims.rowsAbove = 0;
  // 5000 columns by 5000 rows equals kMaxRasterCells exactly. One more row gives 25,005,000 cells,
  // which Generate refuses, reporting the message and leaving the raster empty.
  dims.rowsBelow = 5000;  // 25,000,000 cells: the limit itself
  EXPECT_EQ(dims.CellCount(), kMaxRasterCells);
  dims.rowsBelow = 5001;
  RasterGrid raster;
  RecordingSink sink;
  EXPECT_FALSE(raster.Generate(dims, 5000, 5001, 1, sink.Sink()));
  EXPECT_EQ(sink.Last(), "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n");
  EXPECT_TRUE(raster.Empty());
}

TEST(RasterGrid, ElementCountsOutsideTheRasterAreRefused) {
  const RasterDimensions dims = RasterDimensionsOf(Frame(-100, 150, 40, -60), 10);
  RasterGrid raster;
  RecordingSink sink;
  // 26 is one column more than the raster has, and 0 is none; both counts are refused. Only the
  // last message is checked.
  EXPECT_FALSE(raster.Generate(dims, 26, 10, 2, sink.Sink()));
  EXPECT_FALSE(raster.Generate(dims, 0, 10, 2, sink.Sink()));
  EXPECT_EQ(sink.Last(), "Fail to generate cell - KOVRA_Cell_s0_p\n");
}

TEST(RasterGrid, RasterWithoutRowsAboveTheOrigin) {
  // Loading condition 1 with square crosscuts: the frame's top edge lies on y = 0.
  const RasterDimensions dims = RasterDimensionsOf(Frame(-30, 50, 0, -100), 1);
  const RasterGrid raster = Generated(dims, 1);
  EXPECT_EQ(raster.Rows(), 100);
  EXPECT_EQ(raster.YToRow(0), 1);
  EXPECT_EQ(raster.Y1(1), 0.0);
}

TEST(MaterialLetters, LettersOfMaterialNumbers) {
  // Numbers 1 to 26 map to 'A' to 'Z' and 27 to 52 map to 'a' to 'z'; 0 and anything above 52 give
  // '0'.
  EXPECT_EQ(MaterialLetter(1), 'A');
  EXPECT_EQ(MaterialLetter(26), 'Z');
  EXPECT_EQ(MaterialLetter(27), 'a');
  EXPECT_EQ(MaterialLetter(52), 'z');
  EXPECT_EQ(MaterialLetter(0), '0');
  EXPECT_EQ(MaterialLetter(53), '0');
  // Element 0 is skipped. The remaining four are coal 'A' followed by the letters of the three
  // materials ending at the given number: 8, 9, 10 give "HIJ", and 28, 29, 30 give "bcd".
  const std::array<char, 5> ten = GobCodeLetters(10);
  EXPECT_EQ(std::string(ten.begin() + 1, ten.end()), "AHIJ");
  const std::array<char, 5> thirty = GobCodeLetters(30);
  EXPECT_EQ(std::string(thirty.begin() + 1, thirty.end()), "Abcd");
}

}  // namespace
}  // namespace nemba
