// Progress window of laminated graph runs.
#include "app/ui/frmnembacalc.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kovra {

namespace {

const char* const kNoticeText =
    "The Nembaform solution option for parametric graphs may take several minutes to complete.  Click on "
    "Cancel at "
    "any time to stop calculations. ";

// A few times a second: the seconds shown never lag by more than a quarter.
constexpr int kClockIntervalMs = 250;

}  // namespace

// Builds a "Progress Log" box with the progress line above the word-wrapped notice, and Cancel
// centred below it; the cancel flag starts false from its initializer.
frmNembaCalc::frmNembaCalc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNembaCalc"));
  setWindowTitle(QStringLiteral("KOVRA-NEMBA Calculations"));

  auto* frame = new QGroupBox(QStringLiteral("Progress Log"), this);
  frame->setObjectName(QStringLiteral("fraProgress"));
  lblProg_ = new QLabel(frame);
  lblProg_->setObjectName(QStringLiteral("lblProg"));
  notice_ = new QLabel(QString::fromLatin1(kNoticeText), frame);
  notice_->setObjectName(QStringLiteral("Label1"));
  notice_->setWordWrap(true);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(lblProg_);
  frameLayout->addWidget(notice_);

  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Cancel only sets the flag and leaves the window open; the run stops when its runner next asks
  // NembaCancel.
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
}

// Once StartClock has run, text set here lasts only until the next clock tick overwrites the
// progress line.
void frmNembaCalc::SetProgress(const QString& text) {
  lblProg_->setText(text);
}

void frmNembaCalc::SetNotice(const QString& text) {
  notice_->setText(text);
}

void frmNembaCalc::StartClock() {
  // Each call restarts the elapsed count from zero; the timer itself is made once and reused.
  started_.start();
  if (!clock_) {
    clock_ = new QTimer(this);
    clock_->setInterval(kClockIntervalMs);
    connect(clock_, &QTimer::timeout, this, [this] { ShowClock(); });
  }
  clock_->start();
  // Shows 0:00 at once instead of after the first interval.
  ShowClock();
}

void frmNembaCalc::ShowClock() {
  // Integer division drops the fraction: 125,300 ms gives 125 seconds, shown as "2:05", with
  // minutes unpadded and seconds padded to two digits.
  const qint64 seconds = started_.elapsed() / 1000;
  lblProg_->setText(
      QStringLiteral("Calculating... %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

void frmNembaCalc::closeEvent(QCloseEvent* event) {
  // Only the user's close counts as Cancel; the runner closes the window when it is done.
  if (event->spontaneous()) nembaCancel_ = true;
  QDialog::closeEvent(event);
}

void frmNembaCalc::cmdCancel_Click() {
  nembaCancel_ = true;
}

}  // namespace kovra
