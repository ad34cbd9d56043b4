// The settings dialog's widgets over its rules.
#include "app/ui/frmset.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/labeltables.h"
#include "app/shell/messages.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/frmpath.h"
#include "app/ui/helpbutton.h"
#include "app/ui/selectallonfocus.h"
#include "app/ui/windowplacement.h"

namespace kovra {

// services_ is declared before form_ and controls_, so it is built first and they can take
// references to its members; controls_ is filled with the values form_.Load returns.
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
            services_.setMainFormState),
      controls_(this, form_.Load()) {
  setObjectName(QStringLiteral("frmSet"));
  setWindowTitle(QStringLiteral("Settings"));
  SetHelpTopic(*this, HelpTopic::kSettings);
  // The default opens frmPath modally over owner; frmPath reads and writes services_.pathArgument,
  // which ChooseFolder uses to pass the folder in and read the choice back.
  openFolderDialog = [this](QWidget* owner) {
    frmPath dialog(services_.folderPresets, services_.pathArgument, services_.messages, owner);
    dialog.exec();
  };

  auto* top = new QHBoxLayout;
  top->addWidget(UnitsFrame());
  top->addWidget(MiscFrame(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DataFrame());
  layout->addWidget(ViewerFrame());
  layout->addLayout(Buttons());
  // The four text boxes select their whole text when they get focus.
  SelectAllOnFocus::Install(this, {extension_, dataPath_, historySize_, viewer_});

  // From here on, clicks on the short-names and copy-examples boxes reach form_; until now
  // loading_ holds them back.
  loading_ = false;
  // The window takes its layout's size before it is fitted and centred on the screen.
  adjustSize();
  FitAndCenterOnScreen(*this);
}

QWidget* frmSet::UnitsFrame() {
  auto* frame = new QGroupBox(QStringLiteral("Default units"));
  // There is one option per unit system name, both bound to the DefaultUnits key.
  controls_.Options("optUnits", {UnitSystemNames[0], UnitSystemNames[1]}, "DefaultUnits", frame);
  // The cast relies on Options giving frame a box layout; the stretch keeps the options at the top
  // of the frame.
  static_cast<QBoxLayout*>(frame->layout())->addStretch();
  return frame;
}

QWidget* frmSet::MiscFrame() {
  auto* frame = new QGroupBox(QStringLiteral("Miscellaneous options"));
  auto* misc = new QGridLayout(frame);
  QCheckBox* dispHist = controls_.Check("chkDispHist", "Display command history window", "DisplayHistoryWin");
  historySize_ = controls_.Edit("Text3", "MaxDisplaySize");
  historySize_->setMaximumWidth(90);
  // The size box starts enabled only when the history window is shown; afterwards the toggled
  // handler below keeps it and the font button in step.
  historySize_->setEnabled(dispHist->isChecked());
  historyFont_ = DialogButton("Command5", QStringLiteral("&History Font"));
  QCheckBox* keepRecent = controls_.Check("chkKeepRecentFL", "Keep recent filelist", "KeepFileNames");
  QCheckBox* shortNames = controls_.Check("chkShortNames", "Short names in  file list", "ShortRecentFiles");
  QCheckBox* copyExamples = controls_.Check("chkCopyExamples", "Copy example files", "CopyExampleFiles");
  // This applies the same rule as the keepRecent handler, once, to the loaded value.
  shortNames->setEnabled(SettingsForm::ShortNamesEnabled(keepRecent->isChecked() ? 1 : 0));
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("Size of command history window (chars)")));
  sizeRow->addWidget(historySize_);
  sizeRow->addStretch();
  misc->addWidget(dispHist, 0, 0);
  misc->addWidget(historyFont_, 0, 1);
  misc->addLayout(sizeRow, 1, 0, 1, 2);
  misc->addWidget(keepRecent, 2, 0);
  misc->addWidget(shortNames, 2, 1);
  misc->addWidget(controls_.Check("chkShowDiscl", "Show disclaimer at start-up", "ShowDisclaim"), 3, 0);
  misc->addWidget(controls_.Check("chkLoadLastInputFile", "Load last input file", "LoadLastInputFile"), 3, 1);
  misc->addWidget(controls_.Check("chkMaxMenu", "Maximize main menu at start-up", "MaxMainMenu"), 4, 0);
  misc->addWidget(controls_.Check("chkUpdate", "Reminder of annual updates", "RemindAnnualUpdates"), 4, 1);
  misc->addWidget(controls_.Check("chkEnableTB", "Enable toolbar", "EnableMainMenuToolbar"), 5, 0);
  misc->addWidget(copyExamples, 5, 1);
  connect(dispHist, &QCheckBox::toggled, this, [this](bool on) {
    historySize_->setEnabled(on);
    historyFont_->setEnabled(on);
  });
  connect(historyFont_, &QPushButton::clicked, this, &frmSet::ChooseFont);
  ConnectSwitches(keepRecent, shortNames, copyExamples);
  return frame;
}

