/*
 * Opens windows by id through the opener map, each one built under a wait cursor and a busy guard.
 * A window opened modally is run, passed to its closed callback and deleted at once; any other is
 * kept in the per-id holder array that Window reads and CloseAll resets. For held windows, the
 * closed callback runs on every finished signal.
 */
#include "app/ui/windowopeners.h"

#include <QPointer>

#include "app/project/busyguard.h"
#include "app/ui/waitcursor.h"

namespace kovra {

QDialog* WindowOpeners::Open(WindowId id, QWidget* owner, Opening opening) {
  const auto found = openers_.find(id);
  if (found == openers_.end() || id == WindowId::kNone || id == WindowId::kCount) return nullptr;
  const WindowOpener& opener = found->second;
  const auto make = [&] {
    WaitCursor pointer;
    BusyGuard busy(pointer);
    return opener.make(owner);
  };
  if (opening == Opening::kModal) {
    // QPointer goes null if the dialog is deleted during exec, which skips the closed callback;
    // deleting its null data then does nothing.
    QPointer<QDialog> window = make();
    if (!window) return nullptr;
    const int result = window->exec();
    if (window && opener.closed) opener.closed(*window, result);
    delete window.data();
    return nullptr;
  }
  QDialog* window = Holder(id).Open(owner, make);
  if (window && opener.closed)
    QObject::connect(window, &QDialog::finished, window,
                     [closed = opener.closed, window](int result) { closed(*window, result); });
  return window;
}

QDialog* WindowOpeners::Window(WindowId id) const {
  if (id == WindowId::kNone || id == WindowId::kCount) return nullptr;
  return open_[static_cast<std::size_t>(id)].Get();
}

void WindowOpeners::CloseAll() {
  for (WindowHolder<QDialog>& holder : open_) holder.Reset();
}

}  // namespace kovra
