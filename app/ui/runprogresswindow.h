// The window of a laminated run, with its Cancel, over the window that started the run; a close of that
// window or of the main window meanwhile stops the run first (once that window let it close).
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/ui/closewatch.h"
#include "app/ui/frmmain.h"
#include "app/ui/frmnembacalc.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/mainview.h"

class QWidget;

namespace kovra {

// Opens frmNembaCalc over `owner` (which takes no command while it is open).
// While it is open, a close asked of the owner's window (the parameter form's
// close box) stops the run; an owner's window that asks before it closes (a
// CloseQuestion: the form with changes of the user's) asks first, and its No
// keeps the window open and the run going. The run is registered with `main`
// (frmMain::StartStoppableTask, a registration of its own): closing the main
// window then asks the run to stop (the main window asks the windows over it
// first), and the program closes once it has. The
// owner holds its own close until the command that started the run has
// returned (the main window through its registration, the parameter form
// itself). `main` may be null (no main window to stop the run from). The
// window goes with this object.
class RunProgressWindow : public RunProgress {
public:
  RunProgressWindow(QWidget* owner, frmMain* main);
  ~RunProgressWindow() override;
  RunProgressWindow(const RunProgressWindow&) = delete;
  RunProgressWindow& operator=(const RunProgressWindow&) = delete;

  void Open();
  void Close();
  // The open window, null once it was closed from its title bar or by Escape.
  frmNembaCalc* Window() const { return window_.Get(); }
  // The window's Cancel, its close box or Escape (it is gone then), or a
  // close asked of the owner's window or of the main window; false once the
  // window was closed by Close.
  bool CancelRequested() override;

private:
  bool StopForOwnersClose();

  QWidget* owner_;
  frmMain* main_;
  WindowHolder<frmNembaCalc> window_;
  std::unique_ptr<CloseWatch> ownerCloseWatch_;  // while open
  std::optional<StoppableTaskId> task_;          // the registration with main_, while open
  bool open_ = false;
  bool stopAsked_ = false;  // a close of the owner's window or of the main window
};

// The window of one laminated run of the Stability Factors: what it is, and the time it has run.
std::unique_ptr<RunProgress> OpenLaminatedRunWindow(QWidget* owner, frmMain* main);

}  // namespace kovra
