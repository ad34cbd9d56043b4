// The File Conversion Utility dialog.
#include "app/ui/frmconvert.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/project/projectconversion.h"
#include "app/project/projectstate.h"
#include "app/shell/messages.h"
#include "app/ui/helpbutton.h"

namespace kovra {

FrmConvert::FrmConvert(ProjectState& state, Messages& messages, int& convertFileOption, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), convertFileOption_(convertFileOption) {
  setObjectName("frmConvert");
  setWindowTitle("File Conversion Utility");
  SetHelpTopic(*this, HelpTopic::kConversion);
  // Runs on every opening of the dialog, before any widget is built.
  BeginFileConversion(messages_);

  auto* units = new QGroupBox("Units", this);
  auto* unitsLayout = new QVBoxLayout(units);
  const char* unitCaptions[2] = {"feet, psi, pcf", "meters, MPa, kN/m3"};
  for (int i = 0; i < 2; ++i) {
    targetOption_[i] = new QRadioButton(unitCaptions[i], units);
    targetOption_[i]->setObjectName(QString("Option1_%1").arg(i));
    unitsLayout->addWidget(targetOption_[i]);
  }
  // Units 1 selects the metric button; any other value is treated as English.
  const int current = state_.Units == 1 ? 1 : 0;
  // The project's current system is disabled and the other one is checked, so Convert can only
  // target the other system.
  targetOption_[current]->setEnabled(false);
  targetOption_[1 - current]->setChecked(true);

  auto* files = new QGroupBox("File options", this);
  auto* filesLayout = new QVBoxLayout(files);
  const char* fileCaptions[2] = {"Load converted project ", "Keep original project"};
  for (int i = 0; i < 2; ++i) {
    fileOption_[i] = new QRadioButton(fileCaptions[i], files);
    fileOption_[i]->setObjectName(QString("Option2_%1").arg(i));
    filesLayout->addWidget(fileOption_[i]);
  }
  // The remembered file option is restored: only 1 picks the second button, and any other value
  // picks the first.
  fileOption_[convertFileOption_ == 1 ? 1 : 0]->setChecked(true);
  // The second file option stays disabled, so it is checked only when a remembered 1 is restored.
  fileOption_[1]->setEnabled(false);

  auto* convert = new QPushButton("Convert", this);
  convert->setObjectName("Command2");
  convert->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command1");
  auto* help = WindowHelpButton("Command3", messages_);
  connect(convert, &QPushButton::clicked, this, [this] { Convert(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(convert);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(units);
  layout->addWidget(files);
  layout->addLayout(buttons);
}

void FrmConvert::Convert() {
  // Target 1 is metric and 0 is English, matching the button order above.
  const int target = targetOption_[1]->isChecked() ? 1 : 0;
  RunFileConversion(state_, target, messages_);
  accept();
}

// Every close passes through here, whether Convert's accept, Cancel's reject or the close box, so
// the file option is written back to the caller's variable however the dialog ends.
void FrmConvert::done(int result) {
  convertFileOption_ = fileOption_[1]->isChecked() ? 1 : 0;
  QDialog::done(result);
}

}  // namespace kovra
