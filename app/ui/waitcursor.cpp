/*
 * Counts the hourglass overrides pushed on the application cursor, undoing each by SetBusy(false)
 * or at destruction.
 */
#include "app/ui/waitcursor.h"

#include <QApplication>

namespace kovra {

WaitCursor::~WaitCursor() {
  for (; depth_ > 0; --depth_) QApplication::restoreOverrideCursor();
}

void WaitCursor::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth_;
  } else if (depth_ > 0) {
    QApplication::restoreOverrideCursor();
    --depth_;
  }
}

}  // namespace kovra
