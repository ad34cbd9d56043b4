// Which help page answers which help topic.
//
// Every window and control carries its help topic (set through SetHelpTopic in
// app/ui, or the topic its Help button shows); the help window looks the page
// up here. The pages are HTML files in the "help" folder of the shipped data.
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

// The help topic of a window as a whole (by its object name): what F1 opens
// where no control of the window names a topic of its own, and what the
// window's Help button opens.
struct WindowHelp {
  const char* window;
  HelpTopic topic;
};
const std::vector<WindowHelp>& WindowHelpTopics();
// The topic of a window; kContents for a window without a topic.
HelpTopic HelpTopicOfWindow(const std::string& window);

}  // namespace kovra
