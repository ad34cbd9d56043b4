#include "app/ui/ownedwindow.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "app/ui/windowplacement.h"

namespace kovra {

void OpenOverOwner(QWidget* window, QWidget* owner, std::function<void()> onClosed) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (owner) owner->setEnabled(false);
  QPointer<QWidget> guardedOwner(owner);
  QObject::connect(window, &QObject::destroyed, [guardedOwner, onClosed] {
    if (guardedOwner) {
      guardedOwner->setEnabled(true);
      guardedOwner->raise();
      guardedOwner->activateWindow();
    }
    if (onClosed) onClosed();
  });
  FitAndCenterOnScreen(*window);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace kovra
