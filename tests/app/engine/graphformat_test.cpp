// Tests of the graph titles, their reset rules, the options dialog's edit rules and the export cells.
#include "app/engine/graphformat.h"

#include <gtest/gtest.h>

#include "app/engine/graphsheet.h"

namespace kovra {
namespace {

// The defaults carry only a graph title; each reset below is recognised by this title replacing
// the user's.
GraphDefaultsRecord Defaults() {
  GraphDefaultsRecord defaults;
  defaults.GraphTitle = "KOVRA-NEMBA - Nembaform";
  return defaults;
}

// Settings the user has changed everywhere.
GraphSettings Edited() {
  // Every field differs from what a reset writes (grid 0, style 3, legend 1, symbol size 5), so
  // each expectation below shows whether a reset happened.
  GraphSettings graph;
  graph.GridStyle = 3;
  graph.GraphStyle = 2;
  graph.CurveLegend = 0;
  graph.SymbolSize = 12;
  graph.GraphTitle = "My panel";
  graph.XAxisTitle.fill("my x");
  graph.YAxisTitle.fill("my y");
  return graph;
}

// SetGraphAxisTitles rewrites the titles in the given unit (1 metres, 0 feet). It also resets the
// graph title, grid, style, legend and symbol size, and records the units in GraphUnits.
TEST(GraphFormatTest, AxisTitlesCarryTheLengthUnitAndTheAngleDegrees) {
  GraphSettings graph = Edited();
  SetGraphAxisTitles(graph, Defaults(), 1);
  EXPECT_EQ(graph.XAxisTitle[0], "Entry Height (m)");
  EXPECT_EQ(graph.XAxisTitle[2], "Crosscut Angle (deg)");
  EXPECT_EQ(graph.XAxisTitle[5], "Width of Second Barrier (m)");
  EXPECT_EQ(graph.YAxisTitle[1], "Barrier Stability Factor");
  EXPECT_EQ(graph.GraphTitle, "KOVRA-NEMBA - Nembaform");
  EXPECT_EQ(graph.GridStyle, 0);
  EXPECT_EQ(graph.GraphStyle, 3);
  EXPECT_EQ(graph.CurveLegend, 1);
  EXPECT_EQ(graph.SymbolSize, 5);
  EXPECT_EQ(graph.GraphUnits, 1);
  SetGraphAxisTitles(graph, Defaults(), 0);
  EXPECT_EQ(graph.XAxisTitle[1], "Depth of Cover (ft)");
}

// PrepareGraphSettings keeps the user's settings only while GraphUnits matches the requested units
// and the kind's x title is not empty; either failure resets everything.
TEST(GraphFormatTest, AGraphInOtherUnitsOrWithoutItsTitleResetsEverySetting) {
  GraphSettings graph = Edited();
  graph.GraphUnits = 0;
  PrepareGraphSettings(graph, Defaults(), GraphKind::kDepthCover, 0);
  EXPECT_EQ(graph.GraphTitle, "My panel") << "same units, title present: kept";
  // The units change from 0 to 1, so the depth title comes back in metres and the edited grid
  // style is lost.
  PrepareGraphSettings(graph, Defaults(), GraphKind::kDepthCover, 1);
  EXPECT_EQ(graph.XAxisTitle[1], "Depth of Cover (m)");
  EXPECT_EQ(graph.GridStyle, 0);

  graph = Edited();
  // The units still match, but the first-barrier title (index 4) is now empty, so the reset also
  // restores symbol size 5.
  graph.XAxisTitle[4].clear();
  PrepareGraphSettings(graph, Defaults(), GraphKind::kFirstBarrierWidth, 0);
  EXPECT_EQ(graph.XAxisTitle[4], "Width of First Barrier (ft)");
  EXPECT_EQ(graph.SymbolSize, 5);
}

// With GraphSetParams 1 (last used), SetGraphParms changes nothing. With 0 it restores the titles,
// style, legend and symbol size, but keeps the edited grid style 3 and GraphUnits 1.
TEST(GraphFormatTest, DefaultFormatParametersLeaveGridAndUnitsAlone) {
  GraphSettings graph = Edited();
  graph.GraphUnits = 1;
  graph.GraphSetParams = 1;
  SetGraphParms(graph, Defaults(), 1);
  EXPECT_EQ(graph.GraphTitle, "My panel") << "last used: nothing changes";
  graph.GraphSetParams = 0;
  SetGraphParms(graph, Defaults(), 1);
  EXPECT_EQ(graph.GraphTitle, "KOVRA-NEMBA - Nembaform");
  EXPECT_EQ(graph.XAxisTitle[3], "Crosscut Spacing (m)");
  EXPECT_EQ(graph.YAxisTitle[0], "Stability Factor");
  EXPECT_EQ(graph.GraphStyle, 3);
  EXPECT_EQ(graph.CurveLegend, 1);
  EXPECT_EQ(graph.SymbolSize, 5);
  EXPECT_EQ(graph.GridStyle, 3);
  EXPECT_EQ(graph.GraphUnits, 1);
}

// One mode and kind of the options dialog with the controls it should open. Option 0 is the
// defaults mode and 1 the last-used mode. xOpen and yOpen are the index of the one editable title
// on each axis.
struct EnableCase {
  const char* name;
  int option;
  int kind;
  bool others;  // title, grid, style, legend, symbol size
  int xOpen;    // the one open x title, -1 none
  int yOpen;
};

class GraphOptionsEnablesTest : public ::testing::TestWithParam<EnableCase> {};

// Every x and y title index is checked, so any title opened besides the expected one fails.
TEST_P(GraphOptionsEnablesTest, OpensWhatTheModeAndKindAllow) {
  const EnableCase& c = GetParam();
  const GraphOptionsEnables e = GraphOptionsEnablesFor(c.option, c.kind);
  EXPECT_EQ(e.graphTitle, c.others);
  EXPECT_EQ(e.gridStyle, c.others);
  EXPECT_EQ(e.graphStyle, c.others);
  EXPECT_EQ(e.legend, c.others);
  EXPECT_EQ(e.symbolSize, c.others);
  for (int k = 0; k <= XAxisTitleMax; ++k) EXPECT_EQ(e.xAxisTitle[k], k == c.xOpen) << "x title " << k;
  for (int j = 0; j <= YAxisTitleMax; ++j) EXPECT_EQ(e.yAxisTitle[j], j == c.yOpen) << "y title " << j;
}

// In the defaults mode only the y title opens: 0 for panel kinds, 1 for barrier kinds 4 to 6. The
// last-used mode also opens the general controls and the x title of the kind itself.
INSTANTIATE_TEST_SUITE_P(Modes, GraphOptionsEnablesTest,
                         ::testing::Values(EnableCase{"DefaultsPanelGraph", 0, 1, false, -1, 0},
                                           EnableCase{"DefaultsBarrierGraph", 0, 5, false, -1, 1},
                                           EnableCase{"LastUsedPanelGraph", 1, 2, true, 2, 0},
                                           EnableCase{"LastUsedFirstBarrier", 1, 4, true, 4, 1},
                                           EnableCase{"LastUsedBarrierDepth", 1, 6, true, 6, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Style 0 hides the symbol size; styles 1 and 2 show it.
TEST(GraphOptionsTest, SymbolSizeOnlyWhereSymbolsAreDrawn) {
  EXPECT_FALSE(SymbolSizeVisible(0));
  EXPECT_TRUE(SymbolSizeVisible(1));
  EXPECT_TRUE(SymbolSizeVisible(2));
}

// A four-curve table with rows at x 300 and 400; curves 3 and 4 have no point at 400.
TEST(GraphSheetTest, EachCurveTakesTwoColumnsUnderItsHeader) {
  GraphData data;
  data.Columns = 4;
  data.Rows = {{300, 1.5f, 1.2f, 1.4f, 1.1f}, {400, 1.3f, 1.0f, kMissingPoint, kMissingPoint}};
  const auto curves = MakeGraphCurves(data, {1, 2, 3, 4});
  ASSERT_EQ(curves.size(), 4u);
  EXPECT_EQ(curves[2].points.size(), 1u) << "a missing point is left out";
  const auto cells = GraphSheetCells(curves);
  auto at = [&](int row, int column) -> const std::variant<double, std::string>* {
    for (const GraphSheetCell& cell : cells)
      if (cell.row == row && cell.column == column) return &cell.value;
    return nullptr;
  };
  // The header row is 0. Curve s fills columns 2s (its x, headed "X-coord") and 2s+1 (its y,
  // headed by its name in CurveNames[s+1]).
  for (int s = 0; s < 4; ++s) {
    ASSERT_TRUE(at(0, 2 * s));
    EXPECT_EQ(std::get<std::string>(*at(0, 2 * s)), "X-coord");
    EXPECT_EQ(std::get<std::string>(*at(0, 2 * s + 1)), CurveNames[s + 1]);
  }
  // Data starts at row 1. Cell (1,7) is curve 4's y at x 300, which is 1.1. Curve 4 has no second
  // point, so cell (2,6) is absent rather than empty.
  EXPECT_DOUBLE_EQ(std::get<double>(*at(1, 0)), 300);
  EXPECT_EQ(std::get<double>(*at(2, 1)), 1.3);
  EXPECT_EQ(std::get<double>(*at(1, 7)), 1.1);
  EXPECT_EQ(at(2, 6), nullptr);
  EXPECT_EQ(ExportedCurvesText(4, "/docs/panel 7.xlsx"), "Exported 4 Curves to the file: /docs/panel 7.xlsx");
}

// The export writes the number a graph point stands for (the shortest decimal
// of its single value), not the single's binary value widened to double.
TEST(GraphSheetTest, ExportsEachPointAsTheDecimalItShows) {
  // A single curve whose x and y are both the listed value, so every cell of each row must hold
  // that decimal.
  GraphData data;
  data.Columns = 1;
  const std::vector<std::pair<float, double>> shown{
      {3.51f, 3.51},           {0.1f, 0.1},     {1.67f, 1.67}, {123.456f, 123.456},   {1e-7f, 1e-7},
      {16777216.0f, 16777216}, {-2.14f, -2.14}, {0.0f, 0.0},   {1.0f / 3, 0.33333334}};
  for (const auto& [value, decimal] : shown) data.Rows.push_back({value, value});
  const auto cells = GraphSheetCells(MakeGraphCurves(data, {1}));
  for (std::size_t p = 0; p < shown.size(); ++p) {
    const double decimal = shown[p].second;
    for (const GraphSheetCell& cell : cells) {
      if (cell.row == static_cast<int>(p) + 1) {
        EXPECT_EQ(std::get<double>(cell.value), decimal) << "point " << p << " column " << cell.column;
      }
    }
  }
  // A plain cast of 3.51f gives a different double, so the exact comparisons above fail unless the
  // export rounds through the decimal.
  EXPECT_NE(static_cast<double>(3.51f), 3.51);  // what widening would have written
}

}  // namespace
}  // namespace kovra
