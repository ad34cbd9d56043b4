#include "app/project/casehistoryimportcommand.h"

#include <filesystem>
#include <new>

#include "app/project/casehistoryimport.h"
#include "app/project/projectcommandhost.h"
#include "app/shell/messages.h"

namespace kovra {

namespace {

std::string StatusText(const CaseRowReport& r) {
  switch (r.status) {
    case CaseRowReport::Status::kWritten:
      return std::to_string(r.row) + ":completed";
    case CaseRowReport::Status::kSkippedExists:
      return std::to_string(r.row) + ":skipped";
    case CaseRowReport::Status::kRefused:
    case CaseRowReport::Status::kFailed:
      return std::to_string(r.row) + ":refused";
    case CaseRowReport::Status::kEmpty:
      return std::to_string(r.row) + ":empty";
  }
  return {};
}

FileDialogRequest WorkbookRequest(const std::string& workbookPath, const std::string& dataPath) {
  FileDialogRequest request;
  request.Kind = FileDialogKind::kOpen;
  request.Title = "Open Case-History Workbook";
  const std::filesystem::path last(workbookPath);
  request.InitialFolder = workbookPath.empty() ? dataPath : last.parent_path().string();
  request.FileName = last.filename().string();
  request.Filters = {{"All Files", "*"}, {"Spreadsheet Workbooks", "*.xlsx *.XLSX"}};
  request.SelectedFilter = 1;
  request.MustExist = true;
  return request;
}

FileDialogRequest FolderRequest(const std::string& workbookPath) {
  FileDialogRequest request;
  request.Kind = FileDialogKind::kChooseFolder;
  request.Title = "Folder for the Imported Projects";
  request.InitialFolder = std::filesystem::path(workbookPath).parent_path().string();
  return request;
}

// The last project written becomes the current one, as if opened from its file.
void AdoptProject(CaseHistoryImportServices& s, const CaseHistoryImportReport& report) {
  FileNew(s.state, false, false, s.defaultUnits, s.messages, [&] { s.host.ClearReportPages(); });
  const ProjectDocument& doc = report.lastWritten->document;
  s.state.FileName = report.lastWrittenPath;
  s.state.Units = doc.Units;
  s.state.ProjectTitle = doc.ProjectTitle;
  s.state.ProjectDescription = doc.ProjectDescription;
  s.state.ProjParms = doc.Parms;
  s.state.CalcParms = doc.Parms;
  s.state.FileVersion = doc.FileVersion;
  s.state.ProjectSaved = true;
  s.state.ProjectEmpty = false;
  s.state.ProjectHasData = true;
  s.host.AddRecentFile(report.lastWrittenPath);
  s.host.SetGraphMenu();
  s.host.SetMainCaption();
}

}  // namespace

void CaseHistoryImport::Run(CaseHistoryImportServices& s, const std::string& rowBoxText,
                            const ImportProgress& showProgress) {
  Messages& messages = s.messages;
  if (messages.ShowMessage(kCaseImportPrompt, MsgStyle::kYesNo) != MsgResult::kYes) return;
  if (s.confirmSaveChanges && !s.confirmSaveChanges()) return;

  const auto workbook = s.dialogs.ChooseFile(WorkbookRequest(WorkbookPath, s.dataPath));
  if (!workbook) {
    showProgress("0:canceled");
    return;
  }
  WorkbookPath = *workbook;
  const auto folder = s.dialogs.ChooseFile(FolderRequest(WorkbookPath));
  if (!folder) {
    showProgress("0:canceled");
    return;
  }

  // The limits of the reader keep an import far below what a machine has;
  // running short of memory all the same ends the import with a message.
  try {
    Import(s, *folder, rowBoxText, showProgress);
  } catch (const std::bad_alloc&) {
    s.host.SetBusy(false);
    messages.ShowMessage(kCaseImportOutOfMemory, MsgStyle::kStop);
  }
}

void CaseHistoryImport::Import(CaseHistoryImportServices& s, const std::string& folder,
                               const std::string& rowBoxText, const ImportProgress& showProgress) {
  Messages& messages = s.messages;
  // A large sheet takes a while: the label shows the row reached and the window repaints.
  s.host.SetBusy(true);
  const WorksheetReadResult read =
      ReadWorksheet(WorkbookPath, kCasesSheetName, kCaseHistoryColumns,
                    [&](int row) { showProgress(std::to_string(row) + ":reading"); });
  s.host.SetBusy(false);
  if (!read.sheet) {
    messages.ShowMessage(read.error, MsgStyle::kStop);
    return;
  }
  const auto range = SelectCaseRows(rowBoxText, read.sheet->LastRow());
  if (!range) {
    messages.ShowMessage("Invalid row number. Enter 999 for all rows, 0 for row 3, or the number of one row.",
                         MsgStyle::kStop);
    return;
  }

  messages.AddHistoryLine("Importing case histories from: " + WorkbookPath);
  s.host.SetBusy(true);
  const CaseHistoryImportReport report =
      ImportCaseRows(*read.sheet, *range, s.state.Units, folder, s.fileExtension, s.state.ProjParms.Spare,
                     [&](const CaseRowReport& r) {
                       if (r.status == CaseRowReport::Status::kWritten)
                         messages.AddHistoryLine("Saving: " + r.path);
                       showProgress(StatusText(r));
                     });
  s.host.SetBusy(false);
  if (report.lastWritten) AdoptProject(s, report);
  messages.ShowMessage(CaseHistoryImportSummary(report), MsgStyle::kInformation);
}

}  // namespace kovra
