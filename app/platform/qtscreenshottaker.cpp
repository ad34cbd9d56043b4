// A picture of a window on the clipboard through QWidget::grab and QClipboard.
#include "app/platform/qtscreenshottaker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace kovra {

bool QtScreenshotTaker::CopyActiveWindowToClipboard() {
  QGuiApplication::clipboard()->setPixmap(window_->grab());
  return true;
}

}  // namespace kovra
