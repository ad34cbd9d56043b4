// Tells of every close asked of a window.
#include "app/ui/closewatch.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace kovra {

CloseWatch::CloseWatch(QWidget* watched, std::function<bool()> closeAsked)
    : closeAsked_(std::move(closeAsked)) {
  watched->installEventFilter(this);
}

bool CloseWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && !closeAsked_()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kovra
