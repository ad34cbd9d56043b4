// The file browser's widgets over its rules.
#include "app/ui/frmtextbrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStorageInfo>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/shell/pathform.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/foldertree.h"
#include "app/ui/helpbutton.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {

// A long path keeps its drive and its file name in sight: what does not fit the
// label's width is left out in the middle, and the whole path is its tool tip.
class MiddleElidedLabel : public QLabel {
public:
  // The full path is kept so that each resize can elide it again from the whole text.
  void SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    Elide();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    // A new width needs a new elision.
    QLabel::resizeEvent(event);
    Elide();
  }

private:
  // contentsRect excludes the margins, so the elided text fits inside them; a path that is too
  // long loses folders from its middle and keeps both ends.
  void Elide() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width())); }

  QString full_;
};

}  // namespace

frmTextBrow::frmTextBrow(AppSettings& settings, SettingsStore& store, Messages& messages,
                         ProcessStarter& starter, std::string userTempFolder,
                         std::vector<std::string> fallbackFolders, QWidget* parent)
    : QDialog(parent),
      browser_(settings, store, messages, starter, std::move(userTempFolder), std::move(fallbackFolders)),
      settings_(settings),
      messages_(messages) {
  setObjectName(QStringLiteral("frmTextBrow"));
  setWindowTitle(QStringLiteral("View Source Files"));
  SetHelpTopic(*this, HelpTopic::kFileBrowser);
  // The stored start state is read before the controls exist and is applied only after their
  // signals are connected, so applying it runs the same handlers a user would.
  const FileBrowserStart start = browser_.Load();
  BuildControls();
  auto* splitter = new QSplitter;
  splitter->addWidget(ListsPanel());
  splitter->addWidget(ViewPanel());
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  // The lists start at 260 pixels and the view at 520; only the view grows when the window widens.
  splitter->setSizes({260, 520});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  QPushButton* ok = nullptr;
  layout->addLayout(ButtonRow(ok));
  ConnectControls();
  ShowStart(start);

  // Room for the window frame on a small screen.
  const QRect screen = this->screen()->availableGeometry();
  // The size is capped at 95% of the available width and 88% of its height: a 1024 by 600 area
  // gives 860 by 528.
  resize(qMin(860, screen.width() * 95 / 100), qMin(600, screen.height() * 88 / 100));
  FitAndCenterOnScreen(*this);
  // Setting focus is deferred to the event loop, so it happens after the dialog is shown and has
  // placed its initial focus; ok is the button that ButtonRow created.
  QTimer::singleShot(0, ok, [ok] { ok->setFocus(); });
}

void frmTextBrow::BuildControls() {
  drives_ = new QComboBox;
  drives_->setObjectName(QStringLiteral("Drive1"));
  drives_->addItems(DriveRoots());
  folders_ = new QTreeView;
  folders_->setObjectName(QStringLiteral("Dir1"));
  folderModel_ = MakeFolderTree(folders_);
  fileModel_ = new QFileSystemModel(this);
  // The list shows only files, hidden ones included; folders appear in the tree, not here.
  fileModel_->setFilter(QDir::Files | QDir::Hidden);
  // Files that do not match the pattern are hidden instead of shown greyed out.
  fileModel_->setNameFilterDisables(false);
  files_ = new QListView;
  files_->setObjectName(QStringLiteral("File1"));
  files_->setModel(fileModel_);
  // Enter in the file list is handled in eventFilter.
  files_->installEventFilter(this);
  pattern_ = new QLineEdit;
  pattern_->setObjectName(QStringLiteral("Text2"));
  currentFile_ = new MiddleElidedLabel;
  currentFile_->setObjectName(QStringLiteral("Label1"));
  currentFile_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  currentFile_->setMinimumWidth(100);
  // An ignored width lets a long path shrink the label instead of widening the window; the label
  // elides its text to whatever width it gets.
  currentFile_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  view_ = new QPlainTextEdit;
  view_->setObjectName(QStringLiteral("RichTextBox1"));
  view_->setReadOnly(true);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  external_ = new QCheckBox(QStringLiteral("Use external viewer"));
  external_->setObjectName(QStringLiteral("Check1"));
  setFont_ = DialogButton("cmdSetFont", QStringLiteral("Set &Font"));
}

