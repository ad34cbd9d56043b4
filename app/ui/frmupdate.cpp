// "Program Updates for KOVRA-NEMBA".
#include "app/ui/frmupdate.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/helpbutton.h"

namespace kovra {

frmUpdate::frmUpdate(UpdateSessionDeps deps, Options options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)) {
  setObjectName("frmUpdate");
  SetHelpTopic(*this, HelpTopic::kUpdates);
  setWindowTitle(QString::fromStdString("Program Updates for " + deps.productShortName));
  auto* layout = new QVBoxLayout(this);
  AddVersionInfo(*layout, FormatVersion(deps.current));
  layout->addSpacing(6);
  lblLastVer_ = new QLabel("Version Available: ", this);
  lblLastVer_->setObjectName("lblLastVer");
  // A refused server address is named in full: it goes on a line of its own.
  lblLastVer_->setWordWrap(true);
  layout->addWidget(lblLastVer_);
  layout->addLayout(CommandRow());
  layout->addLayout(ProgressRow());
  layout->addStretch(1);
  layout->addLayout(BottomRow());
  setMinimumWidth(460);
  resize(540, sizeHint().height());

  // Once the setup program runs, this window closes first and the program
  // then closes the normal way.
  deps.closeProgram = [this, closeProgram = std::move(deps.closeProgram)] {
    accept();
    if (closeProgram) QTimer::singleShot(0, closeProgram);
  };
  session_ = std::make_unique<UpdateSession>(std::move(deps), *this);
  connect(cmdCheck_, &QPushButton::clicked, this, [this] { session_->Check(); });
  connect(cmdDownUpdate_, &QPushButton::clicked, this, [this] { session_->Download(); });
  connect(cmdInstall_, &QPushButton::clicked, this, [this] { session_->Install(); });
  SetBusy(false);
}

// The running version, its age and the program's web page.
void frmUpdate::AddVersionInfo(QVBoxLayout& layout, const std::string& version) {
  auto* lblInfo = new QLabel(QString::fromStdString("Current Program Version: " + version +
                                                    "\nCurrent Revision Date: " + ReleaseDateText()),
                             this);
  lblInfo->setObjectName("lblInfo");
  const qint64 days = QDate(kReleaseYear, kReleaseMonth, kReleaseDay).daysTo(QDate::currentDate());
  auto* lblUpdate =
      new QLabel(QString::fromStdString(ReleaseAgeText(static_cast<int>(days))).replace("\r\n", "\n"), this);
  lblUpdate->setObjectName("lblUpdate");
  lblUpdate->setWordWrap(true);
  auto* label2 = new QLabel("URL to program web page:", this);
  const QString url = QString::fromStdString(options_.programPageUrl);
  auto* lblURL = new QLabel("<a href=\"" + url.toHtmlEscaped() + "\">" + url.toHtmlEscaped() + "</a>", this);
  lblURL->setObjectName("lblURL");
  lblURL->setTextFormat(Qt::RichText);
  lblURL->setOpenExternalLinks(true);
  lblURL->setTextInteractionFlags(Qt::TextBrowserInteraction);
  for (QLabel* label : {lblInfo, lblUpdate, label2, lblURL}) layout.addWidget(label);
}

QLayout* frmUpdate::CommandRow() {
  cmdCheck_ = new QPushButton("Check for Updates", this);
  cmdCheck_->setObjectName("cmdCheck");
  cmdDownUpdate_ = new QPushButton("Download Update", this);
  cmdDownUpdate_->setObjectName("cmdDownUpdate");
  cmdInstall_ = new QPushButton("Install Update", this);
  cmdInstall_->setObjectName("cmdInstall");
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {cmdCheck_, cmdDownUpdate_, cmdInstall_}) {
    b->setAutoDefault(false);
    commands->addWidget(b);
  }
  return commands;
}

QLayout* frmUpdate::ProgressRow() {
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  lblbytes_ = new QLabel(this);
  lblbytes_->setObjectName("lblbytes");
  lblbytes_->setMinimumWidth(110);
  auto* bar = new QHBoxLayout;
  bar->addWidget(progress_, 1);
  bar->addWidget(lblbytes_);
  return bar;
}

// "Disable check for program updates" and OK.
QLayout* frmUpdate::BottomRow() {
  chkShow_ = new QCheckBox("Disable check for program updates", this);
  chkShow_->setObjectName("chkShow");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkShow_);
  bottom->addStretch(1);
  bottom->addWidget(ok);
  return bottom;
}

// The session goes first: a transfer still under way gives its busy state back to this window.
frmUpdate::~frmUpdate() {
  session_.reset();
}

// Only what a check found is red; the caption shown before any check is not news.
void frmUpdate::SetLastVersionText(const std::string& text) {
  lblLastVer_->setStyleSheet("QLabel { color: #c00000; }");
  lblLastVer_->setText(QString::fromStdString(text));
}

void frmUpdate::SetDownloadEnabled(bool enabled) {
  downloadEnabled_ = enabled;
  cmdDownUpdate_->setEnabled(enabled && !busy_);
}

void frmUpdate::SetInstallEnabled(bool enabled) {
  installEnabled_ = enabled;
  cmdInstall_->setEnabled(enabled && !busy_);
}

// While a transfer runs the buttons wait; the window itself stays responsive.
void frmUpdate::SetBusy(bool busy) {
  busy_ = busy;
  cmdCheck_->setEnabled(!busy);
  cmdDownUpdate_->setEnabled(downloadEnabled_ && !busy);
  cmdInstall_->setEnabled(installEnabled_ && !busy);
}

void frmUpdate::SetProgress(int percent, qint64 bytes) {
  progress_->setValue(percent);
  lblbytes_->setText(bytes > 0 ? QString::number(bytes) + " bytes" : QString());
}

// Closing forgets the transfer under way; the choice of the box is stored once.
void frmUpdate::done(int result) {
  if (!closed_) {
    closed_ = true;
    if (options_.onClose) options_.onClose(chkShow_->isChecked());
  }
  QDialog::done(result);
}

}  // namespace kovra
