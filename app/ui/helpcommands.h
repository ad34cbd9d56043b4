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
  // The window the message boxes belong to (they stay above it).
  std::function<void(QWidget*)> setMessageParent;
};

class HelpCommands : public HelpMenuTarget {
public:
  explicit HelpCommands(HelpCommandsDeps deps);
  ~HelpCommands() override;

  // Registers the help window as the program's help (ShowHelpTopic) and F1.
  void RegisterHelp();

  // Start-up: the disclaimer when the settings ask for it; false when declined.
  bool StartupDisclaimer();
  // Start-up: the update check in the background, when the settings allow it.
  void StartupUpdateCheck();

  // The project-file association for the user (the program options call it):
  // asks, writes, refreshes the desktop's caches, confirms or reports the failure.
  bool AssociateProjectExtension();

  // HelpMenuTarget
  void ShowHelpContents() override;
  void ShowHelpIndex() override;
  void OpenManual() override;
  void OpenResourceFiles() override;
  void ShowDisclaimer() override;
  void OpenProgramUpdates() override;
  void ShowAbout() override;

  QString HelpFolder() const;
  QString DocumentFolder() const;
  static QString DownloadsFolder();

private:
  void OpenUpdateDialog(bool autoMode);

  HelpCommandsDeps deps_;
  std::unique_ptr<kovra::StartupUpdateCheck> startupCheck_;
  WindowHolder<QWidget> autoUpdateDialog_;
};

}  // namespace kovra
