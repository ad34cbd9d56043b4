// Scan-line fill: hand-worked shapes, the half-area rule of boundary cells, gob over coal, crossing order.
#include "lib/builder/scanlinefill.h"

#include <gtest/gtest.h>

#include "tests/lib/builder/rastertext_support.h"

namespace nemba {
namespace {

using testing::CountCode;
using testing::RasterRows;

constexpr std::array<char, 5> kLetters = GobCodeLetters(10);  // coal 'A', gobs 'H', 'I', 'J'

// A raster of 1-ft cells from x = -cl to right and y = rt down to -below.
RasterGrid UnitRaster(int cl = 10, int right = 100, int rt = 10, int below = 100) {
  RasterDimensions dims;
  dims.g = 1.0;
  dims.columnsLeft = cl;
  dims.columnsRight = right;
  dims.rowsAbove = rt;
  dims.rowsBelow = below;
  RasterGrid raster;
  testing::RecordingSink sink;
  EXPECT_TRUE(raster.Generate(dims, dims.Columns(), dims.Rows(), 2, sink.Sink()));
  return raster;
}

std::vector<Point> Rect(double x0, double x1, double y0, double y1) {
  // Vertex order of the layout's pillars: top left, bottom left, bottom right, top right.
  return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

struct Shape {
  const char* name;
  std::vector<std::vector<Point>> outlines;  // filled one after the other with 'A'
  int cells;
};

class HandWorkedShape : public ::testing::TestWithParam<Shape> {};

TEST_P(HandWorkedShape, CellCount) {
  RasterGrid raster = UnitRaster();
  for (const std::vector<Point>& outline : GetParam().outlines) ScanlineFill(raster, outline, 'A', kLetters);
  EXPECT_EQ(CountCode(raster, 'A'), GetParam().cells);
}

// Counts worked by hand with 1-ft cells: a span's inner cells are filled; an end cell when its
// centre lies inside the span; a cell whose centre lies on an edge, or that holds a whole span,
// only when the outline covers more than half of it. A scan line along a horizontal edge counts
// the edge's two ends, so an edge through the centres of a row fills that row's inner cells.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HandWorkedShape,
    ::testing::Values(
        Shape{"PillarOnGridLines", {Rect(10, 50, -90, -10)}, 40 * 80},
        Shape{"PillarHalfACellRight", {Rect(10.5, 50.5, -90, -10)}, 39 * 80},  // edge columns half covered
        Shape{"PillarHalfACellDown", {Rect(10, 50, -90.5, -10.5)}, 40 * 81},   // scan lines on both edges
        Shape{"PillarHalfACellBoth", {Rect(10.5, 50.5, -90.5, -10.5)}, 39 * 81},
        Shape{"EdgeThroughCentresExactlyHalf", {Rect(0.5, 3, -3, 0)}, 6},
        Shape{"EdgeJustBeyondCentres", {Rect(0.4999, 3, -3, 0)}, 9},
        Shape{"ThinSpanAboveHalf", {Rect(0.2, 0.8, -2, 0)}, 2},
        Shape{"ThinSpanBelowHalf", {Rect(0.3, 0.7, -2, 0)}, 0},
        Shape{"TwoThinSpansAccumulate", {Rect(0.1, 0.4, -2, 0), Rect(0.55, 0.85, -2, 0)}, 2},
        Shape{"TriangleAtHalfArea", {{{0, 0}, {3, 0}, {0, -3}}}, 3},
        // Rows of 2, 4, 6, 8, 10, 8, 6, 4, 2 cells; the middle scan line passes through two vertices.
        Shape{"DiamondWithVerticesOnAScanLine", {{{5, 0}, {0, -4.5}, {5, -9}, {10, -4.5}}}, 50},
        // The apex row's scan line only touches the apex: two equal crossings fill nothing.
        Shape{"ApexTouchingAScanLine", {{{5, -0.5}, {3, -2}, {7, -2}}}, 2},
        Shape{"DegenerateOutline", {{{0, 0}, {5, -5}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanlineFill, TriangleCellsAndTheirClippedAreas) {
  RasterGrid raster = UnitRaster(2, 5, 1, 5);
  ScanlineFill(raster, {{0, 0}, {3, 0}, {0, -3}}, 'A', kLetters);
  EXPECT_EQ(RasterRows(raster, 1, 6, 1, 7), testing::GoldenBlock("scanlinefill.txt", "triangle"));
  // The diagonal cells hold exactly half a cell of coal: not enough to take the code.
  for (const auto& [r, c] : {std::pair{2, 5}, std::pair{3, 4}, std::pair{4, 3}}) {
    const KOVRA_Cell cell = raster.Cell(r, c);
    EXPECT_NEAR(cell.coalArea, 0.5, 1e-12) << r << "," << c;
    EXPECT_EQ(cell.takenArea, 0.0);
    EXPECT_EQ(cell.code, '1');
  }
}

TEST(ScanlineFill, GobLetterOverCoalOnlyBeyondHalfACell) {
  RasterGrid raster = UnitRaster(4, 4, 0, 2);
  // Coal reaching 0.6 into column [0, 1]; its centre lies inside the span.
  ScanlineFill(raster, Rect(-3, 0.6, -2, 0), 'A', kLetters);
  // A gob covering the other 0.4 leaves the cell coal; one covering 0.6 takes it.
  ScanlineFill(raster, Rect(0.6, 1.0, -1, 0), 'H', kLetters);
  ScanlineFill(raster, Rect(0.4, 1.0, -2, -1), 'I', kLetters);
  EXPECT_EQ(RasterRows(raster, 1, 2, 1, 8), testing::GoldenBlock("scanlinefill.txt", "gob-over-coal"));
  EXPECT_NEAR(raster.Cell(1, 5).gobArea, 0.4, 1e-12);
  EXPECT_NEAR(raster.Cell(2, 5).takenArea, 0.6, 1e-12);
}

TEST(ScanlineFill, OutlineBeyondTheWrittenGridStopsAtItsLastColumn) {
  RasterDimensions dims;
  dims.g = 1;
  dims.columnsLeft = 0;
  dims.columnsRight = 17;
  dims.rowsAbove = 0;
  dims.rowsBelow = 3;
  RasterGrid raster;
  testing::RecordingSink sink;
  ASSERT_TRUE(raster.Generate(dims, 10, 3, 1, sink.Sink()));
  ScanlineFill(raster, Rect(2, 16, -2, 0), 'A', kLetters);
  EXPECT_EQ(RasterRows(raster, 1, 3, 1, 17),
            (std::vector<std::string>{"11AAAAAAAA1111111", "11AAAAAAAA1111111", "11111111111111111"}));
}

TEST(SortCrossings, SortsByXAndCarriesTheColumns) {
  std::vector<int> columns{3, 1, 2, 9};
  std::vector<std::int64_t> micro{30, 10, 20, 25};
  std::vector<double> x{3.0, 1.0, 2.0, 2.0};
  SortCrossings(columns, micro, x);
  EXPECT_EQ(x, (std::vector<double>{1.0, 2.0, 2.0, 3.0}));
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 9, 3}));  // equal x keep their order
  EXPECT_EQ(micro, (std::vector<std::int64_t>{10, 20, 25, 30}));
}

}  // namespace
}  // namespace nemba
