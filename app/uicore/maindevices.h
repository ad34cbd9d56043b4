// The printer and the clipboard as the main window's commands use them.
//
// The commands hand text to the desktop through this interface, so that they
// run without widgets; the program's one prints through the report printer
// (offering Retry on a printer failure) and copies to the system clipboard.
#pragma once

#include <string>

namespace kovra {

class MainDevices {
public:
  virtual ~MainDevices() = default;
  // The printer set-up dialog; a cancel changes nothing.
  virtual void PrinterSetup() = 0;
  // Prints the text as one document; a printer failure is reported and may be retried.
  virtual void PrintReport(const std::string& text) = 0;
  // Puts the text on the clipboard; clearFirst empties the clipboard before.
  virtual void SetClipboardText(const std::string& text, bool clearFirst) = 0;
};

}  // namespace kovra
