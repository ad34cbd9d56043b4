// The command buttons of the utility dialogs.
#pragma once

#include <QPushButton>
#include <QString>

#include "app/ui/helpbutton.h"

namespace kovra {

// A command button; only the default button answers Enter.
inline QPushButton* DialogButton(const char* objectName, const QString& caption, bool isDefault = false) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

// "Help" of the utility dialogs: the window's Help button (WindowHelpButton).
// It names no topic of its own, so F1 on it opens what the button opens.
inline QPushButton* DialogHelpButton(const char* objectName, Messages& messages) {
  QPushButton* help = WindowHelpButton(objectName, messages);
  help->setAutoDefault(false);
  return help;
}

}  // namespace kovra
