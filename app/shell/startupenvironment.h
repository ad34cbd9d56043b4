// The program's start: fixed texts, user folders, the settings file and the
// example projects, everything the main window needs before it is created.
//
// Entry point (app/main.cpp and the main window code):
//
//   QApplication app(argc, argv);
//   ForceDotDecimal();                      // right after the application exists
//   StartupEnvironment env(messages);
//   env.Run(StartupInputs::ForThisProcess(QCoreApplication::applicationFilePath().toStdString(),
//                                          args, DefaultProportionalFont()));
//   ... create and load the main window (recent-file menu from env.settings.recent),
//   ... FileNew with DefaultUnits = env.settings.settings.DefaultUnits, show it,
//   ... ApplyDisplayFont;
//   if (env.ShouldReopenLastProject()) open SelectRecentFile(env.settings.recent, 1);
//   if (!env.CommandLinePath().empty()) open env.CommandLinePath();
//
// Run() does the start-up steps that need no window, in this order: the fixed
// texts and tables, the built-in settings, the user folders, the settings file
// path, the settings file check (a fresh file when none exists or its
// INIFileVersion is not "050817"), reading all sections (RoundKOVRASF then set to
// 0), and the example projects. A settings file that cannot be written or
// replaced never stops the start: the program runs on the built-in values and
// says so in one message.
//
// The history log (Messages) takes DisplayHistoryWin and MaxDisplaySize from
// the settings as they are read; a dialog that changes them later sets both
// the record and the Messages object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "app/shell/userfolders.h"

namespace kovra {

class Messages;

// Sets the process's numeric locale to "C" (C library and Qt's default locale),
// so numbers are read and written with "."; the desktop's settings are never
// changed. Returns the decimal symbol the user's locale has (for information).
std::string ForceDotDecimal();
// Gives the C library its previous numeric locale back (at the very end).
void RestoreDecimalSeparator();

// The project file named on the command line: the arguments joined by blanks,
// every double quote removed ("" when there are none). No switches are known.
std::string CommandLineProjectPath(const std::vector<std::string>& arguments);

// The program's fixed texts.
struct ProgramTexts {
  std::string ProgramTitle = "KOVRA-NEMBA Pillar Stability";
  std::string ChmFileName = "KOVRA-NEMBA.CHM";
  std::string ManualFileName = "KOVRA-NEMBA.PDF";
  std::string ProgramPageUrl = "https://kovra-nemba.example.org/pillar-stability-nemba/";
  std::string UpdateFolderUrl = "https://kovra-nemba.example.org/wp-content/uploads/2023/01/";
  std::string ProductShortName = "KOVRA-NEMBA";  // the program file's name, upper case
  std::string DefaultExtension = kDefaultExtension;
  std::vector<std::string> VersionTags{"", "KOVRA_500", "KOVRA_501", "KOVRA_601", "KOVRA_602", "KOVRA_603"};
};

struct StartupInputs {
  std::string executablePath;          // absolute path of the program file
  std::vector<std::string> arguments;  // the command line after the program name
  FolderBases folderBases;             // where the user folders go (tests use a temporary home)
  std::string defaultProportionalFont;
  std::string shareFolder;  // "" = look for it next to the program (FindShareFolder)

  static StartupInputs ForThisProcess(std::string executablePath, std::vector<std::string> arguments,
                                      std::string defaultProportionalFont);
};

class StartupEnvironment {
public:
  explicit StartupEnvironment(Messages& messages);

  void Run(const StartupInputs& inputs);

  // What Run() set up.
  ProgramTexts texts;
  UserFolders folders;
  std::string ShareFolder;   // shipped data; "" when not found
  std::string IniFilePath;   // UserRootFolder + "KOVRA-NEMBA.INI"
  std::string DescTempFile;  // UserTempFolder + "~tmpdesc.tmp"
  std::string PathArgument;  // the folder dialog's "Current" folder
  std::string FileExtension = kDefaultExtension;
  std::string DefaultProportionalFont;
  AppSettings settings;

  // The store of the settings file, for the dialogs that rewrite a section (after Run).
  SettingsStore& Store() { return *store_; }
  // False when the settings file could not be written or replaced at start.
  bool SettingsFileUsable() const { return settingsFileUsable_; }
  bool ShouldReopenLastProject() const;
  const std::string& CommandLinePath() const { return commandLinePath_; }
  // Names of the example projects copied at this start.
  const std::vector<std::string>& CopiedExamples() const { return copiedExamples_; }

private:
  void CheckSettingsFile();
  void CopyExampleProjects();

  Messages* messages_;
  std::unique_ptr<SettingsStore> store_;
  bool settingsFileUsable_ = true;
  std::string commandLinePath_;
  std::vector<std::string> copiedExamples_;
};

// Upper-case name of the program file without folder and extension.
std::string ProductShortNameOf(const std::string& executablePath);

}  // namespace kovra
