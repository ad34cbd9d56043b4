// The project description dialog's widgets over its load and unload rules.
#include "app/ui/frmkovradesc.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/ui/helpbutton.h"

namespace kovra {

// Builds the dialog only after form_.Load(), so each widget starts from the loaded title,
// description and unit choice. The dialog ends through accept, reject or done(kNextForm), and each
// of these goes through Store or Cancel at most once.
frmKOVRADesc::frmKOVRADesc(ProjectState& state, Messages& messages, std::function<void()> clearReportPages,
                           QWidget* parent)
    : QDialog(parent), form_(state, messages, std::move(clearReportPages)), messages_(messages) {
  setObjectName(QStringLiteral("frmKOVRADesc"));
  setWindowTitle(QStringLiteral("Project Description"));
  SetHelpTopic(*this, HelpTopic::kDescription);
  form_.Load();

  auto* texts = new QGroupBox(QStringLiteral("Title and description"));
  texts->setObjectName(QStringLiteral("Frame2"));
  auto* textsBox = new QVBoxLayout(texts);
  auto* titleRow = new QHBoxLayout;
  auto* titleLabel = new QLabel(QStringLiteral("Title"));
  titleLabel->setObjectName(QStringLiteral("Label1"));
  title_ = new QLineEdit(QString::fromStdString(form_.Title()));
  title_->setObjectName(QStringLiteral("Text1"));
  // A title longer than the box is read from its start, not from its end.
  title_->setCursorPosition(0);
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(title_);
  textsBox->addLayout(titleRow);
  // The form keeps CR LF line ends, but the edit box works with LF, so each "\r\n" becomes "\n"
  // here and turns back into "\r\n" in Store and LimitDescription.
  description_ = new QPlainTextEdit(QString::fromStdString(form_.Description()).replace("\r\n", "\n"));
  description_->setObjectName(QStringLiteral("Text2"));
  description_->setTabChangesFocus(true);  // Tab follows the dialog's tab order
  textsBox->addWidget(description_);
  // Every keystroke or paste checks the length again, so the box never holds more text than the
  // form's limit.
  connect(description_, &QPlainTextEdit::textChanged, this, &frmKOVRADesc::LimitDescription);

  auto* unitFrame = new QGroupBox(QStringLiteral("Current units"));
  unitFrame->setObjectName(QStringLiteral("Frame1"));
  auto* unitBox = new QVBoxLayout(unitFrame);
  units_ = new QButtonGroup(this);
  const char* captions[] = {"feet, lbs", "meters, kN"};
  // The button ids 0 and 1 are the unit codes of the form, so checkedId() passed to form_.Accept
  // is the chosen unit. A unit the form disables stays in view but cannot be picked. If Units() is
  // neither 0 nor 1, no option starts checked and checkedId() gives -1.
  for (int u = 0; u < 2; ++u) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[u]));
    option->setObjectName(QStringLiteral("Option1_%1").arg(u));
    option->setEnabled(form_.UnitOptionEnabled(u));
    option->setChecked(u == form_.Units());
    units_->addButton(option, u);
    unitBox->addWidget(option);
  }

  // These buttons are not auto-default, so Enter anywhere runs only OK, the one default button.
  auto button = [](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* help = WindowHelpButton("Command3", messages_);
  help->setAutoDefault(false);
  QPushButton* ok = button("Command2", QStringLiteral("OK"));
  QPushButton* cancel = button("Command1", QStringLiteral("Cancel"));
  QPushButton* next = button("Command4", QStringLiteral("Next Form"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &frmKOVRADesc::accept);
  connect(cancel, &QPushButton::clicked, this, &frmKOVRADesc::reject);
  // Next Form stores the values as OK does, but it closes with kNextForm rather than Accepted, so
  // the caller's exec() knows to open the parameter form.
  connect(next, &QPushButton::clicked, this, [this] {
    Store();
    done(kNextForm);
  });

  auto* buttons = new QGridLayout;
  buttons->addWidget(help, 0, 0);
  buttons->addWidget(ok, 0, 1);
  buttons->addWidget(cancel, 1, 0);
  buttons->addWidget(next, 1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(unitFrame);
  bottom->addStretch();
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texts);
  layout->addLayout(bottom);
  const QList<QWidget*> order{title_, description_, units_->button(0), units_->button(1), help, cancel,
                              ok,     next};
  // Chains each control to the next one: title, description, both unit options, Help, Cancel, OK,
  // Next Form.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The form's one limit, counted as stored (CR LF line ends, characters not bytes).
void frmKOVRADesc::LimitDescription() {
  // Checks the text in its stored form, where each line break takes two characters. For example,
  // "ab\ncd" is checked as "ab\r\ncd".
  const std::string text = description_->toPlainText().replace("\n", "\r\n").toStdString();
  const std::string cut = DescriptionForm::LimitDescription(text);
  // If the size is unchanged, the text is within the limit and the box, with its cursor, is left
  // as it is.
  if (cut.size() == text.size()) return;
  // Without the blocker, setPlainText would emit textChanged and run this method again.
  const QSignalBlocker block(description_);
  description_->setPlainText(QString::fromStdString(cut).replace("\r\n", "\n"));
  // Puts the cursor at the end, where the text was cut.
  description_->moveCursor(QTextCursor::End);
}

void frmKOVRADesc::Store() {
  // With stored_, the values are accepted at most once. Next Form stores and then calls done(),
  // and after that no accept stores again and no reject cancels what was stored.
  if (stored_) return;
  stored_ = true;
  const QString description = description_->toPlainText().replace("\n", "\r\n");
  form_.Accept(title_->text().toStdString(), description.toStdString(), units_->checkedId());
}

void frmKOVRADesc::accept() {
  Store();
  QDialog::accept();
}

void frmKOVRADesc::reject() {
  // The form is cancelled only when nothing was stored, so a reject that follows OK or Next Form
  // leaves the stored values alone.
  if (!stored_) form_.Cancel();
  stored_ = true;
  QDialog::reject();
}

}  // namespace kovra
