// The one map from a window id to the opener of its window, and the one place
// that opens every window a menu row names.
//
// Adding a window: the window class, one menu row naming its id
// (app/uicore/mainmenus.cpp) and one entry of the program's map
// (KovraApp::Openers).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>

#include "app/ui/ownedwindow.h"
#include "app/uicore/windowid.h"

namespace kovra {

struct WindowOpener {
  // Builds the window, not shown yet. It sets its own help topic.
  std::function<QDialog*(QWidget* owner)> make;
  // What follows the window's closing, with its result, while the window still
  // exists. Not run for a window the program deletes at its end.
  std::function<void(QDialog& window, int result)> closed;
};

using WindowOpenerMap = std::map<WindowId, WindowOpener>;

class WindowOpeners {
public:
  explicit WindowOpeners(WindowOpenerMap openers = {}) : openers_(std::move(openers)) {}

  bool Has(WindowId id) const { return openers_.count(id) != 0; }
  // Builds window `id` (with the hourglass while it builds) and opens it over
  // `owner`: held here and shown over the owner until it closes (a window of
  // the same id still open goes first), or run modally and deleted when it
  // closes. Returns the window while it is open over its owner, else nullptr.
  // Does nothing for an id without an opener.
  QDialog* Open(WindowId id, QWidget* owner, Opening opening);
  // The window of `id` open over its owner, if any.
  QDialog* Window(WindowId id) const;
  // Deletes every window still open over its owner (the program's end).
  void CloseAll();

private:
  WindowHolder<QDialog>& Holder(WindowId id) { return open_[static_cast<std::size_t>(id)]; }

  WindowOpenerMap openers_;
  std::array<WindowHolder<QDialog>, static_cast<std::size_t>(WindowId::kCount)> open_;
};

}  // namespace kovra