// The switches that tell the user something when clicked (never while loading).
void frmSet::ConnectSwitches(QCheckBox* keepRecent, QCheckBox* shortNames, QCheckBox* copyExamples) {
  // Enabling follows keepRecent on every change, loading included; loading_ holds back only the
  // clicked handlers.
  connect(keepRecent, &QCheckBox::toggled, this,
          [shortNames](bool on) { shortNames->setEnabled(SettingsForm::ShortNamesEnabled(on ? 1 : 0)); });
  // clicked is emitted on a click, not on setChecked, and loading_ also blocks anything during
  // construction.
  connect(shortNames, &QCheckBox::clicked, this, [this] {
    if (!loading_) form_.ShortNamesClicked();
  });
  // ticked is the box's new checked state, which CopyExamplesClicked receives.
  connect(copyExamples, &QCheckBox::clicked, this, [this](bool ticked) {
    if (!loading_) form_.CopyExamplesClicked(ticked);
  });
}

QWidget* frmSet::DataFrame() {
  auto* frame = new QGroupBox(QStringLiteral("Data file options"));
  auto* data = new QGridLayout(frame);
  dataPath_ = controls_.Edit("Text2", "DataPath");
  dataPath_->setMinimumWidth(300);
  auto* setPath = DialogButton("cmdSetPath", QStringLiteral("Set / Change Path"));
  extension_ = controls_.Edit("Text1", "FileExtension");
  extension_->setMaximumWidth(90);
  data->addWidget(new QLabel(QStringLiteral("Path:")), 0, 0);
  data->addWidget(dataPath_, 0, 1);
  data->addWidget(setPath, 0, 2);
  auto* extRow = new QHBoxLayout;
  extRow->addWidget(new QLabel(QStringLiteral("Default extension for data files:")));
  extRow->addWidget(extension_);
  extRow->addStretch();
  data->addLayout(extRow, 1, 0, 1, 3);
  connect(setPath, &QPushButton::clicked, this, &frmSet::ChooseFolder);
  // textEdited fires only on typing, not on the setText in ShowExtensionUpperCase, so rewriting
  // the box does not call this handler again.
  connect(extension_, &QLineEdit::textEdited, this, &frmSet::ShowExtensionUpperCase);
  return frame;
}

QWidget* frmSet::ViewerFrame() {
  auto* frame = new QGroupBox(QStringLiteral("External text (ASCII) viewer"));
  auto* row = new QHBoxLayout(frame);
  viewer_ = controls_.Edit("Text4", "ExternalEditor");
  auto* select = DialogButton("cmdSelect", QStringLiteral("&Select"));
  auto* setDefault = DialogButton("cmdSetDefault", QStringLiteral("Set Default"));
  row->addWidget(new QLabel(QStringLiteral("Viewer spec:")));
  row->addWidget(viewer_, 1);
  row->addWidget(select);
  row->addWidget(setDefault);
  connect(setDefault, &QPushButton::clicked, this,
          [this] { viewer_->setText(QString::fromStdString(SettingsForm::DefaultViewer())); });
  connect(select, &QPushButton::clicked, this, &frmSet::ChooseEditor);
  return frame;
}

