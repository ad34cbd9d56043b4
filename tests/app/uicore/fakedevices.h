// The printer and clipboard of the main window's commands, recording what
// they were handed.
#pragma once

#include <string>
#include <vector>

#include "app/uicore/maindevices.h"

namespace kovra::test {

class FakeDevices : public MainDevices {
public:
  void PrinterSetup() override { ++setups; }
  void PrintReport(const std::string& text) override { printed.push_back(text); }
  void SetClipboardText(const std::string& value, bool clearFirst) override {
    clipboard = clearFirst ? value : clipboard + value;
    cleared = clearFirst;
  }

  int setups = 0;
  std::vector<std::string> printed;
  std::string clipboard;
  bool cleared = false;
};

}  // namespace kovra::test
