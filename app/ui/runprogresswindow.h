// The window of a laminated run, with its Cancel, over the window that started the run; a close of the
// main window meanwhile stops the run first.
#pragma once

#include <QString>

#include "app/ui/frmnembacalc.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/mainview.h"

class QWidget;

namespace kovra {

class frmMain;

// Opens frmNembaCalc over `owner` (which takes no command while it is open)
// and, while it is open, registers the run with `main`
// (frmMain::StartStoppableTask): closing the main window then asks the run to
// stop, and the program closes once it has. `main` may be null (no main
// window to stop the run from). The window goes with this object.
class RunProgressWindow : public RunProgress {
public:
  RunProgressWindow(QWidget* owner, frmMain* main) : owner_(owner), main_(main) {}
  ~RunProgressWindow() override { Close(); }
  RunProgressWindow(const RunProgressWindow&) = delete;
  RunProgressWindow& operator=(const RunProgressWindow&) = delete;

  void Open();
  void Close();
  // The open window, null once it was closed from its title bar or by Escape.
  frmNembaCalc* Window() const { return window_.Get(); }
  // The window's Cancel, its close box or Escape (it is gone then), or a
  // close of the main window; false once the window was closed by Close.
  bool CancelRequested() override;

private:
  QWidget* owner_;
  frmMain* main_;
  WindowHolder<frmNembaCalc> window_;
  bool open_ = false;
  bool mainClosing_ = false;
};

// The window of one laminated run of the Stability Factors: what it is, and the time it has run.
std::unique_ptr<RunProgress> OpenLaminatedRunWindow(QWidget* owner, frmMain* main);

}  // namespace kovra
