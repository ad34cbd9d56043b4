// Titles, defaults and the option rules of the graphs.
#include "app/engine/graphformat.h"

#include "app/shell/labeltables.h"

namespace kovra {

namespace {

// Only units 1 selects the metric labels; any other value uses the English ones. Each kind's x
// title is its default title plus " (deg)" for the crosscut angle kind, or the length label for
// every other kind.
void SetDefaultTitles(GraphSettings& graph, const GraphDefaultsRecord& defaults, int units) {
  const int system = units == 1 ? 1 : 0;
  const std::string lengthLabel(UnitLabels[static_cast<std::size_t>(system)][UnitQuantity::kLength]);
  graph.GraphTitle = defaults.GraphTitle;
  for (int kind = 0; kind <= XAxisTitleMax; ++kind) {
    const std::string& title = defaults.XAxisTitle[static_cast<std::size_t>(kind)];
    graph.XAxisTitle[static_cast<std::size_t>(kind)] =
        title + (GraphKindOf(kind).field == GraphField::kXcutAngle ? " (deg)" : lengthLabel);
  }
  graph.YAxisTitle = defaults.YAxisTitle;
  graph.GraphStyle = defaults.GraphStyle;
  graph.CurveLegend = defaults.CurveLegend;
  graph.SymbolSize = defaults.SymbolSize;
}

}  // namespace

// Stores units in GraphUnits so PrepareGraphSettings stops rebuilding until the unit system
// changes.
void SetGraphAxisTitles(GraphSettings& graph, const GraphDefaultsRecord& defaults, int units) {
  SetDefaultTitles(graph, defaults, units);
  graph.GridStyle = defaults.GridStyle;
  graph.GraphUnits = units;
}

// Rebuilds all settings, including the grid style, when the kind's x title is empty or GraphUnits
// differs from units.
void PrepareGraphSettings(GraphSettings& graph, const GraphDefaultsRecord& defaults, int kind, int units) {
  if (graph.XAxisTitle[static_cast<std::size_t>(kind)].empty() || graph.GraphUnits != units)
    SetGraphAxisTitles(graph, defaults, units);
}

void SetGraphParms(GraphSettings& graph, const GraphDefaultsRecord& defaults, int units) {
  if (graph.GraphSetParams == 0) SetDefaultTitles(graph, defaults, units);
}

// Only option 1 opens the editable controls, and of the x titles only the one at index kind. The y
// title of the kind's group is open under every option.
GraphOptionsEnables GraphOptionsEnablesFor(int option, int kind) {
  const bool edit = option == 1;
  GraphOptionsEnables enables;
  enables.graphTitle = enables.gridStyle = enables.graphStyle = enables.legend = enables.symbolSize = edit;
  enables.xAxisTitle[static_cast<std::size_t>(kind)] = edit;
  enables.yAxisTitle[static_cast<std::size_t>(YAxisTitleIndex(kind))] = true;
  return enables;
}

}  // namespace kovra
