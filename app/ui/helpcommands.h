// The Help menu's windows and the start-up disclaimer and update steps of the
// running program: the help window, the manual and the reference documents,
// the disclaimer, the update dialog and the About box.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "app/shell/helpmenu.h"
#include "app/shell/startupenvironment.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/mainmenus.h"

class QDialog;
class QWidget;

namespace kovra {

class Messages;
class MessagePresenter;
class StartupUpdateCheck;

struct HelpCommandsDeps {
  Messages& messages;
  MessagePresenter& presenter;
  StartupEnvironment& env;
  std::function<QWidget*()> mainWindow;
  DocumentOpener openDocument;  // the desktop's viewer
};

class HelpCommands {
public:
  explicit HelpCommands(HelpCommandsDeps deps);
  ~HelpCommands();

  // Registers the help window as the program's help (ShowHelpTopic) and F1.
  void RegisterHelp();

  // Start-up: the disclaimer when the settings ask for it; false when declined.
  bool StartupDisclaimer();
  // Start-up: the update check in the background, when the settings allow it.
  void StartupUpdateCheck();

  // The project-file association for the user (the program options call it):
  // asks, writes, refreshes the desktop's caches, confirms or reports the failure.
  bool AssociateProjectExtension();

  // The Help menu's windows, for their openers: built, not shown.
  QDialog* MakeResourceWindow(QWidget* owner);
  // The disclaimer read again: Escape or the close box closes it like any
  // window, and only "Do not Accept and Exit" ends the program, the normal way,
  // with its question about unsaved changes (DisclaimerClosed).
  QDialog* MakeDisclaimerWindow(QWidget* owner);
  void DisclaimerClosed(QDialog& disclaimer, int result);
  // The update dialog; `autoMode` when the start-up check opens it, to check,
  // download and offer the update at once.
  QDialog* MakeUpdateWindow(QWidget* owner, bool autoMode);

  // The Help menu's commands that open no window of their own.
  void Run(Command command);

  void ShowHelpContents();
  void ShowHelpIndex();
  void OpenManual();
  void ShowAbout();

  QString HelpFolder() const;
  QString DocumentFolder() const;
  static QString DownloadsFolder();

private:
  // The start-up check's update dialog, over the main window.
  void OpenUpdateDialog();

  HelpCommandsDeps deps_;
  std::unique_ptr<kovra::StartupUpdateCheck> startupCheck_;
  WindowHolder<QDialog> autoUpdateDialog_;
};

}  // namespace kovra
