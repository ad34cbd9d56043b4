// Printing of report text through the error handler.
#include "app/platform/reportprinter.h"

#include <filesystem>

#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

bool PrintReportWithRetry(ReportPrinter& printer, Messages& messages, const std::string& text) {
  while (!printer.PrintReport(text)) {
    const AppError error = printer.LastError();
    if (error.number == 0 || messages.ReportError(error) != ErrorAction::kRetry) return false;
  }
  const std::string file = printer.LastOutputFile();
  if (!file.empty()) messages.ShowMessage(PrintedToFileText("report", file));
  return true;
}

FileDialogRequest PrintFileRequest(const std::string& projectFile, const std::string& documentsFolder) {
  const std::string trimmed = TrimBlanks(projectFile);
  std::string stem = std::filesystem::path(trimmed).stem().string();
  if (stem.empty()) stem = "Untitled";
  FileDialogRequest request;
  request.Kind = FileDialogKind::kSaveAs;
  request.Title = "Print to File";
  request.InitialFolder = documentsFolder;
  request.FileName = stem + ".pdf";
  request.Filters = {{"PDF Files", "*.pdf"}, {"All Files", "*"}};
  request.SelectedFilter = 0;
  request.DefaultSuffix = "pdf";
  request.ConfirmOverwrite = true;
  return request;
}

std::optional<std::string> PrintFileToWrite(FileDialogs& dialogs, FileDialogRequest request,
                                            const std::string& chosen, bool askAlways) {
  std::error_code error;
  const bool exists = !chosen.empty() && std::filesystem::exists(chosen, error);
  if (!askAlways && !exists) return chosen;
  if (!askAlways) {  // the file just named in the printer dialog is there already
    const std::filesystem::path path(chosen);
    request.InitialFolder = path.parent_path().string();
    request.FileName = path.filename().string();
  }
  return dialogs.ChooseFile(request);
}

std::string PrintedToFileText(const std::string& what, const std::string& file) {
  return "The " + what + " was printed to the file: " + file;
}

}  // namespace kovra
