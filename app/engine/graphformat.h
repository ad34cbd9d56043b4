// The look of a graph: titles with their units, defaults, and which options the options dialog lets the
// user edit.
#pragma once

#include <array>

#include "app/engine/graphdata.h"
#include "app/shell/settings.h"

namespace kovra {

// Y-axis title of a kind: 0 the panel's stability factor, 1 the barrier's.
inline int YAxisTitleIndex(int kind) {
  return IsBarrierGraph(kind) ? 1 : 0;
}

// Grid style bits: 1 horizontal lines (the y axis's major grid), 2 vertical lines (the x axis's).
inline bool HorizontalGrid(int gridStyle) {
  return gridStyle == 1 || gridStyle == 3;
}
inline bool VerticalGrid(int gridStyle) {
  return gridStyle == 2 || gridStyle == 3;
}
inline bool GraphLinesShown(int graphStyle) {
  return graphStyle == 1 || graphStyle == 3;
}
inline bool GraphSymbolsShown(int graphStyle) {
  return graphStyle == 2 || graphStyle == 3;
}

// Every setting to its default, the x titles with the length unit of `units`
// (the angle in degrees), and GraphUnits := units.
void SetGraphAxisTitles(GraphSettings& graph, const GraphDefaultsRecord& defaults, int units);

// Before a graph of `kind` is drawn: the titles are rebuilt (and every setting
// reset) when the kind's x title is empty or was built for the other unit system.
void PrepareGraphSettings(GraphSettings& graph, const GraphDefaultsRecord& defaults, int kind, int units);

// The options dialog's "Set default format parameters": titles, graph style,
// legend and symbol size to their defaults; the grid style and GraphUnits stay.
// Does nothing when graph.GraphSetParams is 1 ("last used").
void SetGraphParms(GraphSettings& graph, const GraphDefaultsRecord& defaults, int units);

// Which controls of the options dialog can be edited.
struct GraphOptionsEnables {
  bool graphTitle = false;
  std::array<bool, XAxisTitleMax + 1> xAxisTitle{};
  std::array<bool, YAxisTitleMax + 1> yAxisTitle{};
  bool gridStyle = false;
  bool graphStyle = false;
  bool legend = false;
  bool symbolSize = false;
};

// `option` 0 default format parameters, 1 last used. With the defaults only the
// y title of the graph's group is open; with last used every control, of the
// x titles only the graph kind's.
GraphOptionsEnables GraphOptionsEnablesFor(int option, int kind);

// The symbol size matters only where symbols are drawn ("Symbols Only",
// "Lines & Symbols": style list index 1 or 2).
inline bool SymbolSizeVisible(int styleIndex) {
  return styleIndex == 1 || styleIndex == 2;
}

}  // namespace kovra
