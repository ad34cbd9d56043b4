// Printing of report text: choosing the printer, printing, the page set-up.
#pragma once

#include <string>

class QPrinter;

namespace kovra {

class ReportPrinter {
public:
  virtual ~ReportPrinter() = default;
  // The printer dialog; false when the user cancelled it.
  virtual bool ChoosePrinter() = 0;
  // Prints the text as one document with page headers; false when printing
  // failed (the failure has been reported).
  virtual bool PrintReport(const std::string& text) = 0;
  // The printer set-up dialog; a cancel changes nothing.
  virtual void PrinterSetup() = 0;
  // Lays the text out on the given printer as PrintReport would, for a preview.
  virtual void Render(QPrinter& target, const std::string& text) = 0;
};

}  // namespace kovra
