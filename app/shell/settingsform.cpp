// The settings dialog's rules.
#include "app/shell/settingsform.h"

#include <algorithm>

#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settingsstore.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

SettingsForm::SettingsForm(AppSettings& settings, SettingsStore& store, Messages& messages,
                           std::string productDataFolder, std::function<void()> setMainFormState)
    : settings_(settings),
      store_(store),
      messages_(messages),
      productDataFolder_(std::move(productDataFolder)),
      setMainFormState_(std::move(setMainFormState)) {}

SettingsFormValues SettingsForm::Load() {
  messages_.SetMessageTitles(MessageTitles::kSettings);
  messages_.AddHistoryLine("Editing Settings");
  const Settings& s = settings_.settings;
  SettingsFormValues v;
  v.DefaultUnits = s.DefaultUnits;
  v.DisplayHistoryWin = s.DisplayHistoryWin;
  v.MaxDisplaySize = FormatGeneral(s.MaxDisplaySize);
  v.KeepFileNames = s.KeepFileNames;
  v.ShowDisclaim = s.ShowDisclaim;
  v.MaxMainMenu = s.MaxMainMenu;
  v.EnableMainMenuToolbar = s.EnableMainMenuToolbar;
  v.ShortRecentFiles = s.ShortRecentFiles;
  v.LoadLastInputFile = s.LoadLastInputFile;
  v.RemindAnnualUpdates = s.RemindAnnualUpdates;
  v.CopyExampleFiles = s.CopyExampleFiles;
  v.DataPath = s.DataPath;
  v.FileExtension = s.FileExtension;
  v.ExternalEditor = s.ExternalEditor;
  return v;
}

void SettingsForm::ShortNamesClicked() {
  std::string title = "Message";
  messages_.ShowMessage(kRestartNotice, MsgStyle::kOk, title);
}

void SettingsForm::CopyExamplesClicked(bool ticked) {
  if (!ticked) return;
  messages_.ShowMessage(
      "When this option is enabled, every time the program runs, it will try to copy the example files from "
      "the install directory to the " +
          productDataFolder_ +
          " directory. The modified files will not be overridden, but missing files will be replaced. ",
      MsgStyle::kOk);
}

std::string SettingsForm::ExtensionShown(const std::string& typed) {
  std::string shown = typed;
  std::transform(shown.begin(), shown.end(), shown.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  return shown;
}

std::string SettingsForm::ViewerSpecFor(const std::string& programPath) {
  if (programPath.find_first_of(" \t\n\"'\\") == std::string::npos) return programPath;
  std::string spec = "\"";
  for (char c : programPath) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') spec += '\\';
    spec += c;
  }
  return spec + "\"";
}

bool SettingsForm::HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

void SettingsForm::SetHistoryFont(const std::string& name, float size, bool bold, bool italic) {
  Settings& s = settings_.settings;
  s.DisplayFontName = name;
  s.DisplayFontSize = size;
  s.DisplayFontBold = bold ? -1 : 0;
  s.DisplayFontItalic = italic ? -1 : 0;
}

std::string SettingsForm::DataPathChecked(const std::string& typed) {
  const std::string path = TrimBlanks(typed);
  return path.empty() || path.back() != '/' ? path + "/" : typed;
}

SettingsField SettingsForm::Validate(SettingsFormValues& values) {
  const auto refuseControl = [this](const std::string& what) {
    std::string title = "Invalid Character";
    messages_.ShowMessage(what + kControlCharacterText, MsgStyle::kStop, title);
  };
  if (HoldsControlCharacter(values.DataPath)) {
    refuseControl("The path for data files");
    return SettingsField::kDataPath;
  }
  values.DataPath = DataPathChecked(values.DataPath);
  if (!FolderExists(values.DataPath, true)) {
    std::string title = "Error";
    messages_.ShowMessage("Invalid Path for Data Files", MsgStyle::kStop, title);
    return SettingsField::kDataPath;
  }
  if (!messages_.CheckInputRange(values.MaxDisplaySize, 4096, 16384, "Size of Command History Window"))
    return SettingsField::kHistorySize;
  if (HoldsControlCharacter(values.FileExtension)) {
    refuseControl("The file extension");
    return SettingsField::kExtension;
  }
  const int n = TextLength(TrimBlanks(values.FileExtension));
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(values.FileExtension[static_cast<std::size_t>(i)]);
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      std::string title = "Invalid Character";
      messages_.ShowMessage("Invalid character in file extension", MsgStyle::kStop, title);
      return SettingsField::kExtension;
    }
  }
  if (HoldsControlCharacter(values.ExternalEditor)) {
    refuseControl("The external viewer");
    return SettingsField::kViewer;
  }
  return SettingsField::kNone;
}

void SettingsForm::Store(const SettingsFormValues& v) {
  Settings& s = settings_.settings;
  s.DefaultUnits = v.DefaultUnits;
  s.DisplayHistoryWin = v.DisplayHistoryWin;
  s.MaxDisplaySize = static_cast<int>(ToWholeHalfEven(ReadNumber(v.MaxDisplaySize)));
  s.KeepFileNames = v.KeepFileNames;
  s.ShowDisclaim = v.ShowDisclaim;
  s.MaxMainMenu = v.MaxMainMenu;
  s.EnableMainMenuToolbar = v.EnableMainMenuToolbar;
  s.ShortRecentFiles = v.ShortRecentFiles;
  s.LoadLastInputFile = v.LoadLastInputFile;
  s.RemindAnnualUpdates = v.RemindAnnualUpdates;
  s.CopyExampleFiles = v.CopyExampleFiles;
  s.DataPath = v.DataPath;
  // Blanks after the extension pass the check but would end up in every file
  // pattern built from it ("*.KVN  "), which then matches no project file.
  s.FileExtension = TrimTrailingBlanks(v.FileExtension);
  s.ExternalEditor = v.ExternalEditor;
  // The history log follows its settings at once.
  messages_.DisplayHistoryWin = s.DisplayHistoryWin;
  messages_.MaxDisplaySize = s.MaxDisplaySize;
}

SettingsField SettingsForm::Accept(SettingsFormValues& values) {
  const SettingsField failed = Validate(values);
  if (failed != SettingsField::kNone) return failed;
  Store(values);
  if (setMainFormState_) setMainFormState_();
  messages_.AddHistoryLine("Settings Modified");
  store_.SaveDefaultSettings(settings_, SettingsSection::kSettings);
  return SettingsField::kNone;
}

void SettingsForm::Cancel() {
  messages_.AddHistoryLine("Settings Not Modified");
}

}  // namespace kovra
