// The running program: the start-up environment, the services, the main window
// and the windows its commands open, created in start-up order.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/qtclipboard.h"
#include "app/platform/qtfiledialogs.h"
#include "app/platform/qtmessagepresenter.h"
#include "app/platform/qtpictureprinter.h"
#include "app/platform/qtprocessrunner.h"
#include "app/platform/qtprocessstarter.h"
#include "app/platform/qtreportprinter.h"
#include "app/project/casehistoryimportcommand.h"
#include "app/shell/messages.h"
#include "app/shell/startupenvironment.h"
#include "app/ui/frmmain.h"
#include "app/ui/graphcommand.h"
#include "app/ui/helpcommands.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/appservices.h"

namespace kovra {

class KovraApp {
public:
  KovraApp();
  ~KovraApp();

  // Runs the start-up steps: settings and folders, the main window with a new
  // project, then the last project (LoadLastInputFile 1) and the one named on
  // the command line, in that order. The disclaimer (ShowDisclaim 1) comes
  // before the window is shown; false when the user declined it and the
  // program must end. The update check (RemindAnnualUpdates 1) runs in the
  // background once the window is up.
  bool Start(const std::string& executablePath, const std::vector<std::string>& arguments);
  // The same with the folders and command line given (tests use a temporary home).
  bool Start(const StartupInputs& inputs);

  frmMain& Window() { return *window_; }
  AppServices& Services() { return *services_; }
  StartupEnvironment& Environment() { return env_; }

private:
  // Every window a menu row names, with its opener: the one map of the program.
  WindowOpenerMap Openers();
  // The one set of services every window reports, prints and copies through.
  WindowServices Windows() { return {messages_, presenter_, *printer_, clipboard_}; }
  QDialog* MakeParameterForm();
  QDialog* MakeSettings(QWidget* owner);
  QDialog* MakeOptions(QWidget* owner);
  void ConversionClosed(int result);
  void ImportCaseHistory(QWidget* optionsDialog, const std::string& rowText,
                         const std::function<void(const std::string&)>& showLabel);

  QtMessagePresenter presenter_;
  Messages messages_;
  StartupEnvironment env_;
  QtFileDialogs dialogs_;
  QtClipboard clipboard_;
  QtProcessRunner runner_;
  QtProcessStarter starter_;
  std::unique_ptr<QtReportPrinter> printer_;
  QtPicturePrinter picturePrinter_;
  std::unique_ptr<AppServices> services_;
  std::unique_ptr<frmMain> window_;
  std::unique_ptr<GraphCommand> graphs_;
  std::unique_ptr<HelpCommands> help_;
  WindowHolder<QWidget> planWindow_;
  int convertFileOption_ = 0;
  std::string documentsFolder_;  // where printouts and exports to a file are proposed
  CaseHistoryImport caseImport_;
};

}  // namespace kovra
