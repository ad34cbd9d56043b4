// The program options dialog's rules without widgets: what its controls show,
// the checks of the parametric range, and what an accepted or cancelled close
// stores.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/shell/settings.h"
#include "app/shell/settingsvalues.h"

namespace kovra {

class Messages;
class SettingsStore;

// The tab of the parametric range boxes, shown when OK refuses one of them.
inline constexpr int kOptionsRangeTab = 2;

inline constexpr const char* kInvalidPlotRangeText =
    "Invalid range for parametric graphs. Min Value should be < Max Value";

// Captions of the stability-factor rounding buttons by stored value: each says
// what the reports do with that value (1 prints the factor as computed,
// 2 truncates it).
inline constexpr std::array<std::string_view, 3> kRoundingCaptions{"Round to two decimals", "Do not round",
                                                                   "Truncate to two decimals"};

// Captions of the case-file folder buttons by stored value, naming the folder
// each value selects on this system.
inline constexpr std::array<std::string_view, 4> kCaseFolderCaptions{
    "Application directory (may not be allowed)", "User temporary directory (hidden)", "Home directory",
    "MyHalvestrom temporary directory (not hidden) [default]"};

class OptionsForm {
public:
  OptionsForm(AppSettings& settings, SettingsStore& store, Messages& messages);

  // The load step: message titles ("Program Options: "), the history line and
  // the texts of the controls of every KOVRAOptions key (the view switches and
  // cell sizes sit in frames the user never sees and come back as they went in).
  SettingValues Load();

  // "Dimension crosscut spacing ONCE" can be changed only while crosscut
  // spacing dimensions are plotted; greyed, it keeps its tick.
  static bool XcutOnceEnabled(int plotXcutDims) { return plotXcutDims == 1; }

  // OK: the range checks in their order. With both passed every control is
  // stored, the KOVRAOptions section rewritten and "Options Modified" logged
  // (also when nothing changed). Returns the key of the box OK found wrong
  // (its tab is shown and it gets the focus), "" when accepted.
  std::string Accept(const SettingValues& values);
  // Cancel or the close box: "Options Not Modified"; nothing is stored or written.
  void Cancel();

private:
  std::string Validate(const SettingValues& values);

  AppSettings& settings_;
  SettingsStore& store_;
  Messages& messages_;
};

}  // namespace kovra
