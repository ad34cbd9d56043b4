// Which help page answers which help topic.
//
// Every window sets its own help topic, and a control that needs another one
// carries it (SetHelpTopic in app/ui); the help window looks the page up here. The pages are HTML files in
// the "help" folder of the shipped data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/shell/helptopic.h"

namespace kovra {

inline constexpr const char* kHelpContentsPage = "contents.html";
inline constexpr const char* kHelpIndexPage = "keywords.html";

struct HelpPage {
  HelpTopic topic;
  const char* page;  // file name in the help folder
};

// Every topic the program uses, with its page.
const std::vector<HelpPage>& HelpPages();

// The page of a topic; the contents page for a topic without one.
std::string HelpPageFor(HelpTopic topic);

// The topic of a help context number read back from a control; nothing for a
// number no topic has.
std::optional<HelpTopic> HelpTopicOfNumber(int context);

}  // namespace kovra
