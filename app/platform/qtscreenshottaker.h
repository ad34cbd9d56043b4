// A picture of a window on the clipboard through QWidget::grab and QClipboard.
#pragma once

#include "app/shell/messages.h"

class QWidget;

namespace kovra {

// Copies the given window (the dialog whose command asked for it) as a picture.
class QtScreenshotTaker : public ScreenshotTaker {
public:
  explicit QtScreenshotTaker(QWidget* window) : window_(window) {}
  bool CopyActiveWindowToClipboard() override;

private:
  QWidget* window_;
};

}  // namespace kovra
