// One way to open a modeless window over the window that asked for it: the
// owner is disabled while the window is open, and enabled, raised and
// activated again when the window goes, however it is closed.
#pragma once

#include <functional>

class QWidget;

namespace kovra {

// Shows `window` (a top-level widget, deleted on close) over `owner`. `onClosed`
// runs after the owner is enabled again (also when there is no owner).
void OpenOverOwner(QWidget* window, QWidget* owner, std::function<void()> onClosed = {});

}  // namespace kovra
