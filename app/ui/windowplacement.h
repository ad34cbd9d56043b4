// Placing a window on its screen: shrunk to fit, then centred.
#pragma once

class QWidget;

namespace kovra {

// Shrinks the window to the screen's available area when it is larger, then
// centres it there (CenterForm: an edge that would leave the screen goes to 0).
void FitAndCenterOnScreen(QWidget& window);

}  // namespace kovra
