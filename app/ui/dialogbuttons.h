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

// "Help" of the utility dialogs: shows the topic on using the help, which is also its own F1 topic.
inline QPushButton* UsingHelpButton(const char* objectName) {
  QPushButton* help = HelpButton(HelpTopic::kUsingHelp, objectName);
  help->setAutoDefault(false);
  SetHelpTopic(*help, HelpTopic::kUsingHelp);
  return help;
}

}  // namespace kovra
