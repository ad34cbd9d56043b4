// A window that asks before it closes, asked by the work that stops when it closes.
#pragma once

#include <QWidget>

namespace kovra {

// A window whose close may ask the user first (the parameter form with changes
// of the user's). Work that stops when such a window closes (the window's run)
// asks it before stopping, so that a No keeps both the window and the work.
class CloseQuestion {
public:
  // Asks what the window's own close would ask: true when the close may go
  // ahead, and the window then closes without asking again.
  virtual bool ConfirmClose() = 0;

protected:
  ~CloseQuestion() = default;
};

// The question of `window`; null for a window that closes without one.
inline CloseQuestion* CloseQuestionOf(QWidget* window) {
  return dynamic_cast<CloseQuestion*>(window);
}

}  // namespace kovra
