// The clipboard through QClipboard.
#include "app/platform/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace kovra {

void QtClipboard::SetText(const std::string& text, bool clearFirst) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clearFirst) clipboard->clear();
  // The report pages hold CR LF; the desktop's programs expect LF alone.
  clipboard->setText(QString::fromStdString(text).replace("\r\n", "\n"));
}

}  // namespace kovra
