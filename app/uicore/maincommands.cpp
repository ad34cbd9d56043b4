// The main window's commands, dispatched by menu item index.
#include "app/uicore/maincommands.h"

#include "app/engine/graphkinds.h"
#include "app/engine/reportpages.h"

namespace kovra {

namespace {

constexpr const char* kEmptyFile = "Current file is empty";

bool IsSeparator(const MenuTable& table, int index) {
  return index < 0 || index >= static_cast<int>(table.items.size()) || table.items[index].IsSeparator();
}

const MenuItem* Row(const MenuTable& table, int index) {
  return IsSeparator(table, index) ? nullptr : &table.items[static_cast<std::size_t>(index)];
}

}  // namespace

MainCommands::MainCommands(MainServices& services, MainView& view, Messages& messages,
                           MessagePresenter& presenter, MainDevices& devices)
    : services_(services),
      view_(view),
      messages_(messages),
      presenter_(presenter),
      devices_(devices),
      results_(services, view, messages) {}

bool MainCommands::OpenRowWindow(const MenuTable& table, int index) {
  const MenuItem* row = Row(table, index);
  if (!row || row->window == WindowId::kNone) return false;
  if (MayOpen(row->window)) view_.OpenWindow(row->window, row->opening);
  return true;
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

void MainCommands::FileItem(int index) {
  if (OpenRowWindow(MainMenus::File(), index)) {
    SetGraphMenu();
    return;
  }
  switch (index) {
    case FileItem::kNew:
      services_.FileMenuNew();
      break;
    case FileItem::kOpen:
      services_.FileMenuOpen();
      break;
    case FileItem::kSave:
      services_.FileMenuSaveCommand(false);
      break;
    case FileItem::kSaveAs:
      services_.FileMenuSaveCommand(true);
      break;
    case FileItem::kImport:
      services_.FileMenuImport();
      break;
    case FileItem::kPrinterSetup:
      devices_.PrinterSetup();
      break;
    case FileItem::kPrint:
      // Stopping at the empty-project question leaves the Graph items alone.
      if (!PrepareDataPage()) return;
      devices_.PrintReport(services_.Pages().OutBuf[ReportPage::kInputEcho]);
      break;
    case FileItem::kPrintPreview:
      if (!PrepareDataPage()) return;
      view_.OpenPreview(services_.Pages().OutBuf[ReportPage::kInputEcho]);
      break;
    case FileItem::kExit:
      view_.CloseWindow();
      break;
    default:
      break;
  }
  SetGraphMenu();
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

void MainCommands::EditItem(int index) {
  OpenRowWindow(MainMenus::Edit(), index);
}

void MainCommands::CalcItem(int index) {
  if (index == CalcItem::kStabilityFactors) StabilityFactors();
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

void MainCommands::UtilItem(int index) {
  if (OpenRowWindow(MainMenus::Util(), index)) return;
  switch (index) {
    case UtilItem::kClearHistory:
      messages_.ClearHistory();
      break;
    case UtilItem::kToggleHistory:
      ToggleHistory();
      break;
    case UtilItem::kCopyHistory:
      if (view_.HistoryVisible()) devices_.SetClipboardText(messages_.HistoryText(), false);
      break;
    default:
      break;
  }
}

void MainCommands::ToggleHistory() {
  const bool visible = !view_.HistoryVisible();
  view_.SetHistoryVisible(visible);
  view_.SetUtilItemCaption(UtilItem::kToggleHistory,
                           visible ? "Close History &Window" : "Restore History &Window");
  view_.SetUtilItemEnabled(UtilItem::kCopyHistory, visible);
}

void MainCommands::HelpItem(int index) {
  if (!IsSeparator(MainMenus::Help(), index) && !OpenRowWindow(MainMenus::Help(), index))
    view_.OpenHelpItem(index);
}

void MainCommands::FileArray(int index) {
  if (index < 1 || index > static_cast<int>(services_.RecentFileCaptions().size())) return;
  services_.OpenRecentFile(index);
}

void MainCommands::ToolbarButton(int number) {
  switch (number) {
    case 1:
      FileItem(FileItem::kOpen);
      break;
    case 2:
      FileItem(FileItem::kSave);
      break;
    case 3:  // "Print Data File": the project's data page, as File > Print
      FileItem(FileItem::kPrint);
      break;
    case 4:
      EditItem(EditItem::kDescription);
      break;
    case 5:
      EditItem(EditItem::kParameters);
      break;
    default:
      break;
  }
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
