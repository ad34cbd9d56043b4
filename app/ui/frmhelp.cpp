// The program's help window.
#include "app/ui/frmhelp.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell/helpmap.h"
#include "app/shell/helptopic.h"
#include "app/ui/helpbutton.h"
#include "app/ui/ownedwindow.h"

namespace kovra {

namespace {

// One help window is shared by the program. The guarded pointer becomes null when the window,
// deleted on close, goes away, so the next request creates a new one.
QPointer<frmHelp>& HelpWindow() {
  static QPointer<frmHelp> window;
  return window;
}

// Asks the help for the context of the focused control when F1 is pressed.
class HelpKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  // Handles only F1 with no modifier on a widget; every other event passes on unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
      return false;
    // Each key press reaches the filter once per widget it passes; answer the first.
    if (watched != QApplication::focusWidget() && QApplication::focusWidget()) return false;
    ShowHelpTopic(HelpTopicAt(static_cast<QWidget*>(watched)));
    // Returning true stops the key there.
    return true;
  }
};

}  // namespace

// Walks up the parents until a widget has a topic or the top-level window is reached. Falls back
// to the contents topic.
HelpTopic HelpTopicAt(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (const std::optional<HelpTopic> topic = HelpTopicOf(*w)) return *topic;
    if (w->isWindow()) break;
  }
  return HelpTopic::kContents;
}

frmHelp::frmHelp(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFolder_(helpFolder) {
  setObjectName("frmHelp");
  setWindowTitle("KOVRA-NEMBA Help");
  setAttribute(Qt::WA_DeleteOnClose);
  CloseOnEscape(this);
  auto* contents = new QPushButton("&Contents", this);
  contents->setObjectName("cmdContents");
  auto* index = new QPushButton("&Index", this);
  index->setObjectName("cmdIndex");
  back_ = new QPushButton("< &Back", this);
  back_->setObjectName("cmdBack");
  forward_ = new QPushButton("&Forward >", this);
  forward_->setObjectName("cmdForward");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("txtHelp");
  // Relative links on help pages resolve inside the help folder.
  browser_->setSearchPaths({helpFolder_});
  // Links to web pages open in the desktop's browser; help pages open here.
  browser_->setOpenExternalLinks(true);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {contents, index, back_, forward_}) {
    // With autoDefault off, Enter does not press one of these buttons.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kHelpContentsPage); });
  connect(index, &QPushButton::clicked, this, [this] { ShowPage(kHelpIndexPage); });
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // Back and Forward start disabled and then follow the browser's history signals.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  // For example, a 1366x728 available area gives 760x668.
  resize(std::min(760, screen.width() - 40), std::min(680, screen.height() - 60));
  // Beside the program's windows, at the right of the screen, rather than over them.
  move(screen.right() - frameGeometry().width() - 8, screen.top() + 8);
}

// When the folder is unset or the page file is missing, a message is shown in the browser instead
// of a page.
void frmHelp::ShowPage(const QString& page) {
  const QString path = QDir(helpFolder_).filePath(page);
  if (helpFolder_.isEmpty() || !QFileInfo::exists(path)) {
    browser_->setHtml("<h2>Help not found</h2><p>The help page " + page.toHtmlEscaped() +
                      " is not installed with this program (looked in: " + helpFolder_.toHtmlEscaped() +
                      ").</p>");
    return;
  }
  browser_->setSource(QUrl::fromLocalFile(path));
}

void ShowHelpPage(const QString& helpFolder, const QString& page) {
  QPointer<frmHelp>& window = HelpWindow();
  QWidget* modal = QApplication::activeModalWidget();
  // A modal dialog blocks every window but its own children: the help then
  // belongs to the dialog (and goes with it).
  if (window && modal && window->parentWidget() != modal && !modal->isAncestorOf(window)) {
    window->close();
    window = nullptr;
  }
  if (!window) window = new frmHelp(helpFolder, modal);
  window->ShowPage(page);
  window->show();
  window->raise();
  window->activateWindow();
}

// Null when no help window is open.
frmHelp* OpenHelpWindow() {
  return HelpWindow().data();
}

void InstallHelpKey() {
  static HelpKeyFilter* filter = nullptr;
  // Installed once. Its parent is the application, which owns it.
  if (filter) return;
  filter = new HelpKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace kovra
