// The main window's services in the running program.
#include "app/uicore/appservices.h"

#include <filesystem>

#include "app/engine/detailreports.h"
#include "app/engine/inputechoreport.h"
#include "app/engine/modelsetup.h"
#include "app/engine/planrun.h"
#include "app/engine/stabilityfactorsreport.h"
#include "app/shell/recentfiles.h"
#include "app/uicore/maincommands.h"
#include "app/uicore/mainmenus.h"

namespace kovra {

// deps_ and state_ are declared before fileCommands_, so both exist when they are passed in here;
// passing *this makes the file commands' calls on the main window come back to this object.
AppServices::AppServices(AppServicesDeps deps) : deps_(std::move(deps)) {
  fileCommands_ = std::make_unique<ProjectFileCommands>(state_, deps_.settings, deps_.messages,
                                                        deps_.presenter, deps_.dialogs, *this);
  fileCommands_->ProductShortName = deps_.productShortName;
  fileCommands_->OpenDialogPath = deps_.settings.settings.DataPath;
}

AppServices::~AppServices() = default;

// Until this runs, view_ and commands_ stay null, and the forwarding methods below do nothing.
void AppServices::Attach(MainView* view, MainCommands* commands) {
  view_ = view;
  commands_ = commands;
}

bool AppServices::FileMenuNew() {
  return fileCommands_->FileMenuNew();
}

bool AppServices::FileMenuOpen() {
  return fileCommands_->FileMenuOpen();
}

bool AppServices::FileMenuSaveCommand(bool saveAs) {
  return fileCommands_->FileMenuSaveCommand(saveAs);
}

bool AppServices::FileMenuImport() {
  return fileCommands_->FileMenuImport();
}

// An index without a file yields an empty path, which returns false without reaching the file
// commands.
bool AppServices::OpenRecentFile(int index) {
  const std::string path = SelectRecentFile(deps_.settings.recent, index);
  return !path.empty() && fileCommands_->OpenRecentFile(path);
}

bool AppServices::FileMenuSave(bool saveAs) {
  return fileCommands_->FileMenuSave(saveAs);
}

// Returns an empty list unless KeepFileNames is 1. Indices are 1-based and capped at the smaller
// of MaxLastFiles and kMaxRecentFiles: with MaxLastFiles 2, only indices 1 and 2 are read. The
// first empty caption ends the list, so it has no gaps.
std::vector<std::string> AppServices::RecentFileCaptions() const {
  std::vector<std::string> captions;
  if (deps_.settings.settings.KeepFileNames != 1) return captions;
  const int count = std::min(deps_.settings.recent.MaxLastFiles, kMaxRecentFiles);
  for (int index = 1; index <= count; ++index) {
    std::string caption = RecentFileCaption(deps_.settings.recent, deps_.settings.settings, index);
    if (caption.empty()) break;
    captions.push_back(std::move(caption));
  }
  return captions;
}

void AppServices::AddRecentFile() {
  AddRecentFile(state_.FileName);
}

// The File-menu settings section is written only when the list change reports true, but the recent
// menu is refreshed either way once a view is attached.
void AppServices::AddRecentFile(const std::string& path) {
  if (kovra::AddRecentFile(deps_.settings.recent, deps_.settings.settings, path))
    deps_.store.SaveDefaultSettings(deps_.settings, SettingsSection::kFileMenu);
  if (view_) view_->RefreshRecentMenu();
}

void AppServices::SaveRecentFileSection() {
  deps_.store.SaveDefaultSettings(deps_.settings, SettingsSection::kFileMenu);
}

// Fills model_ from the working copy CalcParms, not from the stored ProjParms.
bool AppServices::PrepareModelInputs() {
  return kovra::PrepareModelInputs(model_, state_.CalcParms, state_.Units,
                                   deps_.settings.options.OutputStrGradUnits, deps_.messages);
}

// The calculation runs on model_ first, then each report step takes that same model_ and writes
// its page into pages_; the plan page is set last.
void AppServices::RunTraditionalReports() {
  RunStabilityCalc(model_, state_.CalcParms);
  ReportStabilityFactors(pages_, model_, state_.CalcParms, deps_.settings.options, deps_.messages);
  ReportAMZData(pages_, model_, state_.CalcParms);
  ReportPillarParameters(pages_, model_, deps_.settings.options.PrintPlotReminder);
  ReportBarrierPillars(pages_, model_, state_.CalcParms);
  ReportRemnantAndLeavePillars(pages_, model_, state_.CalcParms);
  pages_.Plan = TraditionalPlanRun(state_.CalcParms, state_.Units, deps_.settings.options, model_);
}

// All three are needed: the runner, the setup function, and a host found by that setup, which is
// asked afresh on every call.
bool AppServices::LaminatedAvailable() const {
  return deps_.runner && deps_.nembaSetup && NembaHostPresent(deps_.nembaSetup());
}

std::string AppServices::LaminatedUnavailableText() const {
  // Without runner or setup the generic text is used; otherwise the text describes the host
  // missing from the current setup.
  if (!deps_.runner || !deps_.nembaSetup) return kLaminatedNotAvailableText;
  return NembaHostMissingText(deps_.nembaSetup());
}

// Cancelled maps to kCancelled and every other status but kDone to kFailed; only a finished run
// replaces the plan page. The traditional model_ goes to the plan only for the comparison kind,
// else nullptr.
LaminatedOutcome AppServices::RunLaminatedReports(LaminatedReportKind kind, const LaminatedRunWatch& watch) {
  const NembaRunStatus status =
      RunLaminatedReport(kind, *deps_.runner, deps_.nembaSetup(), model_, pages_, nembaResults_, state_,
                         deps_.settings.options, deps_.messages, watch);
  if (status == NembaRunStatus::kCancelled) return LaminatedOutcome::kCancelled;
  if (status != NembaRunStatus::kDone) return LaminatedOutcome::kFailed;
  pages_.Plan = LaminatedPlanRun(state_.CalcParms, state_.Units, deps_.settings.options, nembaResults_,
                                 kind == LaminatedReportKind::kComparison ? &model_ : nullptr);
  return LaminatedOutcome::kDone;
}

void AppServices::LoadOutBuf0() {
  kovra::LoadOutBuf0(pages_, state_, deps_.settings.options);
}

MainWindowSettings AppServices::Settings() const {
  const kovra::Settings& s = deps_.settings.settings;
  return MainWindowSettings{.DisplayHistoryWin = s.DisplayHistoryWin,
                            .MaxMainMenu = s.MaxMainMenu,
                            .EnableMainMenuToolbar = s.EnableMainMenuToolbar};
}

// The restore function is optional; when none was given, this does nothing.
void AppServices::RestoreDecimalSeparator() {
  if (deps_.restoreDecimalSeparator) deps_.restoreDecimalSeparator();
}

// This and the forwarders below reach the window only after Attach; before that each call is
// silently dropped.
void AppServices::SetMainCaption() {
  if (view_) view_->RefreshCaption();
}

void AppServices::SetGraphMenu() {
  if (commands_) commands_->SetGraphMenu();
}

void AppServices::ShowDescriptionDialog() {
  if (commands_) commands_->Open(WindowId::kDescription);
}

void AppServices::ShowParameterForm() {
  if (commands_) commands_->Open(WindowId::kParameters);
}

void AppServices::SetBusy(bool busy) {
  if (view_) view_->SetBusy(busy);
}

}  // namespace kovra
