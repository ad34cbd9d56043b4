// The main window's services in the running program: the open project and its
// file commands, the traditional model with its report pages, and the settings.
//
// It also answers the project file commands' calls on the main window
// (caption, recent-file menu, graph menu, dialogs), which it hands to the
// window once Attach has been called.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/engine/laminatedreport.h"
#include "app/engine/nembabridge.h"
#include "app/engine/processrunner.h"
#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/filedialogs.h"
#include "app/project/projectcommandhost.h"
#include "app/project/projectfilecommands.h"
#include "app/project/projectstate.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/shell/settingsstore.h"
#include "app/uicore/mainservices.h"
#include "app/uicore/mainview.h"

namespace kovra {

class MainCommands;

struct AppServicesDeps {
  AppSettings& settings;
  SettingsStore& store;
  Messages& messages;
  MessagePresenter& presenter;
  FileDialogs& dialogs;
  std::function<void()> restoreDecimalSeparator;
  std::string versionString;  // "major.minor.rr"
  std::string productShortName;
  // The laminated model: the runner of the host program and where it and the
  // case file are. Without them the laminated model is not available.
  ProcessRunner* runner = nullptr;
  std::function<NembaRunSetup()> nembaSetup;
};

class AppServices : public MainServices, public ProjectCommandHost {
public:
  explicit AppServices(AppServicesDeps deps);
  ~AppServices() override;

  // Connects the window the host calls go to; until then they do nothing.
  void Attach(MainView* view, MainCommands* commands);

  ProjectState& State() { return state_; }
  ProjectFileCommands& FileCommands() { return *fileCommands_; }
  ReportPages& PagesStore() { return pages_; }

  // MainServices
  const ProjectParms& ProjParms() const override { return state_.ProjParms; }
  ProjectParms& CalcParms() override { return state_.CalcParms; }
  bool ProjectSaved() const override { return state_.ProjectSaved; }
  bool ProjectEmpty() const override { return state_.ProjectEmpty; }
  std::string FileName() const override { return state_.FileName; }
  bool FileMenuNew() override;
  bool FileMenuOpen() override;
  bool FileMenuSaveCommand(bool saveAs) override;
  bool FileMenuImport() override;
  bool OpenRecentFile(int index) override;
  bool FileMenuSave(bool saveAs) override;
  std::vector<std::string> RecentFileCaptions() const override;
  void AddRecentFile() override;
  void SaveRecentFileSection() override;
  bool PrepareModelInputs() override;
  bool LaminatedAvailable() const override;
  std::string LaminatedUnavailableText() const override;
  void RunTraditionalReports() override;
  LaminatedOutcome RunLaminatedReports(LaminatedReportKind kind, const LaminatedRunWatch& watch) override;
  void LoadOutBuf0() override;
  void SetLastOutPage(int page) override { pages_.LastOutPage = page; }
  ReportPages Pages() const override { return pages_; }
  MainWindowSettings Settings() const override;
  std::string VersionString() const override { return deps_.versionString; }
  void RestoreDecimalSeparator() override;

  // ProjectCommandHost
  void ClearReportPages() override { pages_.ClearResultPages(); }
  void SetMainCaption() override;
  void SetGraphMenu() override;
  void AddRecentFile(const std::string& path) override;
  void ShowDescriptionDialog() override;
  void ShowParameterForm() override;
  void SetBusy(bool busy) override;

private:
  AppServicesDeps deps_;
  ProjectState state_;
  TraditionalModel model_;
  ReportPages pages_;
  NembaResults nembaResults_;
  std::unique_ptr<ProjectFileCommands> fileCommands_;
  MainView* view_ = nullptr;
  MainCommands* commands_ = nullptr;
};

}  // namespace kovra
