// The warnings pop-up: a long warnings text in a scrolling box, shown modally.
#include "app/ui/frmpopup.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/reporttextbox.h"
#include "app/ui/windowplacement.h"

namespace kovra {

frmPopUp::frmPopUp(const std::string& warnings, QWidget* parent) : QDialog(parent) {
  setObjectName("frmPopUp");
  setWindowTitle("KOVRA Warnings");
  auto* layout = new QVBoxLayout(this);
  QPlainTextEdit* text = NewReportTextBox(this);
  // Unlike the report pages the warnings are not broken into lines: each is one paragraph.
  text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  SetReportText(*text, warnings);
  layout->addWidget(text);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(700, 420);
  FitAndCenterOnScreen(*this);
}

}  // namespace kovra
