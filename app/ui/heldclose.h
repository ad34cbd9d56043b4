// A window's close held while one of its commands works on it, and made once the command has returned.
#pragma once

#include <functional>

class QWidget;

namespace kovra {

// A command that runs a nested event loop (a laminated run, a workbook import)
// may meet a close of its window; closing there would delete the window under
// the command that reports into it. The window's close handler asks Hold()
// first, and the close goes ahead the normal way once the command is done.
class HeldClose {
public:
  explicit HeldClose(QWidget* window) : window_(window) {}

  // Runs `command`. True when a close was asked meanwhile: the window is then
  // closed again once the caller's handler has returned.
  bool Run(const std::function<void()>& command);

  // From the window's close handler: true while a command runs, the close
  // being made when it has returned.
  bool Hold();

private:
  QWidget* window_;
  bool running_ = false;
  bool closeAsked_ = false;
};

}  // namespace kovra
