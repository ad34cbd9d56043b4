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
  };
  return topics;
}

std::string HelpPageFor(int context) {
  for (const HelpTopic& topic : HelpTopics())
    if (topic.context == context) return topic.page;
  return kHelpContentsPage;
}

}  // namespace kovra
