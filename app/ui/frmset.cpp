// The settings dialog's widgets over its rules.
#include "app/ui/frmset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/labeltables.h"
#include "app/shell/messages.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/frmpath.h"
#include "app/ui/helpbutton.h"
#include "app/ui/selectallonfocus.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {}  // namespace

frmSet::frmSet(const WindowServices& services, AppSettings& settings, SettingsStore& store,
               FolderPresets folderPresets, std::string& pathArgument, std::function<void()> setMainFormState,
               std::function<void()> applyHistoryFont, QWidget* parent)
    : QDialog(parent),
      services_{settings,
                store,
                services.messages,
                std::move(folderPresets),
                pathArgument,
                std::move(setMainFormState),
                std::move(applyHistoryFont)},
      form_(services_.settings, services_.store, services_.messages, services_.folderPresets.folders[0],
            services_.setMainFormState) {
  setObjectName(QStringLiteral("frmSet"));
  setWindowTitle(QStringLiteral("Settings"));
  setModal(true);
  SetHelpTopic(*this, HelpTopic::kSettings);
  openFolderDialog = [this](QWidget* owner) {
    frmPath dialog(services_.folderPresets, services_.pathArgument, services_.messages, owner);
    dialog.exec();
  };
  const SettingsFormValues v = form_.Load();

  // Default units
  auto* unitFrame = new QGroupBox(QStringLiteral("Default units"));
  auto* unitBox = new QVBoxLayout(unitFrame);
  units_ = new QButtonGroup(this);
  for (int u = 0; u < 2; ++u) {
    const std::string_view name = UnitSystemNames[static_cast<std::size_t>(u)];
    auto* option = new QRadioButton(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    option->setObjectName(QStringLiteral("optUnits_%1").arg(u));
    units_->addButton(option, u);
    unitBox->addWidget(option);
  }
  unitBox->addStretch();
  if (QAbstractButton* chosen = units_->button(v.DefaultUnits == 1 ? 1 : 0)) chosen->setChecked(true);

  // Miscellaneous options
  auto* miscFrame = new QGroupBox(QStringLiteral("Miscellaneous options"));
  auto* misc = new QGridLayout(miscFrame);
  dispHist_ = Check("chkDispHist", "Display command history window", v.DisplayHistoryWin);
  historySize_ = new QLineEdit(QString::fromStdString(v.MaxDisplaySize));
  historySize_->setObjectName(QStringLiteral("Text3"));
  historySize_->setMaximumWidth(90);
  historySize_->setEnabled(v.DisplayHistoryWin != 0);
  historyFont_ = DialogButton("Command5", QStringLiteral("&History Font"));
  keepRecent_ = Check("chkKeepRecentFL", "Keep recent filelist", v.KeepFileNames);
  showDiscl_ = Check("chkShowDiscl", "Show disclaimer at start-up", v.ShowDisclaim);
  maxMenu_ = Check("chkMaxMenu", "Maximize main menu at start-up", v.MaxMainMenu);
  enableTb_ = Check("chkEnableTB", "Enable toolbar", v.EnableMainMenuToolbar);
  shortNames_ = Check("chkShortNames", "Short names in  file list", v.ShortRecentFiles);
  loadLast_ = Check("chkLoadLastInputFile", "Load last input file", v.LoadLastInputFile);
  update_ = Check("chkUpdate", "Reminder of annual updates", v.RemindAnnualUpdates);
  copyExamples_ = Check("chkCopyExamples", "Copy example files", v.CopyExampleFiles);
  shortNames_->setEnabled(SettingsForm::ShortNamesEnabled(v.KeepFileNames));
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("Size of command history window (chars)")));
  sizeRow->addWidget(historySize_);
  sizeRow->addStretch();
  misc->addWidget(dispHist_, 0, 0);
  misc->addWidget(historyFont_, 0, 1);
  misc->addLayout(sizeRow, 1, 0, 1, 2);
  misc->addWidget(keepRecent_, 2, 0);
  misc->addWidget(shortNames_, 2, 1);
  misc->addWidget(showDiscl_, 3, 0);
  misc->addWidget(loadLast_, 3, 1);
  misc->addWidget(maxMenu_, 4, 0);
  misc->addWidget(update_, 4, 1);
  misc->addWidget(enableTb_, 5, 0);
  misc->addWidget(copyExamples_, 5, 1);

  // Data file options
  auto* dataFrame = new QGroupBox(QStringLiteral("Data file options"));
  auto* data = new QGridLayout(dataFrame);
  dataPath_ = new QLineEdit(QString::fromStdString(v.DataPath));
  dataPath_->setObjectName(QStringLiteral("Text2"));
  dataPath_->setMinimumWidth(300);
  auto* setPath = DialogButton("cmdSetPath", QStringLiteral("Set / Change Path"));
  extension_ = new QLineEdit(QString::fromStdString(v.FileExtension));
  extension_->setObjectName(QStringLiteral("Text1"));
  extension_->setMaximumWidth(90);
  data->addWidget(new QLabel(QStringLiteral("Path:")), 0, 0);
  data->addWidget(dataPath_, 0, 1);
  data->addWidget(setPath, 0, 2);
  auto* extRow = new QHBoxLayout;
  extRow->addWidget(new QLabel(QStringLiteral("Default extension for data files:")));
  extRow->addWidget(extension_);
  extRow->addStretch();
  data->addLayout(extRow, 1, 0, 1, 3);

  // External text viewer
  auto* viewerFrame = new QGroupBox(QStringLiteral("External text (ASCII) viewer"));
  auto* viewerRow = new QHBoxLayout(viewerFrame);
  viewer_ = new QLineEdit(QString::fromStdString(v.ExternalEditor));
  viewer_->setObjectName(QStringLiteral("Text4"));
  auto* select = DialogButton("cmdSelect", QStringLiteral("&Select"));
  auto* setDefault = DialogButton("cmdSetDefault", QStringLiteral("Set Default"));
  viewerRow->addWidget(new QLabel(QStringLiteral("Viewer spec:")));
  viewerRow->addWidget(viewer_, 1);
  viewerRow->addWidget(select);
  viewerRow->addWidget(setDefault);

  SelectAllOnFocus::Install(this, {extension_, dataPath_, historySize_, viewer_});

  auto* help = UsingHelpButton("cmdHelp");
  auto* cancel = DialogButton("cmdCancel", QStringLiteral("Cancel"));
  auto* ok = DialogButton("cmdOK", QStringLiteral("OK"), true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* top = new QHBoxLayout;
  top->addWidget(unitFrame);
  top->addWidget(miscFrame, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(dataFrame);
  layout->addWidget(viewerFrame);
  layout->addLayout(buttons);

  connect(dispHist_, &QCheckBox::toggled, this, [this](bool on) {
    historySize_->setEnabled(on);
    historyFont_->setEnabled(on);
  });
  connect(keepRecent_, &QCheckBox::toggled, this,
          [this](bool on) { shortNames_->setEnabled(SettingsForm::ShortNamesEnabled(on ? 1 : 0)); });
  connect(shortNames_, &QCheckBox::clicked, this, [this] {
    if (!loading_) form_.ShortNamesClicked();
  });
  connect(copyExamples_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (!loading_) form_.CopyExamplesClicked(ticked);
  });
  connect(extension_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString shown = QString::fromStdString(SettingsForm::ExtensionShown(typed.toStdString()));
    if (shown == typed) return;
    const int cursor = extension_->cursorPosition();
    extension_->setText(shown);
    extension_->setCursorPosition(cursor);
  });
  connect(setDefault, &QPushButton::clicked, this,
          [this] { viewer_->setText(QString::fromStdString(SettingsForm::DefaultViewer())); });
  connect(select, &QPushButton::clicked, this, &frmSet::ChooseEditor);
  connect(historyFont_, &QPushButton::clicked, this, &frmSet::ChooseFont);
  connect(setPath, &QPushButton::clicked, this, &frmSet::ChooseFolder);
  connect(ok, &QPushButton::clicked, this, &frmSet::accept);
  connect(cancel, &QPushButton::clicked, this, &frmSet::reject);

  loading_ = false;
  adjustSize();
  FitAndCenterOnScreen(*this);
}

