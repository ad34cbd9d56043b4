// Printing of report text through the error handler.
#include "app/platform/reportprinter.h"

#include "app/shell/messages.h"

namespace kovra {

bool PrintReportWithRetry(ReportPrinter& printer, Messages& messages, const std::string& text) {
  while (!printer.PrintReport(text)) {
    const AppError error = printer.LastError();
    if (error.number == 0 || messages.ReportError(error) != ErrorAction::kRetry) return false;
  }
  return true;
}

}  // namespace kovra
