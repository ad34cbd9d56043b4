// Built-in values of the settings sections.
#include "app/shell/settings.h"

namespace kovra {

// Starts from the member defaults of every section record and fills only the machine-dependent
// texts; with the program title "Kovra" both graph titles become "Kovra - Nembaform".
AppSettings BuiltInSettings(const std::string& defaultProportionalFont, const std::string& productDataFolder,
                            const std::string& programTitle) {
  AppSettings all;
  all.settings.DisplayFontName = defaultProportionalFont;
  all.settings.DataPath = productDataFolder;
  all.textBrowse.BrowseFontName = defaultProportionalFont;
  all.graphDefaults.GraphTitle = programTitle + " - Nembaform";

  // InitGraphDefaults empties the graph title, so it must run before the copies below or the title
  // would end up empty; the axis titles are not copied and stay empty.
  InitGraphDefaults(all.graph);
  all.graph.GridStyle = all.graphDefaults.GridStyle;
  all.graph.GraphStyle = all.graphDefaults.GraphStyle;
  all.graph.CurveLegend = all.graphDefaults.CurveLegend;
  all.graph.SymbolSize = all.graphDefaults.SymbolSize;
  all.graph.GraphTitle = all.graphDefaults.GraphTitle;
  return all;
}

void InitGraphDefaults(GraphSettings& graph) {
  graph.XAxisTitle.fill("");
  graph.YAxisTitle.fill("");
  graph.GraphTitle.clear();
}

}  // namespace kovra
