// Which help page answers which help context number.
//
// Every window and control carries the context number of its help topic
// (the "helpContext" property, or the number its Help button passes); the help
// window looks the page up here. The pages are HTML files in the "help" folder
// of the shipped data.
#pragma once

#include <string>
#include <vector>

namespace kovra {

namespace HelpContext {
constexpr int kContents = 0;
constexpr int kAbout = 1000;               // About box, program overview
constexpr int kFileBrowser = 1600;         // "View Source Files"
constexpr int kDescription = 2100;         // project description dialog
constexpr int kParametersStandard = 2201;  // parameter form, page "Standard"
constexpr int kParametersDefaults = 2202;  // page "Defaults"
constexpr int kParametersRetreat = 2203;   // page "Retreat"
constexpr int kSettings = 4100;            // settings and folder dialogs
constexpr int kOptions = 4200;             // program options
constexpr int kUnitConverter = 4500;       // unit converter
constexpr int kUsingHelp = 5001;           // the dialogs' Help buttons: how to get help
// The results window's "Help on Stability Factors" (the page
// "InterpretationOfKOVRAStabilityFactors.htm" of the original help).
constexpr int kStabilityFactors = 6001;
constexpr int kResults = 6000;       // the results window
constexpr int kPlan = 6100;          // the plan window ("View Plan")
constexpr int kGraph = 6200;         // the graph window
constexpr int kGraphOptions = 6300;  // the graph options dialog
}  // namespace HelpContext

inline constexpr const char* kHelpContentsPage = "contents.html";
inline constexpr const char* kHelpIndexPage = "keywords.html";

struct HelpTopic {
  int context;
  const char* page;  // file name in the help folder
};

// Every context number the program uses, with its page.
const std::vector<HelpTopic>& HelpTopics();

// The page of a context number; the contents page for 0 or an unknown number.
std::string HelpPageFor(int context);

// The help topic of a window as a whole (by its object name): what F1 opens
// where no control of the window names a topic of its own, and what the
// window's Help button opens.
struct WindowHelp {
  const char* window;
  int context;
};
const std::vector<WindowHelp>& WindowHelpTopics();
// The context of a window; kContents for a window without a topic.
int HelpContextOfWindow(const std::string& window);

}  // namespace kovra
