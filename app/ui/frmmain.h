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

#include "app/platform/clipboard.h"
#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/maincommands.h"
#include "app/ui/mainmenus.h"
#include "app/ui/mainservices.h"
#include "app/ui/mainview.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace kovra {

// Windows of other parts of the program that the commands open, each given the
// main window as its owner. An empty opener says the command is not available.
struct ChildWindowOpeners {
  std::function<void(QWidget* owner)> description;  // modal project description
  std::function<void(QWidget* owner)> parameters;   // modeless parameter form; disables the owner
  std::function<void(QWidget* owner)> conversion;   // modal English/Metric conversion

  // Modal utility windows: settings, program options, unit converter, file browser.
  std::function<void(QWidget*)> settings, options, unitConversion, fileBrowser;
  std::function<void(int index, QWidget* owner)> help;  // Help menu item
};

struct MainWindowServices {
  MainServices& services;
  Messages& messages;
  MessagePresenter& presenter;
  ReportPrinter& printer;
  Clipboard& clipboard;
};

class frmMain : public QMainWindow, public MainView, public HistoryObserver {
  Q_OBJECT
public:
  explicit frmMain(MainWindowServices services, ChildWindowOpeners openers = {});
  ~frmMain() override;

  // The load steps: recent files, window state, version label, centring.
  void Load();

  MainCommands& Commands() { return commands_; }
  QAction* Item(const MenuTable& menu, int index) const;
  frmResTxtPlt* ResultsWindow() const { return results_; }
  // The one road to the results window, from the Output menu (owner: this
  // window) and from the parameter form (owner: the form). A results window
  // still open from an earlier run is replaced.
  void OpenResultsOver(const ReportPages& pages, QWidget* owner);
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
  void OpenResults(const ReportPages& pages) override;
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
  ResultsWindowServices ResultsServices();

  MainWindowServices deps_;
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
  QPointer<frmResTxtPlt> results_;
  int busyDepth_ = 0;
  bool closeApproved_ = false;  // the user already answered the close prompt
  bool unloaded_ = false;
};

}  // namespace kovra
