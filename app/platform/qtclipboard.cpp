// The clipboard through QClipboard.
#include "app/platform/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace kovra {

void QtClipboard::SetText(const std::string& text, bool clearFirst) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clearFirst) clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

}  // namespace kovra
