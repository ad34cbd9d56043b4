// What the main window's commands change on the window itself.
//
// frmMain implements it; tests drive MainCommands against a recording one.
#pragma once

#include <memory>
#include <string>

#include "app/uicore/mainmenus.h"
#include "app/uicore/mainservices.h"
#include "app/uicore/windowid.h"

namespace kovra {

// The window a run's results open over: the main window's Stability Factors,
// or the parameter form's Results.
enum class ResultsOrigin { kMainWindow, kParameterForm };

// The window that says a laminated run is going on, with its Cancel, for as
// long as this object lives.
class RunProgress {
public:
  virtual ~RunProgress() = default;
  // Cancel was pressed, the window was closed, or the window it stands over or
  // the main window was asked to close.
  virtual bool CancelRequested() = 0;
};

class MainView {
public:
  virtual ~MainView() = default;

  // A Graph item by its kind; any other item by the command its row runs.
  virtual void SetGraphItemEnabled(int kind, bool enabled) = 0;
  virtual void SetCommandEnabled(Command command, bool enabled) = 0;
  virtual void SetCommandCaption(Command command, const std::string& caption) = 0;

  virtual bool HistoryVisible() const = 0;
  virtual void SetHistoryVisible(bool visible) = 0;

  virtual void RefreshCaption() = 0;     // caption from the project's name and state
  virtual void RefreshRecentMenu() = 0;  // recent-file items from the stored list
  virtual void SetBusy(bool busy) = 0;   // hourglass pointer

  // The window of a menu row, through its one opener, over the main window.
  virtual void OpenWindow(WindowId window, Opening opening) = 0;
  // Windows the commands open with what a run made: a copy of the pages.
  virtual void OpenResults(const ReportPages& pages, ResultsOrigin origin) = 0;
  virtual void OpenPreview(const std::string& page0) = 0;
  // Opens the window of a laminated run over the window of `origin` until the
  // object returned goes. Meanwhile a close asked of the window of `origin`
  // stops the run (CancelRequested), and so does a close of the main window,
  // which closes the program once the run has ended.
  virtual std::unique_ptr<RunProgress> OpenRunProgress(ResultsOrigin origin) = 0;
  // A Help command that opens no window of its own: the help pages, the manual, the About box.
  virtual void OpenHelpItem(Command command) = 0;
  virtual void CloseWindow() = 0;  // runs the close prompt first
  // A window opened over the main window, or a run, keeps it disabled: the
  // program must not close under it.
  virtual bool Blocked() const = 0;
};

}  // namespace kovra
