// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#include "app/platform/qtreportprinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include "app/platform/qtprintsurface.h"
#include "app/shell/textprinter.h"

namespace kovra {

QtReportPrinter::QtReportPrinter(std::string productName, QWidget* parent)
    : productName_(std::move(productName)), parent_(parent) {}

bool QtReportPrinter::ChoosePrinter() {
  QPrintDialog dialog(&printer_, parent_);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

bool QtReportPrinter::PrintReport(const std::string& text) {
  lastError_ = AppError{};
  // Without a configured printer the dialog offers printing to a PDF file.
  if (printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty() && !ChoosePrinter())
    return false;
  return PrintOn(printer_, text);
}

void QtReportPrinter::PrinterSetup() {
  QPageSetupDialog dialog(&printer_, parent_);
  dialog.exec();
}

void QtReportPrinter::Render(QPrinter& target, const std::string& text) {
  PrintOn(target, text);
}

bool QtReportPrinter::PrintOn(QPrinter& target, const std::string& text) {
  QtPrintSurface surface(target);
  TextPrinter printer(surface, productName_);
  const bool printed = printer.PrintText(PrintMode::kStart) && printer.PrintText(PrintMode::kText, text) &&
                       printer.PrintText(PrintMode::kEnd);
  if (!printed) lastError_ = printer.LastError();
  return printed;
}

}  // namespace kovra
