// The window-free steps of the program's start.
#include "app/shell/startupenvironment.h"

#include <QLocale>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"

namespace kovra {

namespace {

namespace fs = std::filesystem;

// Stays "C" until ForceDotDecimal runs, so an early RestoreDecimalSeparator leaves the C numeric
// locale in place.
std::string savedNumericLocale = "C";

// Compares from the end without regard to case. The name must be longer than the dot plus
// extension, so a name that is only ".ext" does not count.
bool HasExtension(const std::string& name, const std::string& extension) {
  const std::string suffix = "." + extension;
  if (name.size() <= suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::string ForceDotDecimal() {
  // The name is copied at once, because the text setlocale returns may be overwritten by its next
  // call.
  if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) savedNumericLocale = current;
  // The symbol comes from the system locale, which setting Qt's default below does not change.
  const std::string symbol = QString(QLocale::system().decimalPoint()).toStdString();
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
  return symbol;
}

void RestoreDecimalSeparator() {
  std::setlocale(LC_NUMERIC, savedNumericLocale.c_str());
}

std::string CommandLineProjectPath(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  // Quotes are stripped anywhere in the joined line, so the arguments "\"My" and "Project.x\""
  // become "My Project.x".
  line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
  return line;
}

std::string ProductShortNameOf(const std::string& executablePath) {
  // stem() drops the folder and the last extension: "bin/tool.exe" gives "TOOL".
  std::string name = fs::path(executablePath).stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

StartupInputs StartupInputs::ForThisProcess(std::string executablePath, std::vector<std::string> arguments,
                                            std::string defaultProportionalFont) {
  StartupInputs inputs;
  inputs.executablePath = std::move(executablePath);
  inputs.arguments = std::move(arguments);
  inputs.folderBases = StandardFolderBases();
  inputs.defaultProportionalFont = std::move(defaultProportionalFont);
  return inputs;
}

StartupEnvironment::StartupEnvironment(Messages& messages) : messages_(&messages) {}

void StartupEnvironment::Run(const StartupInputs& inputs) {
  // Fixed texts and tables.
  texts.ProductShortName = ProductShortNameOf(inputs.executablePath);
  messages_->ProgramTitle = texts.ProgramTitle;
  // Clearing every prefix first means a title without a prefix set here shows none.
  messages_->MessagePrefixes.fill("");
  messages_->MessagePrefixes[MessageTitles::kDescription] = "Project Description: ";
  messages_->MessagePrefixes[MessageTitles::kParameters] = "Project Parameters: ";
  messages_->MessagePrefixes[MessageTitles::kOptions] = "Program Options: ";
  messages_->MessagePrefixes[MessageTitles::kSettingsPrefix] = "Settings: ";
  messages_->Titles.MsgTitleMessage = "Message";

  // Folders and built-in settings; no history lines until the settings file switches them on.
  folders = SetUserFolders(WithTrailingSeparator(fs::path(inputs.executablePath).parent_path().string()),
                           inputs.folderBases, texts.ProductShortName);
  ShareFolder = inputs.shareFolder.empty() ? FindShareFolder(folders.AppFolder)
                                           : WithTrailingSeparator(inputs.shareFolder);
  PathArgument = folders.ProductDataFolder;
  DefaultProportionalFont = inputs.defaultProportionalFont;
  // History stays off in both the record and the log until the settings file is read, so start-up
  // steps write no history lines.
  settings = BuiltInSettings(DefaultProportionalFont, folders.ProductDataFolder, texts.ProgramTitle);
  settings.settings.DisplayHistoryWin = 0;
  messages_->DisplayHistoryWin = 0;
  FileExtension = texts.DefaultExtension;

  IniFilePath = folders.UserRootFolder + kIniFileName;
  DescTempFile = folders.UserTempFolder + "~tmpdesc.tmp";
  store_ = std::make_unique<SettingsStore>(
      IniFilePath, *messages_, SettingsFallbacks{folders.ProductDataFolder, DefaultProportionalFont});

  CheckSettingsFile();
  // When the file is unusable, the built-in settings from above remain in force.
  if (settingsFileUsable_) store_->ReadDefaultSettings(settings);
  // Forced to 0 after reading, whatever the file holds.
  settings.options.RoundKOVRASF = 0;
  FileExtension = settings.settings.FileExtension;
  messages_->DisplayHistoryWin = settings.settings.DisplayHistoryWin;
  messages_->MaxDisplaySize = settings.settings.MaxDisplaySize;

  // Runs after the read, because it depends on the CopyExampleFiles value just loaded.
  CopyExampleProjects();
  commandLinePath_ = CommandLineProjectPath(inputs.arguments);
}

void StartupEnvironment::CheckSettingsFile() {
  // At most two passes: a file of another layout is deleted and written afresh once.
  for (int pass = 0; pass < 2; ++pass) {
    std::error_code ec;
    // If the existence check itself fails, ec is set and the code goes on to the version check. An
    // unreadable file reads as version "" and so gets deleted.
    if (!fs::exists(IniFilePath, ec) && !ec) {
      settings.IniVersion = kProgramIniVersion;
      // The && means sections are written only after the version line was saved. Both writes must
      // succeed for the file to count as usable.
      settingsFileUsable_ = store_->SaveINIFileVersion(kProgramIniVersion) &&
                            store_->SaveDefaultSettings(settings, SettingsSection::kAll);
      break;
    }
    // settingsFileUsable_ starts true, so a matching version leaves it true.
    if (store_->GetINIFileVersion() == kProgramIniVersion) break;
    if (pass == 1 || !fs::remove(IniFilePath, ec) || ec) {
      settingsFileUsable_ = false;
      break;
    }
  }
  if (!settingsFileUsable_) {
    messages_->ShowMessage("The settings file " + IniFilePath +
                               " could not be written. The program runs on its built-in settings.",
                           MsgStyle::kOk + MsgStyle::kWarning);
  }
}

void StartupEnvironment::CopyExampleProjects() {
  // A missing examples folder only sets ec, so the iterator loop below runs zero times.
  if (settings.settings.CopyExampleFiles != 1 || ShareFolder.empty()) return;
  const fs::path examples = fs::path(ShareFolder) / "examples";
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(examples, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !HasExtension(name, texts.DefaultExtension)) continue;
    names.push_back(name);
  }
  // Sorted so copies happen, and are listed in copiedExamples_, in byte order of the names.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string target = folders.ProductDataFolder + name;
    // An existing project of the same name in the data folder is never overwritten.
    if (fs::exists(target, ec)) continue;
    if (CopyTextFile((examples / name).string(), target, messages_)) copiedExamples_.push_back(name);
  }
}

bool StartupEnvironment::ShouldReopenLastProject() const {
  // Needs LoadLastInputFile set to 1, at least one slot allowed, and a non-empty path in slot 1.
  return settings.settings.LoadLastInputFile == 1 && settings.recent.MaxLastFiles >= 1 &&
         !settings.recent.LastFileLong[1].empty();
}

}  // namespace kovra
