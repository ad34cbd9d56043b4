// Help topics, and help requests from any window or controller. The running
// program registers its help window once at start-up; until then (tests,
// command-line tools) a request does nothing, so no computation code depends on
// the help window.
#pragma once

#include <functional>

namespace kovra {

// Every help topic of the program, by its help context number. A new topic is
// one value here and one row of the help map (helpmap.cpp), whose test then
// asks for its page.
enum class HelpTopic : int {
  kContents = 0,
  kAbout = 1000,               // About box, program overview
  kFileBrowser = 1600,         // "View Source Files"
  kDescription = 2100,         // project description dialog
  kParametersStandard = 2201,  // parameter form, page "Standard"
  kParametersDefaults = 2202,  // page "Defaults"
  kParametersRetreat = 2203,   // page "Retreat"
  kConversion = 2400,          // English/Metric project conversion
  kSettings = 4100,            // settings and folder dialogs
  kOptions = 4200,             // program options
  kUnitConverter = 4500,       // unit converter
  kUpdates = 4700,             // program updates, reference documents, disclaimer
  kUsingHelp = 5001,           // the dialogs' Help buttons: how to get help
  kResults = 6000,             // the results window
  // The results window's "Help on Stability Factors" (the page
  // "InterpretationOfKOVRAStabilityFactors.htm" of the original help).
  kStabilityFactors = 6001,
  kPlan = 6100,          // the plan window ("View Plan")
  kGraph = 6200,         // the graph window
  kGraphOptions = 6300,  // the graph options dialog
};

// The topic of parameter form page `tab` (0 Standard, 1 Defaults, 2 Retreat).
HelpTopic ParametersPageTopic(int tab);

using HelpTopicHandler = std::function<void(HelpTopic topic)>;

// Installs the handler that shows a help page; an empty handler removes it.
void SetHelpTopicHandler(HelpTopicHandler handler);

// Shows the help page of a topic.
void ShowHelpTopic(HelpTopic topic);

}  // namespace kovra
