// The window a message box, question or file/print dialog belongs to.
#pragma once

class QWidget;

namespace kovra {

// Chosen when the box is shown: the active modal dialog, else the active
// window, else `mainWindow`. A disabled window is never chosen (a box over it
// would be disabled too); when the main window is disabled, the enabled window
// opened over it is. The box then stays in front of the window the user works
// in, and that window is the one raised when the box closes.
QWidget* DialogParent(QWidget* mainWindow);

}  // namespace kovra
