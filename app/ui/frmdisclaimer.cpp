// The liability disclaimer.
#include "app/ui/frmdisclaimer.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/helpbutton.h"

namespace kovra {

frmDisclaimer::frmDisclaimer(const std::string& productShortName, QWidget* parent) : QDialog(parent) {
  setObjectName("frmDisclaimer");
  SetHelpTopic(*this, HelpTopic::kUpdates);
  setWindowTitle(QString::fromStdString(DisclaimerCaption(productShortName)));
  auto* text = new QLabel(QString::fromStdString(DisclaimerText()), this);
  text->setObjectName("lblDisclaimer");
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The text can be selected with the mouse so it can be copied, but it cannot be edited.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The long sentence is broken in two lines so that it fits beside the clause.
  chkShow_ = new QCheckBox(QString(kDisclaimerDoNotShowText).replace(". Please", ".\nPlease"), this);
  chkShow_->setObjectName("chkShow");
  auto* accept = new QPushButton("Accept and Continue", this);
  accept->setObjectName("Command1");
  auto* decline = new QPushButton("Do not Accept and Exit", this);
  decline->setObjectName("cmdNoAccept");
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  // The flag is set before reject because the close box and Escape also reject; only this path
  // marks the answer as declined by the button.
  connect(decline, &QPushButton::clicked, this, [this] {
    declinedByButton_ = true;
    reject();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(accept);
  buttons->addWidget(decline);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(chkShow_);
  layout->addLayout(buttons);
  accept->setDefault(true);
}

DisclaimerAnswer frmDisclaimer::Ask() {
  // The flag is reset on every showing, since the same window may be asked again and an earlier
  // decline must not carry over.
  declinedByButton_ = false;
  const bool accepted = exec() == QDialog::Accepted;
  // The do-not-show choice only counts on acceptance: a decline reports false for it even when the
  // box is ticked.
  return DisclaimerAnswer{accepted, accepted && chkShow_->isChecked()};
}

}  // namespace kovra