// Drive, folder and file lists with the pattern below them.
QWidget* frmTextBrow::ListsPanel() {
  auto* panel = new QWidget;
  auto* lists = new QVBoxLayout(panel);
  lists->setContentsMargins(0, 0, 0, 0);
  lists->addWidget(new QLabel(QStringLiteral("Select Drive:")));
  lists->addWidget(drives_);
  lists->addWidget(new QLabel(QStringLiteral("Select Folder:")));
  lists->addWidget(folders_, 1);
  lists->addWidget(new QLabel(QStringLiteral("Select File:")));
  lists->addWidget(files_, 1);
  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(new QLabel(QStringLiteral("Pattern:")));
  patternRow->addWidget(pattern_);
  lists->addLayout(patternRow);
  return panel;
}

// The file shown and its path.
QWidget* frmTextBrow::ViewPanel() {
  auto* panel = new QWidget;
  auto* viewBox = new QVBoxLayout(panel);
  viewBox->setContentsMargins(0, 0, 0, 0);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(QStringLiteral("Current file:")));
  fileRow->addWidget(currentFile_, 1);
  viewBox->addLayout(fileRow);
  viewBox->addWidget(new QLabel(QStringLiteral("View of Selected File")));
  viewBox->addWidget(view_, 1);
  return panel;
}

// ok is handed back through the reference so the constructor can give it focus later.
QLayout* frmTextBrow::ButtonRow(QPushButton*& ok) {
  ok = DialogButton("Command1", QStringLiteral("OK"), true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(external_);
  buttons->addWidget(setFont_);
  buttons->addStretch();
  buttons->addWidget(ok);
  return buttons;
}

void frmTextBrow::ConnectControls() {
  connect(drives_, &QComboBox::activated, this, [this](int index) {
    const QString root = drives_->itemText(index);
    // A root that is not a readable folder shows an error and leaves the current folder unchanged.
    if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
      std::string title = messages_.Titles.MsgTitleError;
      messages_.ShowMessage(kUnreadableDriveText, MsgStyle::kOk, title);
      return;
    }
    SetFolder(root);
  });
  connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Choosing a folder in the tree moves the file list to that folder.
            if (current.isValid()) SetFolder(folderModel_->filePath(current));
          });
  connect(pattern_, &QLineEdit::textChanged, this, &frmTextBrow::PatternChanged);
  connect(files_, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { ShowFile(fileModel_->fileName(index)); });
  connect(external_, &QCheckBox::toggled, this, &frmTextBrow::UpdateViewerMode);
  connect(setFont_, &QPushButton::clicked, this, &frmTextBrow::ChooseFont);
}

// The folder, pattern, font and viewer the browser was left with.
void frmTextBrow::ShowStart(const FileBrowserStart& start) {
  QString startFolder = QString::fromStdString(start.folder);
  // One trailing "/" is dropped, except from the root: "/home/u/" becomes "/home/u", while "/"
  // stays as it is.
  if (startFolder.size() > 1 && startFolder.endsWith('/')) startFolder.chop(1);
  SetFolder(startFolder);
  pattern_->setText(QString::fromStdString(start.pattern));
  // setText emits no textChanged when the box already holds that text, as with an empty pattern in
  // an empty box, so the filter is applied explicitly here.
  PatternChanged(pattern_->text());
  ApplyBrowseFont();
  external_->setChecked(start.useExternalViewer);
  // Likewise, setChecked emits toggled only on a change, so the Set Font button's state is set
  // explicitly.
  UpdateViewerMode();
}

// The folder list, drive list and file list follow the folder.
void frmTextBrow::SetFolder(const QString& folder) {
  // An empty folder is ignored, and the lists stay where they were.
  if (folder.isEmpty()) return;
  folder_ = folder;
  {
    // Drive-list signals are blocked while the list moves to the folder's drive; a drive missing
    // from the list makes findText return -1, which leaves no drive selected.
    const QSignalBlocker blockDrives(drives_);
    QStringList roots;
    for (int i = 0; i < drives_->count(); ++i) roots << drives_->itemText(i);
    const QString drive = DriveOf(roots, folder);
    drives_->setCurrentIndex(drives_->findText(drive));
    folders_->setRootIndex(folderModel_->index(drive));
  }
  {
    // Revealing the folder changes the tree's current item; with the selection signals blocked,
    // this does not call SetFolder again.
    const QSignalBlocker blockSelection(folders_->selectionModel());
    RevealFolder(folders_, folderModel_, folder);
  }
  // setRootPath starts watching the folder and returns its index, which becomes the list's root.
  files_->setRootIndex(fileModel_->setRootPath(folder));
}

