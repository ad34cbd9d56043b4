// The program's main window.
#include "app/ui/frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "app/shell/windowlayout.h"
#include "app/ui/closequestion.h"
#include "app/ui/frmpreview.h"
#include "app/ui/helpbutton.h"
#include "app/ui/runprogresswindow.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {

constexpr const char* kCaptionTag = "KOVRA-NEMBA";
constexpr int kHistoryHeightPx = 80;  // 1200 twips at 96 dpi
constexpr int kMaxRecentFiles = 4;

QString Caption(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A printer, for desktops whose icon theme has none: the style offers no
// printer of its own, and a look-alike (a magnifier) says "preview", not "print".
QIcon PrinterIcon(const QPalette& palette) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = palette.color(QPalette::WindowText);
  painter.setPen(QPen(ink, 1.2));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(6.5, 2.5, 11, 7));  // the paper going in
  painter.setBrush(QColor(0x9a, 0xa4, 0xb0));
  painter.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);  // the body
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(6.5, 14.5, 11, 7));  // the printed sheet
  painter.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
  painter.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x3c, 0xb0, 0x4c));
  painter.drawEllipse(QPointF(18.5, 11.5), 1, 1);  // the power light
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

frmMain::frmMain(MainServices& services, WindowServices windows, WindowOpenerMap openers,
                 HelpItemCommand helpItem)
    : services_(services),
      windows_(windows),
      devices_(windows.printer, windows.clipboard, windows.messages),
      openers_(std::move(openers)),
      helpItem_(std::move(helpItem)),
      commands_(services, *this, windows.messages, windows.presenter, devices_) {
  setObjectName("frmMain");
  SetHelpTopic(*this, HelpTopic::kContents);
  setWindowTitle(kCaptionTag);
  BuildMenus();
  BuildToolbar();
  BuildCentralArea();
  setMinimumSize(320, 240);
  resize(900, 640);
  windows_.messages.SetHistoryObserver(this);
  HistoryChanged(windows_.messages.HistoryText());
  // The desktop session ending is one more way of closing: the same question,
  // and a Cancel keeps the session from ending where the session allows it.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (unloaded_ || closeApproved_ || !manager.allowsInteraction()) return;
    closeApproved_ = commands_.QueryUnload();
    if (!closeApproved_) {
      if (Blocked()) RaiseWorkingWindow();
      manager.cancel();
    }
    manager.release();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { UnloadOnce(); });
}

frmMain::~frmMain() {
  windows_.messages.SetHistoryObserver(nullptr);
  results_.Reset();
  openers_.CloseAll();
}

void frmMain::BuildMenus() {
  const auto all = MainMenus::All();
  tables_.assign(all.begin(), all.end());
  items_.resize(tables_.size());
  fileMenu_ = BuildMenu(menuBar()->addMenu(Caption(MainMenus::File().heading)), MainMenus::File());
  fileMenu_->setObjectName("mnuFile");
  BuildMenu(menuBar()->addMenu(Caption(MainMenus::Edit().heading)), MainMenus::Edit())
      ->setObjectName("mnuEdit");
  QMenu* calc = BuildMenu(menuBar()->addMenu(Caption(MainMenus::Calc().heading)), MainMenus::Calc());
  calc->setObjectName("mnuCalc");
  // The Output menu's sub-menu heading is the Graph menu.
  auto* graph = new QMenu(Caption(MainMenus::CalcGraf().heading), calc);
  graph->setObjectName("mnuCalcGraf");
  BuildMenu(graph, MainMenus::CalcGraf());
  for (std::size_t index = 0; index < MainMenus::Calc().items.size(); ++index)
    if (MainMenus::Calc().items[index].kind == MenuItem::Kind::kSubMenu)
      Item(MainMenus::Calc(), static_cast<int>(index))->setMenu(graph);
  BuildMenu(menuBar()->addMenu(Caption(MainMenus::Util().heading)), MainMenus::Util())
      ->setObjectName("mnuUtil");
  BuildMenu(menuBar()->addMenu(Caption(MainMenus::Help().heading)), MainMenus::Help())
      ->setObjectName("mnuHelp");

  QAction* separator = fileMenu_->addSeparator();
  separator->setObjectName("mnuFileArray_0");
  separator->setVisible(false);
  recent_.push_back(separator);
}

// Each action runs its own row: what it runs never depends on where it stands.
QMenu* frmMain::BuildMenu(QMenu* menu, const MenuTable& table) {
  const auto slot =
      static_cast<std::size_t>(std::find(tables_.begin(), tables_.end(), &table) - tables_.begin());
  for (int index = 0; index < static_cast<int>(table.items.size()); ++index) {
    const MenuItem& item = table.items[index];
    QAction* action = item.IsSeparator() ? menu->addSeparator() : menu->addAction(Caption(item.caption));
    action->setObjectName(QString("%1_%2").arg(Caption(table.objectName)).arg(index));
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Caption(item.shortcut)));
    if (!item.IsSeparator())
      connect(action, &QAction::triggered, this, [this, &table, &item] { commands_.Run(table, item); });
    items_[slot].push_back(action);
  }
  return menu;
}

