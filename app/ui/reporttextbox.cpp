// The fixed-pitch, read-only text box in which report pages and warnings are shown.
#include "app/ui/reporttextbox.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QString>

namespace kovra {

QPlainTextEdit* NewReportTextBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName("RichTextBox1");
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont font;
  // Several families are listed so that a fixed-pitch font is found on systems without the first
  // one; the monospace hint and fixed pitch steer Qt's fallback when none of them is installed.
  font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(10);
  box->setFont(font);
  return box;
}

void SetReportText(QPlainTextEdit& box, const std::string& text) {
  QString shown = QString::fromStdString(text);
  // Each CR LF of the report becomes one LF, so that every report line shows as a single line in
  // the box.
  shown.replace("\r\n", "\n");
  box.setPlainText(shown);
}

}  // namespace kovra
