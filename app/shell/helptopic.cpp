// The one help handler of the program, and the parameter form's page topics.
#include "app/shell/helptopic.h"

#include <algorithm>
#include <utility>

namespace kovra {

namespace {
HelpTopicHandler& Handler() {
  static HelpTopicHandler handler;
  return handler;
}
}  // namespace

HelpTopic ParametersPageTopic(int tab) {
  constexpr HelpTopic kPages[] = {HelpTopic::kParametersStandard, HelpTopic::kParametersDefaults,
                                  HelpTopic::kParametersRetreat};
  return kPages[std::clamp(tab, 0, 2)];
}

void SetHelpTopicHandler(HelpTopicHandler handler) {
  Handler() = std::move(handler);
}

void ShowHelpTopic(HelpTopic topic) {
  if (Handler()) Handler()(topic);
}

}  // namespace kovra
