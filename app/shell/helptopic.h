// Help requests from any window or controller. The running program registers
// its help window once at start-up; until then (tests, command-line tools) a
// request does nothing, so no computation code depends on the help window.
#pragma once

#include <functional>

namespace kovra {

using HelpTopicHandler = std::function<void(int contextId)>;

// Installs the handler that shows a help page; an empty handler removes it.
void SetHelpTopicHandler(HelpTopicHandler handler);

// Shows the help page of a context number (0: the contents page).
void ShowHelpTopic(int contextId);

}  // namespace kovra
