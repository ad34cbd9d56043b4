#include "app/ui/ownedwindow.h"

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include "app/ui/windowplacement.h"

namespace kovra {

namespace {

// Lives as the window's child: gives the owner back when the window is hidden by
// a close, accept or reject (not by the desktop minimising it), or at the
// latest when the window is deleted; once.
class OwnerReturn : public QObject {
public:
  OwnerReturn(QWidget* window, QWidget* owner, std::function<void()> onClosed)
      : QObject(window), owner_(owner), onClosed_(std::move(onClosed)) {
    window->installEventFilter(this);
  }
  ~OwnerReturn() override { GiveBack(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous()) GiveBack();
    return QObject::eventFilter(watched, event);
  }

private:
  void GiveBack() {
    if (given_) return;
    given_ = true;
    if (owner_) {
      owner_->setEnabled(true);
      owner_->raise();
      owner_->activateWindow();
    }
    if (onClosed_) onClosed_();
  }

  QPointer<QWidget> owner_;
  std::function<void()> onClosed_;
  bool given_ = false;
};

// X11 window managers keep a window over the one it is transient for only
// where the window is of a kind that has such a parent (a dialog, a tool
// window): Qt marks no plain top-level window transient there. A plain window
// over an owner becomes a dialog window that keeps the title bar buttons it had.
void MakeTransientKind(QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  if ((flags & Qt::WindowType_Mask) != Qt::Window) return;
  Qt::WindowFlags kept = flags & ~Qt::WindowType_Mask;
  if (!(flags & Qt::CustomizeWindowHint))
    kept |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
            Qt::WindowCloseButtonHint;
  window->setWindowFlags(kept | Qt::Dialog);
}

}  // namespace

void CloseOnEscape(QWidget* window) {
  if (window->findChild<QShortcut*>("closeOnEscape", Qt::FindDirectChildrenOnly)) return;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  shortcut->setObjectName("closeOnEscape");
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

void OpenOverOwner(QWidget* window, QWidget* owner, std::function<void()> onClosed) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  if (window->parentWidget()) window->setParent(nullptr, window->windowFlags() | Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::NonModal);
  // Before Qt 6.3 a dialog's accept and reject only hid it.
  if (auto* dialog = qobject_cast<QDialog*>(window))
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  if (ownerWindow) {
    ownerWindow->setEnabled(false);
    MakeTransientKind(window);
    ownerWindow->winId();
    window->winId();
    window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
  }
  new OwnerReturn(window, ownerWindow, std::move(onClosed));
  if (!qobject_cast<QDialog*>(window)) CloseOnEscape(window);
  // Placed before it is shown: a window that did not size itself takes its
  // layout's size now, as showing it would, not the default size.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  FitAndCenterOnScreen(*window);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace kovra
