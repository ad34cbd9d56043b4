// SelectAllText for the dialogs' text boxes: a box that gets the focus has its
// whole text selected, ready to be typed over.
#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace kovra {

class SelectAllOnFocus : public QObject {
public:
  using QObject::QObject;

  // Installs one filter, owned by `owner`, on every box.
  static void Install(QObject* owner, std::initializer_list<QLineEdit*> boxes) {
    auto* filter = new SelectAllOnFocus(owner);
    for (QLineEdit* box : boxes) box->installEventFilter(filter);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Selected after the focus change has finished, which would clear it otherwise.
    if (event->type() == QEvent::FocusIn)
      if (auto* box = qobject_cast<QLineEdit*>(watched))
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return false;
  }
};

}  // namespace kovra
