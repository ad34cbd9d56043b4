// A window's close held while one of its commands runs.
#include "app/ui/heldclose.h"

#include <QTimer>
#include <QWidget>
#include <utility>

namespace kovra {

bool HeldClose::Run(const std::function<void()>& command) {
  running_ = true;
  command();
  running_ = false;
  if (!std::exchange(closeAsked_, false)) return false;
  QTimer::singleShot(0, window_, [window = window_] { window->close(); });
  return true;
}

bool HeldClose::Hold() {
  if (running_) closeAsked_ = true;
  return running_;
}

}  // namespace kovra
