#include "app/platform/dialogparent.h"

#include <QApplication>
#include <QWidget>

namespace kovra {

namespace {

bool Usable(const QWidget* window) {
  return window && window->isVisible() && window->isEnabled() && window->windowType() != Qt::Popup &&
         window->windowType() != Qt::ToolTip;
}

}  // namespace

QWidget* DialogParent(QWidget* mainWindow) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (Usable(active)) return active;
  if (!mainWindow || mainWindow->isEnabled()) return mainWindow;
  // The program is not the active one: the enabled window over the disabled main window.
  QWidget* chosen = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != mainWindow && Usable(top)) chosen = top;
  return chosen;
}

}  // namespace kovra
