// The window of a laminated run and its registration with the main window.
#include "app/ui/runprogresswindow.h"

#include "app/ui/frmmain.h"

namespace kovra {

namespace {

constexpr int kProgressWidth = 460;

const char* const kLaminatedRunText =
    "The laminated model is running in the background and may take a few minutes to complete.  Click on "
    "Cancel at any time to stop calculations.";

}  // namespace

void RunProgressWindow::Open() {
  window_.Open(owner_, [] {
    auto* window = new frmNembaCalc;
    // Wide enough for the notice to wrap into a few full lines.
    window->setMinimumWidth(kProgressWidth);
    return window;
  });
  open_ = true;
  mainClosing_ = false;
  if (main_) main_->StartStoppableTask([this] { mainClosing_ = true; });
}

void RunProgressWindow::Close() {
  if (!open_) return;
  open_ = false;
  window_.Reset();
  // Last: a close of the main window asked for meanwhile goes ahead from here.
  if (main_) main_->EndStoppableTask();
}

bool RunProgressWindow::CancelRequested() {
  return open_ && (mainClosing_ || !window_ || window_->NembaCancel());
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
