// Tells of every close asked of a window, before the window decides on it.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kovra {

// While it lives, `closeAsked` runs for every close asked of `watched` (its
// close box, Alt+F4, or the program closing it), before the window's own close
// handling decides whether it closes. A false from it keeps the window open:
// the window never hears of that close. The window may go first.
class CloseWatch : public QObject {
public:
  CloseWatch(QWidget* watched, std::function<bool()> closeAsked);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<bool()> closeAsked_;
};

}  // namespace kovra