QCheckBox* frmSet::Check(const char* name, const char* caption, int value) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(value != 0);
  return box;
}

SettingsFormValues frmSet::Values() const {
  auto tick = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
  SettingsFormValues v;
  v.DefaultUnits = units_->checkedId() < 0 ? 0 : units_->checkedId();
  v.DisplayHistoryWin = tick(dispHist_);
  v.MaxDisplaySize = historySize_->text().toStdString();
  v.KeepFileNames = tick(keepRecent_);
  v.ShowDisclaim = tick(showDiscl_);
  v.MaxMainMenu = tick(maxMenu_);
  v.EnableMainMenuToolbar = tick(enableTb_);
  v.ShortRecentFiles = tick(shortNames_);
  v.LoadLastInputFile = tick(loadLast_);
  v.RemindAnnualUpdates = tick(update_);
  v.CopyExampleFiles = tick(copyExamples_);
  v.DataPath = dataPath_->text().toStdString();
  v.FileExtension = extension_->text().toStdString();
  v.ExternalEditor = viewer_->text().toStdString();
  return v;
}

// The folder dialog starts on the path box's folder; OK there puts its choice
// into the box, Cancel leaves the box alone.
void frmSet::ChooseFolder() {
  const std::string before = dataPath_->text().toStdString();
  services_.pathArgument = before;
  openFolderDialog(this);
  if (services_.pathArgument != before) dataPath_->setText(QString::fromStdString(services_.pathArgument));
}

