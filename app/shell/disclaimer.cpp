// The liability disclaimer.
#include "app/shell/disclaimer.h"

#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"

namespace kovra {

std::string DisclaimerCaption(const std::string& productShortName) {
  return "Disclaimer for " + productShortName;
}

std::string DisclaimerText() {
  return "Disclaimer of Liability Clause\n"
         "\n"
         "This software is provided \"as is\", without warranty of any kind,\n"
         "express or implied, including but not limited to the warranties of\n"
         "merchantability, fitness for a particular purpose and accuracy of\n"
         "its results. Pillar designs obtained with it must be checked by a\n"
         "competent engineer against the conditions of the mine. By accepting\n"
         "this disclaimer and using the software, the user waives all claims\n"
         "against its authors, developers and distributors for any damages,\n"
         "direct or indirect, arising from the use of the software or of its\n"
         "results, and accepts the whole risk of that use.\n"
         "\n";
}

bool ShouldShowDisclaimerAtStart(const AppSettings& settings) {
  // Only exactly 1 shows it: 0, or any other stored value, skips the window.
  return settings.settings.ShowDisclaim == 1;
}

void AcceptDisclaimer(bool doNotShowAgain, AppSettings& settings, SettingsStore& store) {
  // Without the tick the setting stays as it was in memory and on disk, so the window comes back
  // at the next start.
  if (!doNotShowAgain) return;
  settings.settings.ShowDisclaim = 0;
  // Only the Settings section is rewritten, and only after the value in memory has changed, so the
  // store writes the 0.
  store.SaveDefaultSettings(settings, SettingsSection::kSettings);
}

bool RunStartupDisclaimer(AppSettings& settings, SettingsStore& store,
                          const std::function<DisclaimerAnswer()>& show) {
  // When the settings do not ask for it, `show` is never called and start-up goes on.
  if (!ShouldShowDisclaimerAtStart(settings)) return true;
  const DisclaimerAnswer answer = show();
  // A declined disclaimer returns before AcceptDisclaimer, so nothing is stored whatever the tick
  // box says.
  if (!answer.accepted) return false;
  AcceptDisclaimer(answer.doNotShowAgain, settings, store);
  return true;
}

}  // namespace kovra
