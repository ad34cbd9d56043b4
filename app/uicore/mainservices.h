// What the main window's commands need of the project, the engine and the shell.
//
// The commands reach the rest of the program through this one interface, so that
// they run in tests against a recording stand-in and in the program against the
// real project, engine and settings (AppServices).
#pragma once

#include <string>
#include <vector>

#include "app/engine/laminatedreport.h"
#include "app/engine/reportpages.h"
#include "app/project/projectparms.h"

namespace kovra {

// How a laminated run ended.
enum class LaminatedOutcome {
  kDone,       // report pages built
  kFailed,     // the run failed and the user was told; no pages
  kCancelled,  // the user stopped the run: no pages, no word, no files of the run left
};

// The settings the main window applies when it loads.
struct MainWindowSettings {
  int DisplayHistoryWin = 0;
  int MaxMainMenu = 0;
  int EnableMainMenuToolbar = 1;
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

  // The File menu's project commands (they ask about unsaved changes, show the
  // file dialogs and update the window through its host calls). Each returns
  // true when it changed or wrote the project.
  virtual bool FileMenuNew() = 0;
  virtual bool FileMenuOpen() = 0;
  virtual bool FileMenuSaveCommand(bool saveAs) = 0;
  virtual bool FileMenuImport() = 0;
  virtual bool OpenRecentFile(int index) = 0;  // entry 1..4 of the recent list
  // Save or Save As without the window updates of the menu command; true when written.
  virtual bool FileMenuSave(bool saveAs) = 0;

  // Recent files: captions of entries 1..n as the File menu shows them.
  virtual std::vector<std::string> RecentFileCaptions() const = 0;
  virtual void AddRecentFile() = 0;  // the current project file
  virtual void SaveRecentFileSection() = 0;

  // Engine. PrepareModelInputs shows its own message and returns false on
  // an invalid input; the Run calls fill the report pages.
  virtual bool PrepareModelInputs() = 0;
  virtual bool LaminatedAvailable() const = 0;
  // What to tell the user when LaminatedAvailable is false.
  virtual std::string LaminatedUnavailableText() const = 0;
  virtual void RunTraditionalReports() = 0;
  // The laminated model alone, or beside the traditional one. While its host
  // runs, `watch.cancelRequested` is asked a few times a second (true ends the
  // run); `watch.hostEnded` is told when the host has ended.
  virtual LaminatedOutcome RunLaminatedReports(LaminatedReportKind kind, const LaminatedRunWatch& watch) = 0;
  virtual void LoadOutBuf0() = 0;
  virtual void SetLastOutPage(int page) = 0;
  virtual ReportPages Pages() const = 0;

  // Shell.
  virtual MainWindowSettings Settings() const = 0;
  virtual std::string VersionString() const = 0;  // "major.minor.rr"
  virtual void RestoreDecimalSeparator() = 0;
};

}  // namespace kovra
