// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#include "app/platform/qtreportprinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <filesystem>
#include <utility>

#include "app/platform/dialogparent.h"
#include "app/platform/qtprintsurface.h"
#include "app/shell/textprinter.h"

namespace kovra {

QtReportPrinter::QtReportPrinter(std::string productName, QWidget* parent)
    : productName_(std::move(productName)), parent_(parent) {}

bool ChooseQtPrinter(QPrinter& printer, QWidget* parent, const std::string& proposedFile) {
  printer.setDocName(QString::fromStdString(std::filesystem::path(proposedFile).stem().string()));
  if (PrintsToFile(printer) || printer.printerName().isEmpty())
    printer.setOutputFileName(QString::fromStdString(proposedFile));
  QPrintDialog dialog(&printer, parent ? parent : DialogParent(nullptr));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

bool QtReportPrinter::ChoosePrinter() {
  fileChosen_ = ShowPrinterDialog();
  return fileChosen_;
}

bool QtReportPrinter::ShowPrinterDialog() {
  // A printout to a file is proposed after the project in the documents folder, not the last file.
  if (projectFile_)
    return ChooseQtPrinter(printer_, DialogParent(parent_),
                           PrintFileProposal(Printout::kReport, projectFile_(), documentsFolder_));
  QPrintDialog dialog(&printer_, DialogParent(parent_));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

void QtReportPrinter::SetFileProposal(std::function<std::string()> projectFile, std::string documentsFolder) {
  projectFile_ = std::move(projectFile);
  documentsFolder_ = std::move(documentsFolder);
}

bool QtReportPrinter::PrintReport(const std::string& text) {
  lastError_ = AppError{};
  lastOutputFile_.clear();
  // Without a configured printer the dialog offers printing to a PDF file; a
  // printout to a file is named in the dialog every time, and asked about there.
  const bool chosenNow = std::exchange(fileChosen_, false);
  const bool noPrinter = printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty();
  const bool asksForFile = projectFile_ && PrintsToFile(printer_);
  if (!chosenNow && (noPrinter || asksForFile) && !ShowPrinterDialog()) return false;  // number 0: cancelled
  const bool printed = PrintOn(printer_, text);
  if (printed && PrintsToFile(printer_)) lastOutputFile_ = printer_.outputFileName().toStdString();
  return printed;
}

void QtReportPrinter::PrinterSetup() {
  QPageSetupDialog dialog(&printer_, DialogParent(parent_));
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
