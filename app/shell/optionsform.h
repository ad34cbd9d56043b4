// The program options dialog's rules without widgets: what its controls show,
// the checks of the parametric range, and what an accepted or cancelled close
// stores.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/shell/settings.h"

namespace kovra {

class Messages;
class SettingsStore;

// The contents of the dialog's controls: check boxes 0 or 1, option groups the
// index of their chosen button, texts as typed. The view switches and cell
// sizes sit in frames the user never sees and come back as they went in.
struct OptionsFormValues {
  // Tab 0
  int IssueWarningCancel = 0;
  int ShowInputScreenOnLoad = 0;
  int PrintPlotReminder = 0;
  int PrintModuleHeader = 0;
  // Tab 1
  int ViewChildWindow = 0;
  int PlotEntryDims = 0;
  int PlotXcutDims = 0;
  int PlotGobDims = 0;
  int PlotSingleXcutDims = 0;
  int PlotGobExtLoose = 0;
  std::string ImportRow = "0";
  // Tab 2
  int OutputStrUnits = 0;
  int OutputStrGradUnits = 0;
  std::string PlotRangeMin;
  std::string PlotRangeMax;
  int RoundKOVRASF = 0;
  int AskOfficeInstall = 0;
  // Tab 3
  int iOptDir = 0;
  int Nemba2DViewOutput = 0;
  int Nemba2DViewProgress = 0;
  int Nemba2DViewProgOutput = 0;
  std::string CellSizeEnglish;
  std::string CellSizeMetric;
};

// The box OK found wrong; its tab (2) is shown and it gets the focus.
enum class OptionsField { kNone, kPlotRangeMin, kPlotRangeMax };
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
  // the controls' contents.
  OptionsFormValues Load();

  // "Dimension crosscut spacing ONCE" can be changed only while crosscut
  // spacing dimensions are plotted; greyed, it keeps its tick.
  static bool XcutOnceEnabled(int plotXcutDims) { return plotXcutDims == 1; }

  // OK: the range checks in their order. With both passed every control is
  // stored, the KOVRAOptions section rewritten and "Options Modified" logged
  // (also when nothing changed).
  OptionsField Accept(const OptionsFormValues& values);
  // Cancel or the close box: "Options Not Modified"; nothing is stored or written.
  void Cancel();

private:
  OptionsField Validate(const OptionsFormValues& values);
  void Store(const OptionsFormValues& values);

  AppSettings& settings_;
  SettingsStore& store_;
  Messages& messages_;
};

}  // namespace kovra
