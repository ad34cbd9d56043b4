#include "app/shell/helptopic.h"

#include <utility>

namespace kovra {

namespace {
HelpTopicHandler& Handler() {
  static HelpTopicHandler handler;
  return handler;
}
}  // namespace

void SetHelpTopicHandler(HelpTopicHandler handler) {
  Handler() = std::move(handler);
}

void ShowHelpTopic(int contextId) {
  if (Handler()) Handler()(contextId);
}

}  // namespace kovra
