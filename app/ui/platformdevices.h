// The main window's commands' printer and clipboard in the running program:
// the report printer, with Retry on a printer failure, and the system clipboard.
#pragma once

#include "app/platform/clipboard.h"
#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"
#include "app/uicore/maindevices.h"

namespace kovra {

class PlatformDevices : public MainDevices {
public:
  PlatformDevices(ReportPrinter& printer, Clipboard& clipboard, Messages& messages)
      : printer_(printer), clipboard_(clipboard), messages_(messages) {}

  void PrinterSetup() override { printer_.PrinterSetup(); }
  void PrintReport(const std::string& text) override { PrintReportWithRetry(printer_, messages_, text); }
  void SetClipboardText(const std::string& text, bool clearFirst) override {
    clipboard_.SetText(text, clearFirst);
  }

private:
  ReportPrinter& printer_;
  Clipboard& clipboard_;
  Messages& messages_;
};

}  // namespace kovra
