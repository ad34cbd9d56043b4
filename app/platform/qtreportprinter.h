// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#pragma once

#include <QPrinter>
#include <functional>

#include "app/platform/reportprinter.h"

class QWidget;

namespace kovra {

class QtReportPrinter : public ReportPrinter {
public:
  // The page header's first line, e.g. "KOVRA-NEMBA Version: 6.0.03".
  explicit QtReportPrinter(std::string headerTitle, QWidget* parent = nullptr);

  void SetParent(QWidget* parent) { parent_ = parent; }
  bool ChoosePrinter() override;
  bool PrintReport(const std::string& text) override;
  void PrinterSetup() override;
  void Render(QPrinter& target, const std::string& text) override;

  QPrinter& Printer() { return printer_; }

private:
  std::string headerTitle_;
  QWidget* parent_;
  QPrinter printer_;
};

}  // namespace kovra
