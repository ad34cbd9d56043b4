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
  if (!file.empty()) messages.ShowMessage("The report was printed to the file: " + file);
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

}  // namespace kovra
