// Tells of every close asked of a window, before the window decides on it.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kovra {

// While it lives, `closeAsked` runs for every close asked of `watched` (its
// close box, Alt+F4, or the program closing it), before the window's own close
// handling decides whether it closes. The window may go first.
class CloseWatch : public QObject {
public:
  CloseWatch(QWidget* watched, std::function<void()> closeAsked);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void()> closeAsked_;
};

}  // namespace kovra