void frmSet::ChooseEditor() {
  // Programs on this system carry no extension: both entries list every file.
  QString filter = QStringLiteral("Editor Programs (*)");
  const QString chosen =
      QFileDialog::getOpenFileName(this, QStringLiteral("Select External Editor"), QStringLiteral("/usr/bin"),
                                   QStringLiteral("All Files (*);;Editor Programs (*)"), &filter);
  if (chosen.isEmpty()) return;
  viewer_->setText(QString::fromStdString(SettingsForm::ViewerSpecFor(chosen.toStdString())));
}

void frmSet::ChooseFont() {
  const Settings& s = services_.settings.settings;
  QFont preset(QString::fromStdString(s.DisplayFontName));
  if (s.DisplayFontSize > 0) preset.setPointSizeF(s.DisplayFontSize);
  preset.setBold(s.DisplayFontBold != 0);
  preset.setItalic(s.DisplayFontItalic != 0);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, this, QStringLiteral("Font"));
  if (!ok) return;
  form_.SetHistoryFont(chosen.family().toStdString(), static_cast<float>(chosen.pointSizeF()), chosen.bold(),
                       chosen.italic());
  if (services_.applyHistoryFont) services_.applyHistoryFont();
}

void frmSet::accept() {
  // The box shows the final "/" before the folder is checked, so that a
  // refusal names the path as it stands in the box.
  dataPath_->setText(QString::fromStdString(SettingsForm::DataPathChecked(dataPath_->text().toStdString())));
  SettingsFormValues values = Values();
  const SettingsField failed = form_.Accept(values);
  dataPath_->setText(QString::fromStdString(values.DataPath));
  switch (failed) {
    case SettingsField::kDataPath:
      dataPath_->setFocus();
      return;
    case SettingsField::kHistorySize:
      return;
    case SettingsField::kExtension:
      extension_->setFocus();
      return;
    case SettingsField::kViewer:
      viewer_->setFocus();
      return;
    case SettingsField::kNone:
      break;
  }
  closed_ = true;
  QDialog::accept();
}

void frmSet::reject() {
  if (!closed_) form_.Cancel();
  closed_ = true;
  QDialog::reject();
}

}  // namespace kovra
