// Placing a window on its screen: shrunk to fit, then centred.
#include "app/ui/windowplacement.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/shell/windowlayout.h"

namespace kovra {

namespace {

// Room for a title bar and borders while the desktop has not yet framed the window.
constexpr QSize kAssumedFrame{12, 40};
// When the desktop has framed a new window, a moment after it is shown.
constexpr int kFramedAfterMs = 250;

// The frame the desktop adds around a window: the window's own once it is shown,
// else that of another window already shown, else an assumed one.
QSize FrameExtra(const QWidget& window) {
  const auto extraOf = [](const QWidget& w) { return w.frameGeometry().size() - w.geometry().size(); };
  if (window.isVisible()) {
    const QSize own = extraOf(window);
    if (own.width() > 0 || own.height() > 0) return own;
  }
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &window || !top->isVisible() || top->windowType() == Qt::Popup) continue;
    const QSize extra = extraOf(*top);
    if (extra.width() > 0 || extra.height() > 0) return extra;
  }
  return kAssumedFrame;
}

void Place(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize extra = FrameExtra(window);
  window.resize(std::min(window.width(), area.width() - extra.width()),
                std::min(window.height(), area.height() - extra.height()));
  const QSize frame = window.size() + extra;
  const Position place = CenterForm(area.width(), area.height(), frame.width(), frame.height());
  window.move(area.left() + place.left, area.top() + place.top);
}

}  // namespace

void FitAndCenterOnScreen(QWidget& window) {
  Place(window);
  if (window.isVisible()) return;
  // The frame is the desktop's: once it is known, a window it pushes off the screen is placed again.
  QPointer<QWidget> guarded(&window);
  QTimer::singleShot(kFramedAfterMs, &window, [guarded] {
    if (!guarded || !guarded->isVisible() || !guarded->screen()) return;
    if (!guarded->screen()->availableGeometry().contains(guarded->frameGeometry())) Place(*guarded);
  });
}

}  // namespace kovra
