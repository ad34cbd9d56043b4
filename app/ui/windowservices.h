// The program's services its windows report, print and copy through: one set,
// handed to every window that needs them. What only one window needs is a
// parameter of that window.
#pragma once

#include "app/platform/clipboard.h"
#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"

namespace kovra {

struct WindowServices {
  Messages& messages;
  MessagePresenter& presenter;  // boxes shown directly, not logged (the warnings, the close prompt)
  ReportPrinter& printer;
  Clipboard& clipboard;
};

}  // namespace kovra