void frmMain::BuildToolbar() {
  toolbar_ = addToolBar("Toolbar1");
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setMovable(false);
  // The desktop's icons for open, save, print and edit, so that a button says
  // what it does; the style's own pictures where the theme has none.
  const QIcon fallbacks[] = {style()->standardIcon(QStyle::SP_DialogOpenButton),
                             style()->standardIcon(QStyle::SP_DialogSaveButton), PrinterIcon(palette()),
                             style()->standardIcon(QStyle::SP_FileDialogInfoView),
                             style()->standardIcon(QStyle::SP_FileDialogDetailedView)};
  const char* const themeNames[] = {"document-open", "document-save", "document-print",
                                    "accessories-text-editor", "document-properties"};
  for (const ToolbarButton& button : MainToolbarButtons()) {
    const int slot = button.number - 1;
    QAction* action = toolbar_->addAction(
        QIcon::fromTheme(QString::fromLatin1(themeNames[slot]), fallbacks[slot]), Caption(button.toolTip));
    action->setToolTip(Caption(button.toolTip));
    action->setObjectName(QString("Toolbar1_%1").arg(button.number));
    connect(action, &QAction::triggered, this, [this, &button] { commands_.ToolbarButton(button); });
  }
}

void frmMain::BuildCentralArea() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  version_ = new QLabel(central);
  version_->setObjectName("lblVer");
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(version_);
  layout->addLayout(top);

  picture_ = new QLabel(central);
  picture_->setObjectName("Picture1");
  picture_->setText(
      "<div style='font-size:28pt; font-weight:bold; color:#2b4a6f'>KOVRA-NEMBA</div>"
      "<div style='font-size:11pt; color:#444'>Pillar design for room-and-pillar panels</div>");
  picture_->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture_, 1);

  history_ = new QPlainTextEdit(central);
  history_->setObjectName("txtMain");
  history_->setReadOnly(true);
  history_->setFixedHeight(kHistoryHeightPx);
  history_->setStyleSheet("QPlainTextEdit { background-color: #C0C0C0; }");
  layout->addWidget(history_);
  setCentralWidget(central);
}

void frmMain::Load() {
  RefreshRecentMenu();
  ApplyFormState();
  version_->setText(QString::fromStdString(services_.VersionString() + " "));
  RefreshCaption();
  commands_.SetGraphMenu();
  FitAndCenterOnScreen(*this);
}

// History box and its Utilities items follow DisplayHistoryWin; window size and
// toolbar follow their settings.
void frmMain::ApplyFormState() {
  const MainWindowSettings settings = services_.Settings();
  const bool history = settings.DisplayHistoryWin == 1;
  SetHistoryVisible(history);
  for (Command command : {Command::kClearHistory, Command::kToggleHistory, Command::kCopyHistory})
    SetCommandEnabled(command, history);
  setWindowState(settings.MaxMainMenu == 1 ? Qt::WindowMaximized : Qt::WindowNoState);
  toolbar_->setVisible(settings.EnableMainMenuToolbar == 1);
}

QAction* frmMain::Item(const MenuTable& menu, int index) const {
  for (std::size_t slot = 0; slot < tables_.size(); ++slot)
    if (tables_[slot] == &menu && index >= 0 && index < static_cast<int>(items_[slot].size()))
      return items_[slot][index];
  return nullptr;
}

QAction* frmMain::Action(Command command) const {
  for (std::size_t slot = 0; slot < tables_.size(); ++slot)
    if (const int index = RowIndex(*tables_[slot], command); index >= 0) return items_[slot][index];
  return nullptr;
}

QAction* frmMain::Action(WindowId window) const {
  for (std::size_t slot = 0; slot < tables_.size(); ++slot)
    if (const MenuItem* row = FindRow(*tables_[slot], window))
      return items_[slot][static_cast<std::size_t>(row - tables_[slot]->items.data())];
  return nullptr;
}

void frmMain::SetGraphItemEnabled(int kind, bool enabled) {
  if (QAction* action = Item(MainMenus::CalcGraf(), kind)) action->setEnabled(enabled);
}

void frmMain::SetCommandEnabled(Command command, bool enabled) {
  if (QAction* action = Action(command)) action->setEnabled(enabled);
}

void frmMain::SetCommandCaption(Command command, const std::string& caption) {
  if (QAction* action = Action(command)) action->setText(QString::fromStdString(caption));
}

bool frmMain::HistoryVisible() const {
  return !history_->isHidden();
}

void frmMain::SetHistoryVisible(bool visible) {
  history_->setVisible(visible);
}

void frmMain::RefreshCaption() {
  setWindowTitle(
      QString::fromStdString(MainCaption(kCaptionTag, services_.FileName(), services_.ProjectSaved())));
}

