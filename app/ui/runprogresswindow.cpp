// The window of a laminated run and its registrations with the windows that may stop it.
#include "app/ui/runprogresswindow.h"

#include <utility>

#include "app/ui/closequestion.h"
#include "app/ui/closewatch.h"

namespace kovra {

namespace {

constexpr int kProgressWidth = 460;

const char* const kLaminatedRunText =
    "The laminated model is running in the background and may take a few minutes to complete.  Click on "
    "Cancel at any time to stop calculations.";

}  // namespace

RunProgressWindow::RunProgressWindow(QWidget* owner, frmMain* main) : owner_(owner), main_(main) {}

RunProgressWindow::~RunProgressWindow() {
  Close();
}

void RunProgressWindow::Open() {
  window_.Open(owner_, [] {
    auto* window = new frmNembaCalc;
    // Wide enough for the notice to wrap into a few full lines.
    window->setMinimumWidth(kProgressWidth);
    return window;
  });
  open_ = true;
  stopAsked_ = false;
  if (owner_)
    ownerCloseWatch_ =
        std::make_unique<CloseWatch>(owner_->window(), [this] { return StopForOwnersClose(); });
  if (main_) task_ = main_->StartStoppableTask([this] { stopAsked_ = true; });
}

void RunProgressWindow::Close() {
  if (!open_) return;
  open_ = false;
  ownerCloseWatch_.reset();
  window_.Reset();
  // Last: a close of the main window asked for meanwhile goes ahead from here.
  if (main_ && task_) main_->EndStoppableTask(*std::exchange(task_, std::nullopt));
}

bool RunProgressWindow::StopForOwnersClose() {
  if (CloseQuestion* question = CloseQuestionOf(owner_->window()); question && !question->ConfirmClose())
    return false;
  stopAsked_ = true;
  return true;
}

bool RunProgressWindow::CancelRequested() {
  return open_ && (stopAsked_ || !window_ || window_->NembaCancel());
}

std::unique_ptr<RunProgress> OpenLaminatedRunWindow(QWidget* owner, frmMain* main) {
  auto progress = std::make_unique<RunProgressWindow>(owner, main);
  progress->Open();
  if (frmNembaCalc* window = progress->Window()) {
    window->SetNotice(QString::fromLatin1(kLaminatedRunText));
    window->StartClock();
  }
  return progress;
}

}  // namespace kovra
