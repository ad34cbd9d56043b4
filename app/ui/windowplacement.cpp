// Placing a window on its screen: shrunk to fit, then centred.
#include "app/ui/windowplacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/shell/windowlayout.h"

namespace kovra {

void FitAndCenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window.resize(std::min(window.width(), area.width()), std::min(window.height(), area.height()));
  const QSize frame = window.frameGeometry().size().expandedTo(window.size());
  const Position place = CenterForm(area.width(), area.height(), frame.width(), frame.height());
  window.move(area.left() + place.left, area.top() + place.top);
}

}  // namespace kovra
