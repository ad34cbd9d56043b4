// The program's main window: menus, toolbar, history log, version label, the
// close prompt and the windows its commands open.
//
// Every menu item and toolbar button is handed to MainCommands by its index;
// the window itself only shows what the commands decide. Menu actions carry the
// objectName of their item array and index, e.g. "mnuFileItem_8"; recent files
// are "mnuFileArray_1" to "mnuFileArray_4".
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "app/shell/messages.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/platformdevices.h"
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

// Windows of other parts of the program that the commands open, each given the
// main window as its owner. An empty opener says the command is not available.
struct ChildWindowOpeners {
  std::function<void(QWidget* owner)> description;     // modal project description
  std::function<QWidget*(QWidget* owner)> parameters;  // modeless parameter form; disables the owner
  std::function<void(QWidget* owner)> conversion;      // modal English/Metric conversion

  // Modal utility windows: settings, program options, unit converter, file browser.
  std::function<void(QWidget*)> settings, options, unitConversion, fileBrowser;
  std::function<void(int index, QWidget* owner)> help;  // Help menu item
};

class frmMain : public QMainWindow, public MainView, public HistoryObserver {
  Q_OBJECT
public:
  frmMain(MainServices& services, WindowServices windows, ChildWindowOpeners openers = {});
  ~frmMain() override;

  // The load steps: recent files, window state, version label, centring.
  void Load();

  MainCommands& Commands() { return commands_; }
  QAction* Item(const MenuTable& menu, int index) const;
  frmResTxtPlt* ResultsWindow() const { return results_.Get(); }
  // The program's end: the results window goes before the windows it was opened over.
  void DeleteResultsWindow() { results_.Reset(); }
  QPlainTextEdit* HistoryBox() const { return history_; }

  // MainView
  void SetGraphItemEnabled(int index, bool enabled) override;
  void SetUtilItemEnabled(int index, bool enabled) override;
  void SetUtilItemCaption(int index, const std::string& caption) override;
  bool HistoryVisible() const override;
  void SetHistoryVisible(bool visible) override;
  void RefreshCaption() override;
  void RefreshRecentMenu() override;
  void SetBusy(bool busy) override;
  void OpenDescription() override;
  void OpenParameterForm() override;
  // Over this window or over the parameter form it opened; a results window
  // still open from an earlier run is replaced.
  void OpenResults(const ReportPages& pages, ResultsOrigin origin) override;
  void OpenPreview(const std::string& page0) override;
  void OpenConversion() override;
  void OpenTool(ToolWindow tool) override;
  void OpenHelpItem(int index) override;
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
  QMenu* BuildMenu(QMenu* menu, const MenuTable& table, std::function<void(int)> command);
  void BuildToolbar();
  void BuildCentralArea();
  void ApplyFormState();
  void UnloadOnce();
  void CloseOtherWindows();
  void OpenOrNotAvailable(const std::function<void(QWidget*)>& opener);
  void RaiseWorkingWindow();

  MainServices& services_;
  WindowServices windows_;
  PlatformDevices devices_;
  ChildWindowOpeners openers_;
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
  QPointer<QWidget> parameterForm_;  // the form it opened, while it is open
  int busyDepth_ = 0;
  bool closeApproved_ = false;  // the user already answered the close prompt
  bool unloaded_ = false;
};

}  // namespace kovra
