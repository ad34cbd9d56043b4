// The liability disclaimer shown at start-up (while ShowDisclaim is 1) and from
// the Help menu, without widgets.
#pragma once

#include <functional>
#include <string>

namespace kovra {

struct AppSettings;
class SettingsStore;

inline constexpr const char* kDisclaimerDoNotShowText =
    "I accept this disclaimer for this and any subsequent use of this program. Please do not show this "
    "disclaimer again.";

// "Disclaimer for KOVRA-NEMBA".
std::string DisclaimerCaption(const std::string& productShortName);
// The heading, an empty line, the clause and a final empty line.
std::string DisclaimerText();

bool ShouldShowDisclaimerAtStart(const AppSettings& settings);

// Accepted: with the box ticked, ShowDisclaim becomes 0 and the Settings section
// is rewritten; otherwise nothing is stored. Declining stores nothing at all.
void AcceptDisclaimer(bool doNotShowAgain, AppSettings& settings, SettingsStore& store);

// What the user did in the disclaimer window.
struct DisclaimerAnswer {
  bool accepted = false;
  bool doNotShowAgain = false;  // the tick box
};

// The start-up step: shows the disclaimer (through `show`) when the settings
// ask for it and stores the tick box. False when the user declined: the
// program ends then, with the settings file as it was.
bool RunStartupDisclaimer(AppSettings& settings, SettingsStore& store,
                          const std::function<DisclaimerAnswer()>& show);

}  // namespace kovra
