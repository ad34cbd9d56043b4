/*
 * Runs the "Import Excel" command. Run gets through the prompt, the save offer and both dialogs.
 * Import reads the workbook on a thread of its own through ReadWorkbookAside, then turns the
 * row-box text into a range. ImportRows writes the rows through ImportCaseRows, pacing the
 * progress label with a ProgressClock and checking Cancel between rows. Whatever stopped the rows,
 * the last project written then becomes the current one, and one message reports the outcome after
 * `progress.end`.
 */
#include "app/project/casehistoryimportcommand.h"

#include <chrono>
#include <filesystem>
#include <new>
#include <optional>

#include "app/project/busyguard.h"
#include "app/project/casehistoryimport.h"
#include "app/project/projectcommandhost.h"
#include "app/shell/messages.h"

namespace kovra {

namespace {

// A few times a second: the label stays readable and the window answers a
// Cancel at once, while a million rows cost a few hundred repaints.
constexpr std::chrono::milliseconds kProgressInterval{250};

// Whether the next row's progress is due: the first at once, then one per interval.
class ProgressClock {
public:
  // The first call always passes, because `next_` starts at the earliest time point. Each pass
  // pushes the next one 250 ms ahead: a call 100 ms later gets false, a call 260 ms later gets
  // true.
  bool Due() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return false;
    next_ = now + kProgressInterval;
    return true;
  }

private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::time_point::min();
};

// An empty `cancelRequested` counts as no Cancel.
bool CancelRequested(const ImportProgress& progress) {
  return progress.cancelRequested && progress.cancelRequested();
}

// The label text for one row, such as "7:completed". A refused row and a failed write both show as
// "refused".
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
  // Reached only for a status outside the listed ones, which gives an empty label.
  return {};
}

FileDialogRequest WorkbookRequest(const std::string& workbookPath, const std::string& dataPath) {
  FileDialogRequest request;
  request.Kind = FileDialogKind::kOpen;
  request.Title = "Open Case-History Workbook";
  const std::filesystem::path last(workbookPath);
  // The first time, with no workbook chosen yet, the dialog opens in `dataPath`. After that it
  // opens in the last workbook's folder with that file's name filled in.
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
  // FileNew clears the current project and the report pages. The fields written then replace what
  // it set. Both parameter sets take the file's parameters, and the project counts as saved
  // because it matches its file.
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
                            const ImportProgress& progress) {
  Messages& messages = s.messages;
  // A No, or a declined save, returns before any dialog opens, so nothing changes.
  if (messages.ShowMessage(kCaseImportPrompt, MsgStyle::kYesNo) != MsgResult::kYes) return;
  if (s.confirmSaveChanges && !s.confirmSaveChanges()) return;

  const auto workbook = s.dialogs.ChooseFile(WorkbookRequest(WorkbookPath, s.dataPath));
  if (!workbook) {
    progress.show("0:canceled");
    return;
  }
  // The workbook is remembered even if the folder dialog is then canceled.
  WorkbookPath = *workbook;
  const auto folder = s.dialogs.ChooseFile(FolderRequest(WorkbookPath));
  if (!folder) {
    progress.show("0:canceled");
    return;
  }

  // The limits of the reader keep an import far below what a machine has;
  // running short of memory all the same ends the import with a message.
  if (progress.begin) progress.begin();
  // The message starts as the out-of-memory one, so a `bad_alloc` thrown anywhere in Import leaves
  // it in place. `end` still comes, and rows already written stay on disk.
  ImportMessage message{kCaseImportOutOfMemory, MsgStyle::kStop};
  try {
    message = Import(s, *folder, rowBoxText, progress);
  } catch (const std::bad_alloc&) {
  }
  if (progress.end) progress.end();
  messages.ShowMessage(message.text, message.style);
}

CaseHistoryImport::ImportMessage CaseHistoryImport::Import(CaseHistoryImportServices& s,
                                                           const std::string& folder,
                                                           const std::string& rowBoxText,
                                                           const ImportProgress& progress) {
  std::optional<WorksheetReadResult> read;
  {
    // The busy state lasts only for the read. It ends before the result is looked at or any
    // message is built.
    BusyGuard busy(s.host);
    read = ReadWorkbookAside(s.readWorkbook, WorkbookPath,
                             {.showRow = [&](int row) { progress.show(std::to_string(row) + ":reading"); },
                              .answer = progress.answer,
                              .stopRequested = [&] { return CancelRequested(progress); }});
  }
  // A stopped read writes nothing, and the summary it shows is that of an empty report.
  if (read->stopped) {
    progress.show("0:canceled");
    return Canceled({});
  }
  if (!read->sheet) return {read->error, MsgStyle::kStop};
  // `nullopt` means a negative row number or one beyond the sheet's row limit.
  const auto range = SelectCaseRows(rowBoxText, read->sheet->LastRow());
  if (!range)
    return {"Invalid row number. Enter 999 for all rows, 0 for row 3, or the number of one row.",
            MsgStyle::kStop};

  s.messages.AddHistoryLine("Importing case histories from: " + WorkbookPath);
  CaseHistoryImportReport report;
  const bool canceled = ImportRows(s, *read->sheet, *range, folder, progress, report);
  // The last project written is adopted even after a Cancel, so the current project matches the
  // last file on disk.
  if (report.lastWritten) AdoptProject(s, report);
  if (canceled) return Canceled(report);
  return {CaseHistoryImportSummary(report), MsgStyle::kInformation};
}

CaseHistoryImport::ImportMessage CaseHistoryImport::Canceled(const CaseHistoryImportReport& report) {
  return {std::string(kCaseImportCanceled) + "\r\n\r\n" + CaseHistoryImportSummary(report),
          MsgStyle::kInformation};
}

// A Cancel stops the import after the row it came during.
bool CaseHistoryImport::ImportRows(CaseHistoryImportServices& s, const Worksheet& sheet, CaseRowRange range,
                                   const std::string& folder, const ImportProgress& progress,
                                   CaseHistoryImportReport& report) {
  BusyGuard busy(s.host);
  // A Cancel that arrives after the read but before the first row stops the import with nothing
  // written.
  if (CancelRequested(progress)) {
    progress.show("0:canceled");
    return true;
  }
  ProgressClock clock;
  bool canceled = false;
  report = ImportCaseRows(sheet, range, s.state.Units, folder, s.fileExtension, s.state.ProjParms.Spare,
                          [&](const CaseRowReport& outcome) {
                            if (outcome.status == CaseRowReport::Status::kWritten)
                              s.messages.AddHistoryLine("Saving: " + outcome.path);
                            // The last row is always shown, so the label ends on the final
                            // outcome. The rows between are thinned to a few per second.
                            if (outcome.row == range.last || clock.Due()) progress.show(StatusText(outcome));
                            // The last row is left unchecked because the import ends there anyway.
                            // Returning false makes ImportCaseRows stop after this row, which is
                            // already written.
                            if (outcome.row < range.last && CancelRequested(progress)) {
                              progress.show(std::to_string(outcome.row) + ":canceled");
                              canceled = true;
                            }
                            return !canceled;
                          });
  return canceled;
}

}  // namespace kovra
