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

bool ChooseQtPrinter(QPrinter& printer, QWidget* parent, const FileDialogRequest& proposal) {
  printer.setDocName(QString::fromStdString(std::filesystem::path(proposal.FileName).stem().string()));
  if (PrintsToFile(printer) || printer.printerName().isEmpty())
    printer.setOutputFileName(
        QString::fromStdString((std::filesystem::path(proposal.InitialFolder) / proposal.FileName).string()));
  QPrintDialog dialog(&printer, parent ? parent : DialogParent(nullptr));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

bool QtReportPrinter::ChoosePrinter() {
  // A printout to a file is proposed after the project in the documents folder, not the last file.
  if (dialogs_) {
    fileChosen_ = ChooseQtPrinter(printer_, DialogParent(parent_),
                                  PrintFileRequest(projectFile_ ? projectFile_() : "", documentsFolder_));
    return fileChosen_;
  }
  QPrintDialog dialog(&printer_, DialogParent(parent_));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  fileChosen_ = dialog.exec() == QDialog::Accepted;
  return fileChosen_;
}

void QtReportPrinter::SetFileChooser(FileDialogs* dialogs, std::function<std::string()> projectFile,
                                     std::string documentsFolder) {
  dialogs_ = dialogs;
  projectFile_ = std::move(projectFile);
  documentsFolder_ = std::move(documentsFolder);
}

bool QtReportPrinter::PrintReport(const std::string& text) {
  lastError_ = AppError{};
  lastOutputFile_.clear();
  // Without a configured printer the dialog offers printing to a PDF file.
  if (printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty() && !ChoosePrinter())
    return false;
  // The file is asked for every time: in the printer dialog just shown, else (or when the
  // file named there exists) in the file dialog, which asks before replacing it.
  const bool chosenNow = std::exchange(fileChosen_, false);
  if (PrintsToFile(printer_) && dialogs_) {
    const std::optional<std::string> file =
        PrintFileToWrite(*dialogs_, PrintFileRequest(projectFile_ ? projectFile_() : "", documentsFolder_),
                         printer_.outputFileName().toStdString(), !chosenNow);
    if (!file) return false;  // number 0: the user cancelled
    printer_.setOutputFileName(QString::fromStdString(*file));
  }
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
