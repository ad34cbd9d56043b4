// Which help page answers which help context number.
#include "app/shell/helpmap.h"

namespace kovra {

const std::vector<HelpTopic>& HelpTopics() {
  static const std::vector<HelpTopic> topics{
      {HelpContext::kContents, kHelpContentsPage},
      {HelpContext::kAbout, "program.html"},
      {HelpContext::kFileBrowser, "file-browser.html"},
      {HelpContext::kDescription, "project-description.html"},
      {HelpContext::kParametersStandard, "parameters-standard.html"},
      {HelpContext::kParametersDefaults, "parameters-defaults.html"},
      {HelpContext::kParametersRetreat, "parameters-retreat.html"},
      {HelpContext::kSettings, "settings.html"},
      {HelpContext::kUnitConverter, "unit-converter.html"},
      {HelpContext::kUsingHelp, "using-help.html"},
      {HelpContext::kStabilityFactors, "stability-factors.html"},
      {HelpContext::kOptions, "program-options.html"},
      {HelpContext::kResults, "results.html"},
      {HelpContext::kPlan, "graphs-and-plan.html"},
      {HelpContext::kGraph, "graphs-and-plan.html"},
      {HelpContext::kGraphOptions, "graph-options.html"},
  };
  return topics;
}

std::string HelpPageFor(int context) {
  for (const HelpTopic& topic : HelpTopics())
    if (topic.context == context) return topic.page;
  return kHelpContentsPage;
}

}  // namespace kovra

namespace kovra {

const std::vector<WindowHelp>& WindowHelpTopics() {
  static const std::vector<WindowHelp> windows{
      {"frmMain", HelpContext::kContents},
      {"frmResTxtPlt", HelpContext::kResults},
      {"frmPicture", HelpContext::kPlan},
      {"frmGraph", HelpContext::kGraph},
      {"frmGraphOpt", HelpContext::kGraphOptions},
      {"frmKOVRAOptions", HelpContext::kOptions},
      // The form's pages name their own topics once a page was chosen; it opens on "Standard".
      {"frmKOVRAParm", HelpContext::kParametersStandard},
      {"frmKOVRADesc", HelpContext::kDescription},
  };
  return windows;
}

int HelpContextOfWindow(const std::string& window) {
  for (const WindowHelp& entry : WindowHelpTopics())
    if (window == entry.window) return entry.context;
  return HelpContext::kContents;
}

}  // namespace kovra
