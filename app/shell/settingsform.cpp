// The settings dialog's rules.
#include "app/shell/settingsform.h"

#include <algorithm>

#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/settingsstore.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Only spaces at the end go; tabs and leading blanks stay, so "KVN  " becomes "KVN" and " KVN" is
// unchanged.
std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// The settings, store and messages are held by reference and must outlive the form; an empty
// setMainFormState is allowed and Accept skips it.
SettingsForm::SettingsForm(AppSettings& settings, SettingsStore& store, Messages& messages,
                           std::string productDataFolder, std::function<void()> setMainFormState)
    : settings_(settings),
      store_(store),
      messages_(messages),
      productDataFolder_(std::move(productDataFolder)),
      setMainFormState_(std::move(setMainFormState)) {}

SettingValues SettingsForm::Load() {
  messages_.SetMessageTitles(MessageTitles::kSettings);
  messages_.AddHistoryLine("Editing Settings");
  return LoadSettingValues(settings_, SettingDialog::kSettings);
}

void SettingsForm::ShortNamesClicked() {
  std::string title = "Message";
  messages_.ShowMessage(kRestartNotice, MsgStyle::kOk, title);
}

// Unticking says nothing; the notice names the product data folder given to the constructor.
void SettingsForm::CopyExamplesClicked(bool ticked) {
  if (!ticked) return;
  messages_.ShowMessage(
      "When this option is enabled, every time the program runs, it will try to copy the example files from "
      "the install directory to the " +
          productDataFolder_ +
          " directory. The modified files will not be overridden, but missing files will be replaced. ",
      MsgStyle::kOk);
}

// Only ASCII a..z change, moving down by 32 to A..Z ('k' 107 becomes 'K' 75); digits, dots and
// bytes from 128 up are kept, so "kv1" shows "KV1".
std::string SettingsForm::ExtensionShown(const std::string& typed) {
  std::string shown = typed;
  std::transform(shown.begin(), shown.end(), shown.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  return shown;
}

std::string SettingsForm::ViewerSpecFor(const std::string& programPath) {
  // A path with no blank, tab, line break, quote or backslash is returned as is, e.g.
  // "/usr/bin/less"; a "$" alone does not lead to quoting.
  if (programPath.find_first_of(" \t\n\"'\\") == std::string::npos) return programPath;
  std::string spec = "\"";
  for (char c : programPath) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') spec += '\\';
    spec += c;
  }
  return spec + "\"";
}

// Bytes from 0x80 up, such as those of UTF-8 letters, do not count, so accented names pass.
bool SettingsForm::HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The font goes straight into the settings record and nothing is saved here, so it reaches the
// file only with a later save; bold and italic take -1 or 0, the range the rows read back.
void SettingsForm::SetHistoryFont(const std::string& name, float size, bool bold, bool italic) {
  Settings& s = settings_.settings;
  s.DisplayFontName = name;
  s.DisplayFontSize = size;
  s.DisplayFontBold = bold ? -1 : 0;
  s.DisplayFontItalic = italic ? -1 : 0;
}

// Returns false with no message when the box holds no control character; otherwise the message
// starts with `what`, e.g. "The path for data files must not hold ...".
bool SettingsForm::RefusesControlCharacter(const SettingValues& values, const char* key, const char* what) {
  if (!HoldsControlCharacter(values[key])) return false;
  std::string title = "Invalid Character";
  messages_.ShowMessage(what + std::string(kControlCharacterText), MsgStyle::kStop, title);
  return true;
}

std::string SettingsForm::DataPathChecked(const std::string& typed) {
  const std::string path = TrimBlanks(typed);
  // "  /data " gives "/data/" and an empty box gives "/"; a text already ending in "/" is returned
  // untrimmed, so " /data/ " keeps its blanks.
  return path.empty() || path.back() != '/' ? path + "/" : typed;
}

// The path box gets its final "/" whatever comes of the check.
bool SettingsForm::DataPathExists(SettingValues& values) {
  std::string& dataPath = values["DataPath"];
  dataPath = DataPathChecked(dataPath);
  if (FolderExists(dataPath, true)) return true;
  std::string title = "Error";
  messages_.ShowMessage("Invalid Path for Data Files", MsgStyle::kStop, title);
  return false;
}

bool SettingsForm::ExtensionValid(const std::string& extension) {
  // Only the first n characters are tested, n being the length of the trimmed text, so "KVN  "
  // passes and Store later cuts its blanks; lower case, dots and inner blanks are refused, and an
  // empty box passes.
  const int n = TextLength(TrimBlanks(extension));
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(extension[static_cast<std::size_t>(i)]);
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      std::string title = "Invalid Character";
      messages_.ShowMessage("Invalid character in file extension", MsgStyle::kStop, title);
      return false;
    }
  }
  return true;
}

// A control character is refused first of each box's checks.
std::string SettingsForm::Validate(SettingValues& values) {
  if (RefusesControlCharacter(values, "DataPath", "The path for data files") || !DataPathExists(values))
    return "DataPath";
  // CheckSettingRanges checks the settings dialog's rows and returns the key it refused, which
  // ends the checks; the extension and viewer are checked only once every range passes.
  std::string refused = CheckSettingRanges(messages_, SettingDialog::kSettings, values);
  if (!refused.empty()) return refused;
  if (RefusesControlCharacter(values, "FileExtension", "The file extension") ||
      !ExtensionValid(values["FileExtension"]))
    return "FileExtension";
  if (RefusesControlCharacter(values, "ExternalEditor", "The external viewer")) return "ExternalEditor";
  return {};
}

void SettingsForm::Store(const SettingValues& values) {
  StoreSettingValues(settings_, SettingDialog::kSettings, values);
  Settings& s = settings_.settings;
  // Blanks after the extension pass the check but would end up in every file
  // pattern built from it ("*.KVN  "), which then matches no project file.
  s.FileExtension = TrimTrailingBlanks(s.FileExtension);
  // The history log follows its settings at once.
  messages_.DisplayHistoryWin = s.DisplayHistoryWin;
  messages_.MaxDisplaySize = s.MaxDisplaySize;
}

// Returns the key of the first refused box, or "" when all passed; on a refusal nothing is stored,
// logged or saved, and on success only the Settings section is rewritten.
std::string SettingsForm::Accept(SettingValues& values) {
  std::string refused = Validate(values);
  if (!refused.empty()) return refused;
  Store(values);
  if (setMainFormState_) setMainFormState_();
  messages_.AddHistoryLine("Settings Modified");
  store_.SaveDefaultSettings(settings_, SettingsSection::kSettings);
  return {};
}

void SettingsForm::Cancel() {
  messages_.AddHistoryLine("Settings Not Modified");
}

}  // namespace kovra
