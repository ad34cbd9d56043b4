// The program's help window: the HTML help pages in a text browser with
// Contents, Index, Back and Forward. One window serves the whole program; a
// request for a page shows it and brings the window up.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/shell/helptopic.h"

class QTextBrowser;
class QPushButton;

namespace kovra {

class frmHelp : public QWidget {
public:
  explicit frmHelp(const QString& helpFolder, QWidget* parent = nullptr);

  void ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }

private:
  QString helpFolder_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
};

// Shows a page of the help folder in the one help window, created on first
// use. While a modal dialog is open the window opens over that dialog, so the
// help stays usable beside it.
void ShowHelpPage(const QString& helpFolder, const QString& page);
// The help window when one is open (tests).
frmHelp* OpenHelpWindow();

// The help topic F1 opens at `widget`: the topic set on the widget or its
// nearest parent that has one (SetHelpTopic), up to its window, which sets its
// own; else the contents page.
HelpTopic HelpTopicAt(const QWidget* widget);

// F1 anywhere: the topic of the focused control or its nearest parent that
// has one opens its page (HelpTopicAt). Installed once
// on the application.
void InstallHelpKey();

}  // namespace kovra
