// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#pragma once

#include <QPrinter>

#include "app/platform/reportprinter.h"

class QWidget;

namespace kovra {

class QtReportPrinter : public ReportPrinter {
public:
  // `productName` starts every page header ("KOVRA-NEMBA").
  explicit QtReportPrinter(std::string productName, QWidget* parent = nullptr);

  void SetParent(QWidget* parent) { parent_ = parent; }
  bool ChoosePrinter() override;
  bool PrintReport(const std::string& text) override;
  void PrinterSetup() override;
  AppError LastError() const override { return lastError_; }
  void Render(QPrinter& target, const std::string& text) override;

  QPrinter& Printer() { return printer_; }

private:
  bool PrintOn(QPrinter& target, const std::string& text);

  std::string productName_;
  AppError lastError_;
  QWidget* parent_;
  QPrinter printer_;
};

}  // namespace kovra
