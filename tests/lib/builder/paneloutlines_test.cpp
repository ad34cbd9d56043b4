// The drawing walk: outline order per loading condition, polygon lists, and the ".DXF" read back.
#include "lib/builder/paneloutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "lib/builder/gridsize.h"
#include "tests/lib/builder/layoutcase_support.h"

namespace nemba {
namespace {

namespace fs = std::filesystem;
using testing::ExpectPoints;
using testing::ParseLine;
using testing::RecordingSink;
using testing::WithColumn;

// Holds one polyline as the reader script prints it: its layer, whether it is closed, and its
// vertices in order.
struct DxfPolyline {
  std::string layer;
  bool closed = false;
  std::vector<Point> points;
};

struct DxfContent {
  // Stays at -1 when no "audit" line was read, for example when the script could not run, so a
  // check for 0 errors then fails.
  int auditErrors = -1;
  std::vector<std::string> lineTypes, styles;
  std::vector<std::tuple<std::string, int, std::string>> layers;  // name, colour, line type
  std::vector<DxfPolyline> polylines;
};

// Returns true only when python3 exits with 0 after importing ezdxf. Tests call it after their
// geometry checks, so those checks still run when the drawing cannot be read back.
bool ReaderAvailable() {
  return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

// Reads the file back with ezdxf, outside this code.
DxfContent ReadDxf(const fs::path& path) {
  DxfContent content;
  // The path is wrapped in single quotes for the shell. Merging stderr into the pipe means Python
  // error text reaches the parser below, where it is reported as a failure.
  const std::string command = "/usr/bin/python3 " + std::string(KOVRA_TEST_DATA) +
                              "/builder/dxf_summary.py '" + path.string() + "' 2>&1";
  // The pclose deleter closes the pipe on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return content;
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  std::stringstream lines(text);
  std::string line;
  // Each line begins with a kind word followed by its fields. For example, "poly Pillar 1 4"
  // followed by four x y pairs gives a closed polyline with four points.
  while (std::getline(lines, line)) {
    std::stringstream ss(line);
    std::string kind;
    ss >> kind;
    if (kind == "audit") {
      ss >> content.auditErrors;
    } else if (kind == "linetype") {
      std::string name;
      ss >> name;
      content.lineTypes.push_back(name);
    } else if (kind == "layer") {
      std::string name, lineType;
      int colour = 0;
      ss >> name >> colour >> lineType;
      content.layers.emplace_back(name, colour, lineType);
    } else if (kind == "style") {
      std::string name;
      ss >> name;
      content.styles.push_back(name);
    } else if (kind == "poly") {
      DxfPolyline pl;
      int closed = 0, n = 0;
      ss >> pl.layer >> closed >> n;
      pl.closed = closed == 1;
      for (int i = 0; i < n; ++i) {
        Point p;
        ss >> p.x >> p.y;
        pl.points.push_back(p);
      }
      content.polylines.push_back(pl);
    } else {
      // Any other line, including a Python traceback, fails the test and quotes the line.
      ADD_FAILURE() << "reader: " << line;
    }
  }
  return content;
}

// Uses a per-process temp folder, like the case build fixture. Each test's drawing is written
// there as "<name>.DXF".
class DrawingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kovra_builder_dxf_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Path(const std::string& name) const { return folder_ / (name + ".DXF"); }

  // Grid step, layout and drawing of a case line; the layout is kept for checks.
  bool Build(const std::string& line, const std::string& name,
             const DrawingFactory& factory = DefaultDrawingFactory()) {
    // Runs the steps in case order. A failed grid step returns false before any layout is built,
    // so layout_ stays empty.
    in_ = ParseLine(line);
    if (!CalcGridSize(in_, grid_, sink_.Sink())) return false;
    // The layout is kept in the fixture so tests can compare the collected polygons with the
    // layout's own pillars and barriers.
    layout_ = std::make_unique<PanelLayout>(in_, grid_, sink_.Sink());
    // Writes the drawing and fills outlines_. The factory parameter lets a test supply a drawing
    // that cannot be created.
    return GenerateCoordsAndDxf(in_, *layout_, outlines_, Path(name), factory, sink_.Sink());
  }

  fs::path folder_;
  CaseInputs in_;
  GridSizeData grid_;
  std::unique_ptr<PanelLayout> layout_;
  PanelOutlines outlines_;
  RecordingSink sink_;
};

// The small square panel of four entries at 60 ft under development load.
const char* const kSmallSquare =
    "0,0,6,500,20,100,90,4,60,60,60,0,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
    "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0";

TEST_F(DrawingFixture, DevelopmentSquareDrawsPillarsThenEdgeBarriers) {
  ASSERT_TRUE(Build(kSmallSquare, "square")) << sink_.Last();
  // Five polygons are expected: one panel pillar for each of the three gaps between the four
  // entries, then the left and right edge barriers.
  ASSERT_EQ(outlines_.PillarPolygonCount, 5);
  // Pillar 0 starts half an entry width (10) from the first entry's centre line and runs 40 across
  // and 80 down. The third pillar sits 120 further right.
  ExpectPoints(outlines_.PillarPolygons[0], {{10, -10}, {10, -90}, {50, -90}, {50, -10}});
  ExpectPoints(outlines_.PillarPolygons[2], {{130, -10}, {130, -90}, {170, -90}, {170, -10}});
  // The barrier width comes from the grid step. The barriers lie just outside the outer entries,
  // ending at x = -10 and starting at x = 190.
  const double e = grid_.EdgePillarExtent;
  ExpectPoints(outlines_.PillarPolygons[3], {{-10 - e, 0}, {-10 - e, -100}, {-10, -100}, {-10, 0}});
  ExpectPoints(outlines_.PillarPolygons[4], {{190, 0}, {190, -100}, {190 + e, -100}, {190 + e, 0}});
  EXPECT_EQ(outlines_.GobPolygonCount, 0);
  // Development load draws no gob, so every gob flag stays 0.
  EXPECT_EQ(outlines_.GobPresent, (std::array<int, 5>{}));
  if (!ReaderAvailable()) GTEST_SKIP() << "no DXF reader (python3-ezdxf)";
  const DxfContent dxf = ReadDxf(Path("square"));
  EXPECT_EQ(dxf.auditErrors, 0);
  EXPECT_NE(std::find(dxf.lineTypes.begin(), dxf.lineTypes.end(), "Continuous"), dxf.lineTypes.end());
  EXPECT_NE(std::find(dxf.styles.begin(), dxf.styles.end(), "Style1"), dxf.styles.end());
  EXPECT_NE(std::find(dxf.layers.begin(), dxf.layers.end(),
                      std::make_tuple(std::string("Pillar"), 250, std::string("Continuous"))),
            dxf.layers.end());
  EXPECT_NE(std::find(dxf.layers.begin(), dxf.layers.end(),
                      std::make_tuple(std::string("Gob"), 211, std::string("Continuous"))),
            dxf.layers.end());
  // The drawing holds the polylines in the same order as PillarPolygons, so they can be compared
  // index by index.
  ASSERT_EQ(dxf.polylines.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dxf.polylines[i].layer, "Pillar");
    EXPECT_TRUE(dxf.polylines[i].closed);
    ExpectPoints(dxf.polylines[i].points, outlines_.PillarPolygons[i], 1e-6);
  }
}

// Describes one loading condition: the gob flags it must produce and a lower bound on the number
// of pillar polygons.
struct ConditionCase {
  const char* name;
  std::string line;
  std::array<int, 5> gobPresent;
  int minPillars;
};

class DrawingPerCondition : public DrawingFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(DrawingPerCondition, PolygonListsMatchTheDrawing) {
  const ConditionCase& c = GetParam();
  ASSERT_TRUE(Build(c.line, c.name)) << sink_.Last();
  EXPECT_EQ(outlines_.GobPresent, c.gobPresent);
  EXPECT_GE(outlines_.PillarPolygonCount, c.minPillars);
  EXPECT_EQ(outlines_.PillarPolygonCount, static_cast<int>(outlines_.PillarPolygons.size()));
  for (const auto& polygon : outlines_.PillarPolygons) EXPECT_GE(polygon.size(), 3u);
  // Every full panel pillar keeps its area; cut ones are smaller.
  const double full = in_.WP[1] * in_.PillarRibLength;
  // Panel pillar columns run from 1 to NE-1, and each column has rows 1 to ColumnRows[k].
  for (int k = 1; k < in_.NE; ++k) {
    for (int r = 1; r <= layout_->ColumnRows[k]; ++r) {
      EXPECT_LE(testing::PolygonArea(layout_->Pillar(r, k).Points()), full + 1e-6);
    }
  }
  if (!ReaderAvailable()) GTEST_SKIP() << "no DXF reader (python3-ezdxf)";
  const DxfContent dxf = ReadDxf(Path(c.name));
  EXPECT_EQ(dxf.auditErrors, 0);
  std::vector<DxfPolyline> pillars, gobs;
  for (const DxfPolyline& pl : dxf.polylines) {
    EXPECT_TRUE(pl.closed);
    (pl.layer == "Gob" ? gobs : pillars).push_back(pl);
  }
  ASSERT_EQ(static_cast<int>(pillars.size()), outlines_.PillarPolygonCount);
  for (std::size_t i = 0; i < pillars.size(); ++i)
    ExpectPoints(pillars[i].points, outlines_.PillarPolygons[i], 1e-6);
  ASSERT_EQ(static_cast<int>(gobs.size()), outlines_.GobPolygonCount);
  std::size_t g = 0;
  // Gob polylines are drawn only for the flagged indices, in order 2 to 4, so g counts the drawn
  // gobs while k walks the flags.
  for (int k = 2; k <= 4; ++k) {
    if (outlines_.GobPresent[k] == 1) ExpectPoints(gobs.at(g++).points, outlines_.GobPolygons[k], 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, DrawingPerCondition,
    ::testing::Values(ConditionCase{"Development", kSmallSquare, {0, 0, 0, 0, 0}, 5},
                      ConditionCase{"ActiveAngled", testing::kLineL2, {0, 0, 1, 0, 0}, 40},
                      ConditionCase{"ActiveWithRowsAB",
                                    WithColumn(WithColumn(testing::kLineL2, 45, "1"), 46, "1"),
                                    {0, 0, 1, 0, 0},
                                    40},
                      ConditionCase{"OneSideGobRowC", testing::kLineL3, {0, 0, 1, 1, 0}, 40},
                      ConditionCase{"TwoSideGobsRowsCD", testing::kLineL4, {0, 0, 1, 1, 1}, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingFixture, ActiveGobWithRowA) {
  // Loading condition 2, four entries at 60 ft, gob 550 ft with row A: the
  // pillars by column, the top barrier, both edge barriers, row A, then the gob.
  std::string line = WithColumn(kSmallSquare, 18, "2");
  line = WithColumn(WithColumn(line, 19, "550"), 45, "1");
  ASSERT_TRUE(Build(line, "rowA")) << sink_.Last();
  int panelPillars = 0;
  for (int k = 1; k <= 3; ++k) panelPillars += layout_->ColumnRows[k];
  // After the panel pillars come the top barrier and the two edge barriers (3), then six row A
  // outlines.
  ASSERT_EQ(outlines_.PillarPolygonCount, panelPillars + 3 + 6);
  // A tolerance of 0.0 requires the collected polygon to be an exact copy of the layout's outline.
  ExpectPoints(outlines_.PillarPolygons[panelPillars], layout_->TopBarrierOutline.Points(), 0.0);
  // The last row A outline spans x 10 to 50, the same width as the first panel pillar, and y 510
  // to 550, just below the gob extent.
  ExpectPoints(outlines_.PillarPolygons.back(), {{10, 550}, {10, 510}, {50, 510}, {50, 550}});
  EXPECT_EQ(outlines_.GobPresent[2], 1);
  // The gob spans x 60 to 180, which lies between the first and last panel pillar columns, and
  // runs from y 0 up to 540.
  ExpectPoints(outlines_.GobPolygons[2], {{60, 540}, {60, 0}, {180, 0}, {180, 540}});
}

TEST_F(DrawingFixture, OneSideGobOrder) {
  // Pillars, active gob, first-side pieces, top barrier, then the second
  // side's edge barrier before the first side's, row C, first side gob.
  ASSERT_TRUE(Build(testing::kLineL3, "order")) << sink_.Last();
  // index walks PillarPolygons in drawing order. It first skips all the panel pillars.
  int index = 0;
  for (int k = 1; k < in_.NE; ++k) index += layout_->ColumnRows[k];
  // The pieces of side barrier 3 follow directly after the panel pillars.
  const SideBarrier& sb = layout_->SideBarriers[3];
  ASSERT_GT(sb.record.pieceCount, 0);
  ExpectPoints(outlines_.PillarPolygons[index], sb.pieces[0].Points(), 0.0);
  index += sb.record.pieceCount;
  ASSERT_EQ(layout_->TopBarrierFlag, 1);
  ExpectPoints(outlines_.PillarPolygons[index++], layout_->TopBarrierOutline.Points(), 0.0);
  ASSERT_EQ(layout_->EdgeBarrierFlag[4], 1);
  // Edge barrier 4 is collected before edge barrier 3. Barrier 3 appears only when its flag is
  // set.
  ExpectPoints(outlines_.PillarPolygons[index++], layout_->EdgeBarrierOutline[4].Points(), 0.0);
  if (layout_->EdgeBarrierFlag[3] == 1) {
    ExpectPoints(outlines_.PillarPolygons[index++], layout_->EdgeBarrierOutline[3].Points(), 0.0);
  }
  ASSERT_FALSE(layout_->BleederRowC.empty());
  ExpectPoints(outlines_.PillarPolygons[index], layout_->BleederRowC[0].Points(), 0.0);
  // Row C comes last, so the total count is its start index plus its length.
  EXPECT_EQ(outlines_.PillarPolygonCount, index + static_cast<int>(layout_->BleederRowC.size()));
}

TEST_F(DrawingFixture, MetricDrawingInMetresPolygonsInFeet) {
  // Column 38 set to 1 switches the drawing to metres.
  const std::string metric = WithColumn(kSmallSquare, 38, "1");
  // The same panel in metres (lengths divided by 3.28083989501312 would not be
  // exact, so check the drawing against the feet polygons instead).
  ASSERT_TRUE(Build(metric, "metric")) << sink_.Last();
  ASSERT_FALSE(outlines_.PillarPolygons.empty());
  if (!ReaderAvailable()) GTEST_SKIP() << "no DXF reader (python3-ezdxf)";
  const DxfContent dxf = ReadDxf(Path("metric"));
  ASSERT_EQ(static_cast<int>(dxf.polylines.size()), outlines_.PillarPolygonCount);
  for (std::size_t i = 0; i < dxf.polylines.size(); ++i) {
    std::vector<Point> metres = outlines_.PillarPolygons[i];
    // Converts each collected point with the same feet-per-metre factor the drawing is expected to
    // use. A tolerance of 1e-6 absorbs the rounding.
    for (Point& p : metres) p = Point{p.x / 3.28083989501312, p.y / 3.28083989501312};
    ExpectPoints(dxf.polylines[i].points, metres, 1e-6);
  }
  // The collected polygons stay in feet: the first pillar still starts at half the entry width.
  EXPECT_NEAR(outlines_.PillarPolygons[0][0].x, in_.WE / 2, 1e-9);  // feet
}

TEST_F(DrawingFixture, DrawingThatCannotBeCreatedFailsTheCase) {
  // With a null drawing, nothing is drawn, no file is written, and no polygons are collected.
  EXPECT_FALSE(Build(kSmallSquare, "nodrawing", [] { return std::unique_ptr<CDrawing>(); }));
  EXPECT_EQ(sink_.Last(), "Fatal error on creating CDrawing - KOVRA_DXF_1a0\n");
  EXPECT_FALSE(fs::exists(Path("nodrawing")));
  EXPECT_EQ(outlines_.PillarPolygonCount, 0);
}

TEST_F(DrawingFixture, UnwritableDrawingFailsTheSave) {
  in_ = ParseLine(kSmallSquare);
  ASSERT_TRUE(CalcGridSize(in_, grid_, sink_.Sink()));
  PanelLayout layout(in_, grid_, sink_.Sink());
  // The "missing" subfolder is never created, so saving to it fails after the walk.
  EXPECT_FALSE(GenerateCoordsAndDxf(in_, layout, outlines_, folder_ / "missing" / "x.DXF",
                                    DefaultDrawingFactory(), sink_.Sink()));
  EXPECT_EQ(sink_.Last(), "Fail to save Dxf file - KOVRA_DXF_1s1\n");
  // The polygons were already collected by the walk, so the count is 5 even though the save
  // failed.
  EXPECT_EQ(outlines_.PillarPolygonCount, 5);  // collected before the save
}

TEST_F(DrawingFixture, FailedLayoutDrawsNothing) {
  // Column 7 set to 85 makes the layout refuse the upper pillars. Build then fails before any
  // drawing exists.
  std::string line = WithColumn(kSmallSquare, 7, "85");  // steep angle: upper pillars refused
  EXPECT_FALSE(Build(line, "steep"));
  // Unlike the drawing messages, this expected text ends without a newline.
  EXPECT_EQ(sink_.Last(), "Could not Generate the Cordinates - KOVRA_N_PCs_1a");
  EXPECT_FALSE(fs::exists(Path("steep")));
}

// Calls the walk directly on a drawing set up with the same two layers, bypassing file creation
// and saving.
TEST(DrawingWalk, MissingEdgeBarrierAndEmptyOutlines) {
  CaseInputs in = ParseLine(kSmallSquare);
  GridSizeData grid;
  RecordingSink sink;
  ASSERT_TRUE(CalcGridSize(in, grid, sink.Sink()));
  PanelLayout layout(in, grid, sink.Sink());
  ASSERT_TRUE(layout.GeneratePillars());
  CDrawing drawing;
  drawing.AddLayer("Pillar", 250, "Continuous");
  drawing.AddLayer("Gob", 211, "Continuous");
  PanelOutlines out;
  // An outline left empty by a failed cut is neither drawn nor collected.
  layout.PillarColumns[2][0].Clear();
  ASSERT_TRUE(WalkOutlines(in, layout, drawing, out, sink.Sink()));
  EXPECT_EQ(out.PillarPolygonCount, 4);
  EXPECT_EQ(drawing.Polylines().size(), 4u);
  // The same drawing and outlines are reused. Clearing edge barrier 4's flag makes the walk fail
  // with a drawing error.
  layout.EdgeBarrierFlag[4] = 0;
  EXPECT_FALSE(WalkOutlines(in, layout, drawing, out, sink.Sink()));
  EXPECT_EQ(sink.Last(), "Fatal error on DXF Drawing - KOVRA_DXF_L1S1\n");
}

}  // namespace
}  // namespace nemba
