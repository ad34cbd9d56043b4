// The command buttons of the utility dialogs.
#pragma once

#include <QPushButton>
#include <QString>

#include "app/shell/helptopic.h"

namespace kovra {

// The help topic of every dialog's Help button.
inline constexpr int kHelpButtonHelp = 5001;

// A command button; only the default button answers Enter.
inline QPushButton* DialogButton(const char* objectName, const QString& caption, bool isDefault = false) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

// "Help": shows the help topic on using the help.
inline QPushButton* HelpButton(const char* objectName) {
  QPushButton* help = DialogButton(objectName, QStringLiteral("Help"));
  help->setProperty("helpContext", kHelpButtonHelp);
  QObject::connect(help, &QPushButton::clicked, [] { ShowHelpTopic(kHelpButtonHelp); });
  return help;
}

}  // namespace kovra
