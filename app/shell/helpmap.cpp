// Which help page answers which help topic.
#include "app/shell/helpmap.h"

namespace kovra {

// The table is built once, on the first call, as a function-local static and lives until the
// program ends. The returned reference therefore stays valid, and each page points at a string
// literal.
const std::vector<HelpPage>& HelpPages() {
  static const std::vector<HelpPage> pages{
      {HelpTopic::kContents, kHelpContentsPage},
      {HelpTopic::kAbout, "program.html"},
      {HelpTopic::kFileBrowser, "file-browser.html"},
      {HelpTopic::kDescription, "project-description.html"},
      {HelpTopic::kParametersStandard, "parameters-standard.html"},
      {HelpTopic::kParametersDefaults, "parameters-defaults.html"},
      {HelpTopic::kParametersRetreat, "parameters-retreat.html"},
      {HelpTopic::kConversion, "project-files.html"},
      {HelpTopic::kSettings, "settings.html"},
      {HelpTopic::kUnitConverter, "unit-converter.html"},
      {HelpTopic::kUpdates, "updates.html"},
      {HelpTopic::kUsingHelp, "using-help.html"},
      {HelpTopic::kStabilityFactors, "stability-factors.html"},
      {HelpTopic::kOptions, "program-options.html"},
      {HelpTopic::kResults, "results.html"},
      {HelpTopic::kPlan, "graphs-and-plan.html"},
      {HelpTopic::kGraph, "graphs-and-plan.html"},
      {HelpTopic::kGraphOptions, "graph-options.html"},
  };
  return pages;
}

// Returns the page of the first row for the topic; kPlan and kGraph share one page. kContents has
// its own row naming the contents page, so a topic that is found and one that is not can both end
// on that page.
std::string HelpPageFor(HelpTopic topic) {
  for (const HelpPage& entry : HelpPages())
    if (entry.topic == topic) return entry.page;
  return kHelpContentsPage;
}

// Compares the raw number with each row's enum value. For example, 2202 gives kParametersDefaults,
// while 2200, or the number of any topic with no row, gives nullopt. Only topics listed in the
// table come back.
std::optional<HelpTopic> HelpTopicOfNumber(int context) {
  for (const HelpPage& entry : HelpPages())
    if (static_cast<int>(entry.topic) == context) return entry.topic;
  return std::nullopt;
}

}  // namespace kovra
