// The folder dialog's widgets.
#include "app/ui/frmpath.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/foldertree.h"
#include "app/ui/helpbutton.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {}  // namespace

frmPath::frmPath(FolderPresets presets, std::string& pathArgument, Messages& messages, QWidget* parent)
    : QDialog(parent), presets_(std::move(presets)), pathArgument_(pathArgument), messages_(messages) {
  setObjectName(QStringLiteral("frmPath"));
  setWindowTitle(QStringLiteral("Select Path"));
  SetHelpTopic(*this, HelpTopic::kSettings);
  // The caller's path becomes the Current preset, so its tooltip shows it and the dialog opens on
  // it below.
  presets_.folders[kCurrentFolderPreset] = pathArgument_;

  auto* presetFrame = new QGroupBox(QStringLiteral("Set Path"));
  auto* presetBox = new QVBoxLayout(presetFrame);
  presetGroup_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kFolderPresetCaptions.size()); ++i) {
    const std::string_view caption = kFolderPresetCaptions[static_cast<std::size_t>(i)];
    auto* option =
        new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    option->setObjectName(QStringLiteral("Option1_%1").arg(i));
    // Each tooltip is the preset folder as given, whether or not that folder exists.
    option->setToolTip(QString::fromStdString(presets_.folders[static_cast<std::size_t>(i)]));
    // The button id is the caption's index, which idClicked passes to ShowPreset; ShowPreset
    // ignores any id outside presets_.folders.
    presetGroup_->addButton(option, i);
    presetBox->addWidget(option);
  }
  presetBox->addStretch();

  drives_ = new QComboBox;
  drives_->setObjectName(QStringLiteral("Drive1"));
  drives_->addItems(DriveRoots());
  folders_ = new QTreeView;
  folders_->setObjectName(QStringLiteral("Dir1"));
  model_ = MakeFolderTree(folders_);
  folders_->setMinimumSize(320, 260);

  auto* lists = new QVBoxLayout;
  lists->addWidget(new QLabel(QStringLiteral("Drive:")));
  lists->addWidget(drives_);
  lists->addWidget(new QLabel(QStringLiteral("Folder:")));
  lists->addWidget(folders_, 1);

  auto* ok = DialogButton("Command2", QStringLiteral("OK"), true);
  auto* cancel = DialogButton("Command1", QStringLiteral("Cancel"));
  auto* help = DialogHelpButton("Command3", messages_);
  connect(ok, &QPushButton::clicked, this, &frmPath::accept);
  connect(cancel, &QPushButton::clicked, this, &frmPath::reject);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(presetFrame);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  connect(presetGroup_, &QButtonGroup::idClicked, this, &frmPath::ShowPreset);
  connect(drives_, &QComboBox::activated, this, &frmPath::DriveChosen);
  connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Each move of the folder list's current item updates shownFolder_, which OK hands
            // back; an invalid index keeps the last folder.
            if (current.isValid()) shownFolder_ = model_->filePath(current);
          });

  // Checks the Current button and shows its folder before the dialog first appears, since
  // setChecked does not emit idClicked.
  presetGroup_->button(kCurrentFolderPreset)->setChecked(true);
  ShowPreset(kCurrentFolderPreset);
  // At least 560 by 380 pixels, larger if the layout asks for more.
  resize(sizeHint().expandedTo(QSize(560, 380)));
  FitAndCenterOnScreen(*this);
}

QString frmPath::ListPath() const {
  return shownFolder_;
}

// A preset that does not exist shows the nearest folder above it; one with no
// folder above it leaves the lists as they were.
void frmPath::ShowPreset(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.folders.size())) return;
  const std::string shown = FolderShownFor(presets_.folders[static_cast<std::size_t>(index)]);
  if (!shown.empty()) ShowFolder(QString::fromStdString(shown));
}

void frmPath::ShowFolder(const QString& folder) {
  QStringList roots;
  for (int i = 0; i < drives_->count(); ++i) roots << drives_->itemText(i);
  const QString drive = DriveOf(roots, folder);
  {
    const QSignalBlocker block(drives_);
    // A drive that is not in the list makes findText return -1, which leaves the combo with no
    // current item. The blocker keeps this programmatic change from reaching the combo's
    // listeners.
    drives_->setCurrentIndex(drives_->findText(drive));
  }
  // Rooting the tree at the drive limits the folder list to that drive's folders.
  folders_->setRootIndex(model_->index(drive));
  RevealFolder(folders_, model_, folder);
  // Set after RevealFolder, so shownFolder_ ends as the requested folder even if revealing it
  // moved the current item first.
  shownFolder_ = folder;
}

void frmPath::DriveChosen(int index) {
  const QString root = drives_->itemText(index);
  const QStorageInfo volume(root);
  // A drive is refused when its root is not a readable directory, or when QStorageInfo recognises
  // the volume but reports it not ready; an unrecognised volume skips only the readiness test.
  if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable() || (volume.isValid() && !volume.isReady())) {
    std::string title = messages_.Titles.MsgTitleError;
    messages_.ShowMessage(kUnreadableDriveText, MsgStyle::kOk, title);
    return;  // the folder list keeps its folder; the drive list shows the choice
  }
  ShowFolder(root);
}

void frmPath::accept() {
  // Only OK writes the path argument, through ChosenFolder; Cancel goes through reject and leaves
  // the caller's string untouched.
  pathArgument_ = ChosenFolder(ListPath().toStdString());
  QDialog::accept();
}

}  // namespace kovra
