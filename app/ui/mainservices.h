// What the main window's commands need of the project, the engine and the shell.
//
// The commands reach the rest of the program through this one interface, so that
// they run in tests against a recording stand-in and in the program against the
// real project, engine and settings (AppServices).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/project/projectparms.h"

namespace kovra {

// The report pages of the last run as the results and preview windows show them.
struct ReportPages {
  std::array<std::string, 6> OutBuf;  // 0 input echo, 1..5 the report
  int LastOutPage = 5;
  std::string PopWarnings;  // empty when the run gave no warnings
};

// What the project-file dialog is asked for.
enum class FileDialogKind { kOpen = 1, kSave = 2, kImportZunda = 3 };

// How a laminated run ended.
enum class LaminatedOutcome {
  kDone,    // report pages built
  kFailed,  // the run failed and the user was told; no pages
};

// The settings the main window applies when it loads.
struct MainWindowSettings {
  int DisplayHistoryWin = 0;
  int MaxMainMenu = 0;
  int EnableMainMenuToolbar = 1;
  int ShowInputScreenOnLoad = 0;
  int LoadLastInputFile = 0;
};

class MainServices {
public:
  virtual ~MainServices() = default;

  // Project state.
  virtual const ProjectParms& ProjParms() const = 0;
  virtual ProjectParms& CalcParms() = 0;
  virtual bool ProjectSaved() const = 0;
  virtual bool ProjectEmpty() const = 0;
  virtual std::string FileName() const = 0;
  virtual void SetFileName(const std::string& path) = 0;
  virtual void SetPreviousFileName(const std::string& path) = 0;
  virtual void SetFileVersion(int version) = 0;

  // Project commands. ShowFileDialog sets FileName and returns false when the
  // user cancelled. FileOpen and ZUNDAFileOpen read the file FileName names
  // (asking first about unsaved changes) and return true when the project was
  // replaced; the window's own updates follow in MainCommands. FileMenuSave
  // returns true when the project was written.
  virtual void FileNew(bool resetName, bool resetUnits) = 0;
  // Offers to save unsaved changes before the project is replaced; false
  // when the user cancelled or the save failed, and the command must stop.
  virtual bool SaveChangesBeforeReplacing() = 0;
  virtual bool ShowFileDialog(FileDialogKind kind) = 0;
  virtual bool FileOpen() = 0;
  virtual bool ZUNDAFileOpen() = 0;
  virtual bool FileMenuSave(bool saveAs) = 0;

  // Recent files: captions of entries 1..n as the File menu shows them.
  virtual std::vector<std::string> RecentFileCaptions() const = 0;
  virtual void AddRecentFile() = 0;
  virtual void SelectRecentFile(int index) = 0;
  virtual void SaveRecentFileSection() = 0;

  // Engine. PrepareModelInputs shows its own message and returns false on
  // an invalid input; the Run calls fill the report pages.
  virtual bool PrepareModelInputs() = 0;
  virtual bool LaminatedAvailable() const = 0;
  virtual void RunTraditionalReports() = 0;
  virtual LaminatedOutcome RunLaminatedReports() = 0;
  virtual void LoadOutBuf0() = 0;
  virtual void SetLastOutPage(int page) = 0;
  virtual ReportPages Pages() const = 0;

  // Shell.
  virtual MainWindowSettings Settings() const = 0;
  virtual std::string VersionString() const = 0;  // "major.minor.rr"
  virtual void RestoreDecimalSeparator() = 0;
};

}  // namespace kovra