// An invalid pattern shows every file; the box keeps what was typed.
void frmTextBrow::PatternChanged(const QString& text) {
  QStringList filters;
  for (const std::string& filter : BrowserNameFilters(text.toStdString()))
    filters << QString::fromStdString(filter);
  fileModel_->setNameFilters(filters);
}

void frmTextBrow::ShowFile(const QString& fileName) {
  // With no file name, nothing is shown.
  if (fileName.isEmpty()) return;
  const std::string fullPath = BrowserFullPath(folder_.toStdString(), fileName.toStdString());
  // The label gets the whole path, and its tool tip is then set to the text as shown.
  static_cast<MiddleElidedLabel*>(currentFile_)->SetFullText(QString::fromStdString(fullPath));
  currentFile_->setToolTip(currentFile_->text());
  if (external_->isChecked()) {
    // With the external viewer, the path is handed over and the inner view keeps its content.
    browser_.ViewExternally(fullPath);
    return;
  }
  // When ViewFile returns no view, the text box keeps the previous file.
  if (const std::optional<BrowserView> shown = browser_.ViewFile(fullPath, richText_)) {
    // The formats of a rich-text file shown before must not carry over to the next file.
    view_->clear();
    view_->setCurrentCharFormat(QTextCharFormat());
    if (shown->isHtml) {
      view_->appendHtml(QString::fromStdString(shown->text));
      // appendHtml leaves the cursor at the end; moving it to the start opens the file at its top.
      view_->moveCursor(QTextCursor::Start);
    } else {
      view_->setPlainText(QString::fromStdString(shown->text));
    }
  }
}

void frmTextBrow::ApplyBrowseFont() {
  const TextBrowseSettings& b = settings_.textBrowse;
  const QString name = QString::fromStdString(b.BrowseFontName);
  // An empty or unknown font family shows an error, and the view keeps its current font; because
  // ShowStart calls this, a bad stored font is reported when the browser opens.
  if (name.isEmpty() || !QFontDatabase::hasFamily(name)) {
    std::string title = messages_.Titles.MsgTitleError;
    messages_.ShowMessage("Invalid font selection", MsgStyle::kOk, title);
    return;
  }
  QFont font(name);
  // A stored size of zero or less leaves the family's default size.
  if (b.BrowseFontSize > 0) font.setPointSizeF(b.BrowseFontSize);
  font.setBold(b.BrowseFontBold != 0);
  font.setItalic(b.BrowseFontItalic != 0);
  view_->setFont(font);
}

void frmTextBrow::ChooseFont() {
  bool ok = false;
  // The font dialog starts from the font the view currently shows.
  const QFont chosen = QFontDialog::getFont(&ok, view_->font(), this, QStringLiteral("Font"));
  if (!ok) return;
  // The choice is stored through browser_ and then read back by ApplyBrowseFont, so the view shows
  // what was stored.
  browser_.SetFont(chosen.family().toStdString(), static_cast<float>(chosen.pointSizeF()), chosen.bold(),
                   chosen.italic());
  ApplyBrowseFont();
}

void frmTextBrow::UpdateViewerMode() {
  // The font applies only to the inner view, so Set Font is disabled while the external viewer is
  // in use.
  setFont_->setEnabled(!external_->isChecked());
}

// Enter in the file list shows the chosen file; elsewhere it closes the browser.
bool frmTextBrow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == files_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const QModelIndex current = files_->currentIndex();
      if (current.isValid()) ShowFile(fileModel_->fileName(current));
      // Enter is consumed even when there is no current file, so from the list it never reaches
      // the default OK button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmTextBrow::done(int result) {
  // Both accept and reject end here, and stored_ limits Unload to one call.
  if (!stored_) {
    stored_ = true;
    browser_.Unload(pattern_->text().toStdString(),
                    (folder_.endsWith('/') ? folder_ : folder_ + '/').toStdString(), external_->isChecked());
  }
  QDialog::done(result);
}

}  // namespace kovra
