// The settings dialog's rules without widgets: what its controls show, the
// reactions that tell the user something, the checks of OK in their order, and
// what an accepted or cancelled close stores.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/shell/settings.h"

namespace kovra {

class Messages;
class SettingsStore;

// The contents of the dialog's controls (check boxes 0 or 1, texts as typed).
struct SettingsFormValues {
  int DefaultUnits = 0;
  int DisplayHistoryWin = 0;
  std::string MaxDisplaySize;  // the history size box
  int KeepFileNames = 0;
  int ShowDisclaim = 0;
  int MaxMainMenu = 0;
  int EnableMainMenuToolbar = 0;
  int ShortRecentFiles = 0;
  int LoadLastInputFile = 0;
  int RemindAnnualUpdates = 0;
  int CopyExampleFiles = 0;
  std::string DataPath;
  std::string FileExtension;
  std::string ExternalEditor;
};

// The box OK found wrong, which gets the focus (none for the history size:
// its range check moves no focus).
enum class SettingsField { kNone, kDataPath, kHistorySize, kExtension, kViewer };

// What OK says of a data path, extension or viewer command holding a line
// break or another control character: the settings file keeps one line per
// value, and such a text could not come back as it was typed.
inline constexpr const char* kControlCharacterText =
    " must not hold a line break or any other control character";

inline constexpr const char* kRestartNotice = "Option will take effect upon restarting this program";

class SettingsForm {
public:
  // `setMainFormState` puts the history box, window state and toolbar of the
  // main window in line with the stored settings after an accepted close.
  SettingsForm(AppSettings& settings, SettingsStore& store, Messages& messages, std::string productDataFolder,
               std::function<void()> setMainFormState = {});

  // The load step: message titles, the history line, the controls' contents.
  SettingsFormValues Load();

  // "Short names in  file list" clicked by the user (ticked or unticked).
  void ShortNamesClicked();
  // "Copy example files" clicked by the user; a message only when ticked.
  void CopyExamplesClicked(bool ticked);

  // The extension box shows what is typed in upper case.
  static std::string ExtensionShown(const std::string& typed);
  // "Short names in  file list" can be chosen only while the recent list is kept.
  static bool ShortNamesEnabled(int keepFileNames) { return keepFileNames == 1; }
  // The viewer "Set Default" puts back: the desktop's viewer for the file's type.
  static std::string DefaultViewer() { return kDefaultExternalEditor; }
  // The viewer command line for a program picked in the file dialog: a path
  // holding a blank, a quote or a backslash is put in double quotes (with " $
  // ` and \ escaped), so that ViewerCommand splits it back into that one program.
  static std::string ViewerSpecFor(const std::string& programPath);
  // True when the text holds a control character (below 32, or 127).
  static bool HoldsControlCharacter(std::string_view text);
  // The data path box's text as the folder check takes it: without blanks
  // around it and ending in "/"; a text already ending in "/" (blanks aside)
  // is kept as typed.
  static std::string DataPathChecked(const std::string& typed);

  // The font chosen with "History Font": stored at once, whatever button later
  // closes the dialog.
  void SetHistoryFont(const std::string& name, float size, bool bold, bool italic);

  // OK: the checks in their order (a data path, extension or viewer holding a
  // control character is refused first of each box's checks, with its name and
  // kControlCharacterText; the data path gets its final "/" in
  // `values` even when a later check fails). With every check passed the
  // controls are stored, the main window updated, "Settings Modified" logged
  // and the Settings section rewritten.
  SettingsField Accept(SettingsFormValues& values);
  // Cancel or the close box: "Settings Not Modified"; nothing is stored.
  void Cancel();

private:
  SettingsField Validate(SettingsFormValues& values);
  void Store(const SettingsFormValues& values);

  AppSettings& settings_;
  SettingsStore& store_;
  Messages& messages_;
  std::string productDataFolder_;
  std::function<void()> setMainFormState_;
};

}  // namespace kovra
