// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#pragma once

#include <QPrinter>
#include <functional>

#include "app/platform/reportprinter.h"

class QWidget;

namespace kovra {

// The printer dialog over `parent` (or the window DialogParent chooses). A
// printout to a file is proposed as `proposedFile`, never as the last file; the
// document is named after it. Accepting a file that is there already takes the
// dialog's own question, the only one before it is replaced. False when the user cancelled.
bool ChooseQtPrinter(QPrinter& printer, QWidget* parent, const std::string& proposedFile);
// Whether `printer` writes a file rather than printing on paper.
bool PrintsToFile(const QPrinter& printer);

class QtReportPrinter : public ReportPrinter {
public:
  // `productName` starts every page header ("KOVRA-NEMBA").
  explicit QtReportPrinter(std::string productName, QWidget* parent = nullptr);

  void SetParent(QWidget* parent) { parent_ = parent; }
  // The project a printout to a file is named after, and the folder it is
  // proposed in (PrintFileProposal). Without them, a printout goes to the file
  // the printer was given, without a dialog.
  void SetFileProposal(std::function<std::string()> projectFile, std::string documentsFolder);
  bool ChoosePrinter() override;
  bool PrintReport(const std::string& text) override;
  void PrinterSetup() override;
  AppError LastError() const override { return lastError_; }
  void Render(QPrinter& target, const std::string& text) override;
  std::string LastOutputFile() const override { return lastOutputFile_; }

  QPrinter& Printer() { return printer_; }

private:
  bool PrintOn(QPrinter& target, const std::string& text);
  bool ShowPrinterDialog();

  std::string productName_;
  AppError lastError_;
  std::string lastOutputFile_;
  std::function<std::string()> projectFile_;  // set: every printout to a file is proposed a file
  std::string documentsFolder_;
  bool fileChosen_ = false;  // the printer dialog was just accepted
  QWidget* parent_;
  QPrinter printer_;
};

}  // namespace kovra
