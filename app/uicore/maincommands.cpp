// The main window's commands, dispatched from the menu row.
#include "app/uicore/maincommands.h"

#include <functional>

#include "app/engine/graphkinds.h"
#include "app/engine/reportpages.h"

namespace kovra {

namespace {

constexpr const char* kEmptyFile = "Current file is empty";

}  // namespace

MainCommands::MainCommands(MainServices& services, MainView& view, Messages& messages,
                           MessagePresenter& presenter, MainDevices& devices)
    : services_(services),
      view_(view),
      messages_(messages),
      presenter_(presenter),
      devices_(devices),
      results_(services, view, messages) {}

void MainCommands::Run(const MenuTable& table, const MenuItem& row) {
  switch (row.kind) {
    case MenuItem::Kind::kCommand:
      Run(row.command);
      break;
    case MenuItem::Kind::kWindow:
      OpenRowWindow(row);
      break;
    case MenuItem::Kind::kGraph: {
      // Its place in its table is its graph kind.
      const std::less<const MenuItem*> before;
      const MenuItem* first = table.items.data();
      if (!before(&row, first) && before(&row, first + table.items.size()))
        CalcGrafItem(static_cast<int>(&row - first));
      break;
    }
    case MenuItem::Kind::kSeparator:
    case MenuItem::Kind::kSubMenu:
      break;
  }
}

void MainCommands::OpenRowWindow(const MenuItem& row) {
  if (MayOpen(row.window)) view_.OpenWindow(row.window, row.opening);
}

void MainCommands::Open(WindowId window) {
  for (const MenuTable* table : MainMenus::All())
    if (const MenuItem* row = FindRow(*table, window)) {
      OpenRowWindow(*row);
      return;
    }
}

void MainCommands::ToolbarButton(const kovra::ToolbarButton& button) {
  if (button.window != WindowId::kNone)
    Open(button.window);
  else
    Run(button.command);
}

bool MainCommands::MayOpen(WindowId window) {
  if (window != WindowId::kConversion) return true;
  if (services_.ProjectEmpty()) {
    messages_.ShowMessage(kEmptyFile);
    return false;
  }
  if (!services_.ProjectSaved()) {
    messages_.ShowMessage("Save Current File before accessing this option");
    return false;
  }
  return true;
}

void MainCommands::Run(Command command) {
  switch (command) {
    case Command::kNew:
      services_.FileMenuNew();
      break;
    case Command::kOpen:
      services_.FileMenuOpen();
      break;
    case Command::kSave:
      services_.FileMenuSaveCommand(false);
      break;
    case Command::kSaveAs:
      services_.FileMenuSaveCommand(true);
      break;
    case Command::kImport:
      services_.FileMenuImport();
      break;
    case Command::kPrinterSetup:
      devices_.PrinterSetup();
      break;
    case Command::kPrint:
      // Stopping at the empty-project question leaves the Graph items alone.
      if (!PrepareDataPage()) return;
      devices_.PrintReport(services_.Pages().OutBuf[ReportPage::kInputEcho]);
      break;
    case Command::kPrintPreview:
      if (!PrepareDataPage()) return;
      view_.OpenPreview(services_.Pages().OutBuf[ReportPage::kInputEcho]);
      break;
    case Command::kExit:
      view_.CloseWindow();
      break;
    default:
      RunOtherCommand(command);
      return;
  }
  // A File command may have changed the stored project: the Graph items follow it.
  SetGraphMenu();
}

void MainCommands::RunOtherCommand(Command command) {
  switch (command) {
    case Command::kStabilityFactors:
      StabilityFactors();
      break;
    case Command::kClearHistory:
      messages_.ClearHistory();
      break;
    case Command::kToggleHistory:
      ToggleHistory();
      break;
    case Command::kCopyHistory:
      if (view_.HistoryVisible()) devices_.SetClipboardText(messages_.HistoryText(), false);
      break;
    case Command::kHelpContents:
    case Command::kHelpIndex:
    case Command::kHelpManual:
    case Command::kAbout:
      view_.OpenHelpItem(command);
      break;
    default:
      break;
  }
}

// Print and Print Preview: the question for an empty project, then page 0
// rebuilt from the stored project. False when the user stopped there.
bool MainCommands::PrepareDataPage() {
  if (services_.ProjectEmpty() && messages_.ShowMessage("Current file is empty. Continue?",
                                                        MsgStyle::kYesNo | MsgStyle::kQuestion |
                                                            MsgStyle::kDefaultButton2) == MsgResult::kNo)
    return false;
  services_.CalcParms() = services_.ProjParms();
  services_.LoadOutBuf0();
  return true;
}

void MainCommands::StabilityFactors() {
  if (services_.ProjectEmpty()) {
    messages_.ShowMessage(kEmptyFile);
    return;
  }
  services_.SetLastOutPage(ReportPage::kLast);
  services_.CalcParms() = services_.ProjParms();
  if (!services_.PrepareModelInputs()) return;
  const int model = services_.CalcParms().OverburdenModel;
  if (model != static_cast<int>(OverburdenModelCode::kTraditional) && !services_.LaminatedAvailable()) {
    messages_.ShowMessage(services_.LaminatedUnavailableText());
    return;
  }
  results_.RunAndShow(model, ResultsOrigin::kMainWindow);
}

void MainCommands::CalcGrafItem(int index) {
  if (index < 0 || index >= static_cast<int>(MainMenus::CalcGraf().items.size())) return;
  if (graphCommand_)
    graphCommand_(index);
  else
    NotAvailable();
}

void MainCommands::ToggleHistory() {
  const bool visible = !view_.HistoryVisible();
  view_.SetHistoryVisible(visible);
  view_.SetCommandCaption(Command::kToggleHistory,
                          visible ? "Close History &Window" : "Restore History &Window");
  view_.SetCommandEnabled(Command::kCopyHistory, visible);
}

void MainCommands::FileArray(int index) {
  if (index < 1 || index > static_cast<int>(services_.RecentFileCaptions().size())) return;
  services_.OpenRecentFile(index);
}

// Reads the stored project: the working copy may still hold the previous
// project after New, an import or the parameter form.
void MainCommands::SetGraphMenu() {
  // The other items are never disabled.
  for (int kind = 0; kind < GraphKind::kCount; ++kind)
    if (GraphKindOf(kind).enable != GraphEnable::kAlways)
      view_.SetGraphItemEnabled(kind, GraphKindEnabled(kind, services_.ProjParms()));
}

bool MainCommands::QueryUnload() {
  // The close box of a disabled main window does nothing: the form's edits and
  // the results stay with their windows, which the window brings forward.
  if (view_.Blocked()) return false;
  if (services_.ProjectSaved()) return true;
  // Shown directly, not through ShowMessage: the question is not logged.
  const int answer = presenter_.Present("Save changes to: " + services_.FileName() + "?",
                                        MsgStyle::kYesNoCancel | MsgStyle::kQuestion, ProgramTitle());
  if (answer == MsgResult::kNo) return true;
  if (answer != MsgResult::kYes) return false;
  if (!services_.FileMenuSave(false)) return false;
  services_.AddRecentFile();
  return true;
}

void MainCommands::Unload() {
  services_.SaveRecentFileSection();
  services_.RestoreDecimalSeparator();
}

void MainCommands::NotAvailable() {
  messages_.ShowMessage(kNotAvailableText);
}

std::string MainCommands::ProgramTitle() const {
  return messages_.ProgramTitle.empty() ? messages_.ApplicationTitle : messages_.ProgramTitle;
}

}  // namespace kovra
