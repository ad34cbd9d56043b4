// One way to open a modeless window over the window that asked for it: the
// owner is disabled while the window is open, and enabled, raised and
// activated again when the window goes, however it is closed.
#pragma once

#include <QPointer>
#include <functional>
#include <utility>

class QWidget;

namespace kovra {

// Shows `window` (a top-level widget, deleted on close) over `owner`. `onClosed`
// runs after the owner is enabled again (also when there is no owner). The
// window is never modal (whatever it was built as): the owner is disabled
// instead, so that the owner's window can still be asked to close.
//
// The window is never a Qt child of the owner (a disabled owner would disable
// it too): it is made a top-level of its own, and the window manager is told
// to keep it above the owner's window, so that a click on the disabled owner
// cannot bury the window the user works in (a plain window becomes a dialog
// window for this, with the title bar buttons it had). A dialog's accept or
// reject closes it like the close box does.
//
// A window that is no dialog closes with Escape too (CloseOnEscape).
void OpenOverOwner(QWidget* window, QWidget* owner, std::function<void()> onClosed = {});

// Escape closes `window` as its close box does (a dialog's own Escape rejects it):
// the same close path, so whatever its closing gives back is given back.
void CloseOnEscape(QWidget* window);

// The one owner of a window opened by its holder's object: the window may
// close and delete itself at any time (the holder then holds none). Replace
// deletes the window held before the next one opens, so that the old one gives
// its owner back before the new one takes it; what is left goes with the holder.
template <typename Window>
class WindowHolder {
public:
  WindowHolder() = default;
  explicit WindowHolder(Window* window) : window_(window) {}
  ~WindowHolder() { Reset(); }
  WindowHolder(const WindowHolder&) = delete;
  WindowHolder& operator=(const WindowHolder&) = delete;

  Window* Get() const { return window_.data(); }
  Window* operator->() const { return window_.data(); }
  explicit operator bool() const { return !window_.isNull(); }

  // Deletes the window held, if it is still open.
  void Reset() { delete window_.data(); }
  // Deletes the window held, then holds what `open` opens.
  template <typename Open>
  Window* Replace(Open&& open) {
    Reset();
    window_ = open();
    return window_.data();
  }
  // The one way a window opens over its owner: the window held before goes,
  // `make` builds the new one, which is held and shown over `owner` (OpenOverOwner).
  template <typename Make>
  Window* Open(QWidget* owner, Make&& make, std::function<void()> onClosed = {}) {
    Window* window = Replace(std::forward<Make>(make));
    if (window) OpenOverOwner(window, owner, std::move(onClosed));
    return window;
  }

private:
  QPointer<Window> window_;
};

}  // namespace kovra