QLayout* frmSet::Buttons() {
  auto* help = DialogHelpButton("cmdHelp", services_.messages);
  auto* cancel = DialogButton("cmdCancel", QStringLiteral("Cancel"));
  auto* ok = DialogButton("cmdOK", QStringLiteral("OK"), true);
  // OK and Cancel go through the overridden accept and reject, not straight to QDialog.
  connect(ok, &QPushButton::clicked, this, &frmSet::accept);
  connect(cancel, &QPushButton::clicked, this, &frmSet::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  return buttons;
}

void frmSet::ShowExtensionUpperCase(const QString& typed) {
  const QString shown = QString::fromStdString(SettingsForm::ExtensionShown(typed.toStdString()));
  // If the text is unchanged, the method returns early and the cursor stays where typing left it.
  if (shown == typed) return;
  // setText moves the cursor to the end; restoring the saved position keeps it where the user was
  // typing.
  const int cursor = extension_->cursorPosition();
  extension_->setText(shown);
  extension_->setCursorPosition(cursor);
}

// The folder dialog starts on the path box's folder; OK there puts its choice
// into the box, Cancel leaves the box alone.
void frmSet::ChooseFolder() {
  const std::string before = dataPath_->text().toStdString();
  services_.pathArgument = before;
  openFolderDialog(this);
  // If the folder dialog leaves pathArgument as it was, as after Cancel, the box is not touched.
  if (services_.pathArgument != before) dataPath_->setText(QString::fromStdString(services_.pathArgument));
}

void frmSet::ChooseEditor() {
  // Programs on this system carry no extension: both entries list every file.
  QString filter = QStringLiteral("Editor Programs (*)");
  // filter preselects the Editor Programs entry, and the dialog starts in /usr/bin.
  const QString chosen =
      QFileDialog::getOpenFileName(this, QStringLiteral("Select External Editor"), QStringLiteral("/usr/bin"),
                                   QStringLiteral("All Files (*);;Editor Programs (*)"), &filter);
  // An empty result means the dialog was cancelled, and the box keeps its spec.
  if (chosen.isEmpty()) return;
  // The box gets the spec that SettingsForm builds from the chosen path, not the raw path.
  viewer_->setText(QString::fromStdString(SettingsForm::ViewerSpecFor(chosen.toStdString())));
}

void frmSet::ChooseFont() {
  const Settings& s = services_.settings.settings;
  QFont preset(QString::fromStdString(s.DisplayFontName));
  // A stored size of zero or less leaves the family's default size.
  if (s.DisplayFontSize > 0) preset.setPointSizeF(s.DisplayFontSize);
  preset.setBold(s.DisplayFontBold != 0);
  preset.setItalic(s.DisplayFontItalic != 0);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, this, QStringLiteral("Font"));
  // Cancel in the font dialog changes nothing.
  if (!ok) return;
  // The font is stored through form_ and then applied at once by applyHistoryFont, when one was
  // given.
  form_.SetHistoryFont(chosen.family().toStdString(), static_cast<float>(chosen.pointSizeF()), chosen.bold(),
                       chosen.italic());
  if (services_.applyHistoryFont) services_.applyHistoryFont();
}

void frmSet::accept() {
  // The box shows the final "/" before the folder is checked, so that a
  // refusal names the path as it stands in the box.
  dataPath_->setText(QString::fromStdString(SettingsForm::DataPathChecked(dataPath_->text().toStdString())));
  // The values are read after the path box was rewritten, so Accept sees the path with its final
  // "/".
  SettingValues values = controls_.Values();
  // Accept returns the key of a refused setting, or an empty string when all pass; it can change
  // values, and the DataPath it leaves goes back into the box whether or not it refused anything.
  const std::string refused = form_.Accept(values);
  dataPath_->setText(QString::fromStdString(values["DataPath"]));
  if (refused.empty()) {
    // closed_ makes any reject that follows skip form_.Cancel.
    closed_ = true;
    QDialog::accept();
    return;
  }
  // The history size's range check moves no focus.
  if (refused != "MaxDisplaySize")
    if (QWidget* box = controls_.FocusTarget(refused)) box->setFocus();
}

void frmSet::reject() {
  // form_.Cancel runs at most once, and never after an accepted close.
  if (!closed_) form_.Cancel();
  closed_ = true;
  QDialog::reject();
}

}  // namespace kovra