void frmMain::RefreshRecentMenu() {
  const std::vector<std::string> captions = services_.RecentFileCaptions();
  const int count = std::min(static_cast<int>(captions.size()), kMaxRecentFiles);
  while (static_cast<int>(recent_.size()) <= count) {
    const int index = static_cast<int>(recent_.size());
    QAction* action = fileMenu_->addAction(QString());
    action->setObjectName(QString("mnuFileArray_%1").arg(index));
    connect(action, &QAction::triggered, this, [this, index] { commands_.FileArray(index); });
    recent_.push_back(action);
  }
  for (int index = 1; index < static_cast<int>(recent_.size()); ++index) {
    const bool used = index <= count;
    // A "&" in a path is shown as itself, not as a shortcut marker.
    recent_[index]->setText(used ? QString::fromStdString(captions[index - 1]).replace("&", "&&")
                                 : QString());
    recent_[index]->setVisible(used);
  }
  recent_[0]->setVisible(count > 0);
}

void frmMain::SetBusy(bool busy) {
  pointer_.SetBusy(busy);
}

void frmMain::OpenWindow(WindowId window, Opening opening) {
  if (openers_.Has(window))
    openers_.Open(window, this, opening);
  else
    windows_.messages.ShowMessage(kNotAvailableText);
}

QWidget* frmMain::OwnerOf(ResultsOrigin origin) {
  QWidget* form = openers_.Window(WindowId::kParameters);
  return origin == ResultsOrigin::kParameterForm && form ? form : this;
}

void frmMain::OpenResults(const ReportPages& pages, ResultsOrigin origin) {
  QWidget* owner = OwnerOf(origin);
  results_.Replace([&] { return frmResTxtPlt::Open(pages, windows_, owner); });
}

std::unique_ptr<RunProgress> frmMain::OpenRunProgress(ResultsOrigin origin) {
  return OpenLaminatedRunWindow(OwnerOf(origin), this);
}

void frmMain::OpenPreview(const std::string& page0) {
  frmPreview preview(page0, windows_, this);
  preview.exec();
}

void frmMain::OpenHelpItem(Command command) {
  if (helpItem_)
    helpItem_(command);
  else
    windows_.messages.ShowMessage(kNotAvailableText);
}

StoppableTaskId frmMain::StartStoppableTask(std::function<void()> stop) {
  const StoppableTaskId task = ++lastTask_;
  stopTasks_[task] = std::move(stop);
  if (closeAfterTasks_) stopTasks_[task]();
  return task;
}

void frmMain::EndStoppableTask(StoppableTaskId task) {
  stopTasks_.erase(task);
  if (!stopTasks_.empty() || !std::exchange(closeAfterTasks_, false)) return;
  // Once the last task's handler has returned: the windows over this one close
  // as their Cancel would, then this one the normal way, with its save question.
  QTimer::singleShot(0, this, [this] {
    CloseOtherWindows();
    close();
  });
}

// Each stop only asks its task to end; a copy, so that a task that ends at once
// leaves the list being walked alone.
void frmMain::StopTasks() {
  const auto tasks = stopTasks_;
  for (const auto& [task, stop] : tasks) stop();
}

void frmMain::CloseWindow() {
  close();
}

// A window opened over this one (the parameter form, the results) or a run in
// progress: closing now would leave that window without its owner, or end the
// program under an edit the user has not stored.
bool frmMain::Blocked() const {
  return !isEnabled() || pointer_.Busy();
}

// The window the user works in, over this disabled one, is brought forward.
void frmMain::RaiseWorkingWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == this || !top->isVisible() || !top->isEnabled() || top->windowType() == Qt::Popup) continue;
    top->raise();
    top->activateWindow();
  }
}

void frmMain::HistoryChanged(const std::string& historyText) {
  history_->setPlainText(QString::fromStdString(historyText).replace("\r\n", "\n"));
  history_->moveCursor(QTextCursor::End);
  history_->ensureCursorVisible();
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (!stopTasks_.empty() && !unloaded_) {
    event->ignore();
    // A No of a window over this one leaves every window and task as it was.
    if (!closeAfterTasks_ && !OtherWindowsLetGo()) {
      RaiseWorkingWindow();
      return;
    }
    closeAfterTasks_ = true;
    StopTasks();
    return;
  }
  if (!unloaded_ && !closeApproved_ && !commands_.QueryUnload()) {
    if (Blocked()) RaiseWorkingWindow();
    event->ignore();
    return;
  }
  UnloadOnce();
  event->accept();
}

// The program ends with this window: the help system first, as the help window
// and any other window of the program left open would keep it running.
void frmMain::UnloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  CloseOtherWindows();
  commands_.Unload();
}

std::vector<QPointer<QWidget>> frmMain::OtherWindows() const {
  std::vector<QPointer<QWidget>> others;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != this && top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
      others.emplace_back(top);
  return others;
}

void frmMain::CloseOtherWindows() {
  for (const QPointer<QWidget>& top : OtherWindows())
    if (top) top->close();
}

// The windows over this one close once the tasks have stopped: one that asks
// before it closes (a form with changes of the user's, over its run) asks now,
// before anything stops, and then closes without asking again.
bool frmMain::OtherWindowsLetGo() {
  for (const QPointer<QWidget>& top : OtherWindows()) {
    CloseQuestion* question = top ? CloseQuestionOf(top) : nullptr;
    if (question && !question->ConfirmClose()) return false;
  }
  return true;
}

}  // namespace kovra
