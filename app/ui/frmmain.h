// The program's main window: menus, toolbar, history log, version label, the
// close prompt and the windows its commands open.
//
// Every menu item and toolbar button hands its row to MainCommands; the window
// itself only shows what the commands decide. Menu actions carry the
// objectName of their item array and index, e.g. "mnuFileItem_8"; recent files
// are "mnuFileArray_1" to "mnuFileArray_4".
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "app/shell/messages.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/platformdevices.h"
#include "app/ui/waitcursor.h"
#include "app/ui/windowopeners.h"
#include "app/ui/windowservices.h"
#include "app/uicore/maincommands.h"
#include "app/uicore/mainmenus.h"
#include "app/uicore/mainservices.h"
#include "app/uicore/mainview.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace kovra {

// A Help menu command that opens no window of its own (contents, index, manual, About).
using HelpItemCommand = std::function<void(Command command)>;

// The registration of one stoppable task with the main window.
using StoppableTaskId = int;

class frmMain : public QMainWindow, public MainView, public HistoryObserver {
  Q_OBJECT
public:
  // The windows of the menu rows open through `openers`, each over this window;
  // a window without an opener, or a Help item without `helpItem`, says the
  // command is not available.
  frmMain(MainServices& services, WindowServices windows, WindowOpenerMap openers = {},
          HelpItemCommand helpItem = {});
  ~frmMain() override;

  // The load steps: recent files, window state, version label, centring.
  void Load();

  MainCommands& Commands() { return commands_; }
  QAction* Item(const MenuTable& menu, int index) const;
  // The action of the row that runs `command`.
  QAction* Action(Command command) const;
  // The action of the row that opens `window`.
  QAction* Action(WindowId window) const;
  frmResTxtPlt* ResultsWindow() const { return results_.Get(); }
  // The program's end: the results window goes before the windows it was opened over.
  void DeleteResultsWindow() { results_.Reset(); }
  // Whether window `id` has its opener (without one, opening it says "not available").
  bool HasOpener(WindowId id) const { return openers_.Has(id); }
  // The window of a menu row while it is open over this window.
  QDialog* OpenedWindow(WindowId id) const { return openers_.Window(id); }

  // A long task run from a window over this one (the workbook import, a
  // laminated run through RunProgressWindow), registered until its
  // EndStoppableTask: closing this window meanwhile calls the `stop` of every
  // task registered and closes the program once the last of them has ended,
  // the windows over this one first. A window over this one that asks before
  // it closes (CloseQuestion) asks before any task stops: its No gives up the
  // close, and the tasks run on. Each task has a registration of its own:
  // one that ends never takes another's. A task started while this window
  // waits to close is stopped at once.
  StoppableTaskId StartStoppableTask(std::function<void()> stop);
  void EndStoppableTask(StoppableTaskId task);
  QPlainTextEdit* HistoryBox() const { return history_; }

  // MainView
  void SetGraphItemEnabled(int kind, bool enabled) override;
  void SetCommandEnabled(Command command, bool enabled) override;
  void SetCommandCaption(Command command, const std::string& caption) override;
  bool HistoryVisible() const override;
  void SetHistoryVisible(bool visible) override;
  void RefreshCaption() override;
  void RefreshRecentMenu() override;
  void SetBusy(bool busy) override;
  void OpenWindow(WindowId window, Opening opening) override;
  // Over this window or over the parameter form it opened; a results window
  // still open from an earlier run is replaced.
  void OpenResults(const ReportPages& pages, ResultsOrigin origin) override;
  void OpenPreview(const std::string& page0) override;
  // Over this window or over the parameter form it opened, as the results.
  std::unique_ptr<RunProgress> OpenRunProgress(ResultsOrigin origin) override;
  void OpenHelpItem(Command command) override;
  void CloseWindow() override;
  bool Blocked() const override;
  // The history box, window state and toolbar in line with the settings.
  void SetMainFormState() { ApplyFormState(); }

  // HistoryObserver
  void HistoryChanged(const std::string& historyText) override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenus();
  QMenu* BuildMenu(QMenu* menu, const MenuTable& table);
  void BuildToolbar();
  void BuildCentralArea();
  void ApplyFormState();
  void UnloadOnce();
  std::vector<QPointer<QWidget>> OtherWindows() const;
  void CloseOtherWindows();
  bool OtherWindowsLetGo();
  void RaiseWorkingWindow();
  void StopTasks();
  QWidget* OwnerOf(ResultsOrigin origin);

  MainServices& services_;
  WindowServices windows_;
  PlatformDevices devices_;
  WindowOpeners openers_;
  HelpItemCommand helpItem_;
  MainCommands commands_;
  std::vector<std::vector<QAction*>> items_;  // by menu, in MainMenus order
  std::vector<const MenuTable*> tables_;
  QMenu* fileMenu_ = nullptr;
  std::vector<QAction*> recent_;  // element 0 the separator, 1..n the files
  QToolBar* toolbar_ = nullptr;
  QPlainTextEdit* history_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* version_ = nullptr;
  WindowHolder<frmResTxtPlt> results_;
  WaitCursor pointer_;
  std::map<StoppableTaskId, std::function<void()>> stopTasks_;  // the stoppable tasks running
  StoppableTaskId lastTask_ = 0;
  bool closeAfterTasks_ = false;  // the window was asked to close while tasks ran
  bool closeApproved_ = false;    // the user already answered the close prompt
  bool unloaded_ = false;
};

}  // namespace kovra
