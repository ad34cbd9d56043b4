// The program options dialog's widgets over its rules.
#include "app/ui/frmkovraoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/shell/messages.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/helpbutton.h"
#include "app/ui/selectallonfocus.h"
#include "app/ui/windowplacement.h"
#include "app/uicore/maincommands.h"

namespace kovra {

namespace {

// Gives a frame that has only a caption. Unlike the parameter form's frames, these get no object
// name.
QGroupBox* Frame(const char* caption) {
  return new QGroupBox(QString::fromLatin1(caption));
}

}  // namespace

// controls_ is built from form_.Load(). The class declares form_ before controls_, so form_ is
// already built when Load runs. The user's choices reach the form only through controls_.Values()
// on OK.
frmKOVRAOptions::frmKOVRAOptions(AppSettings& settings, SettingsStore& store, Messages& messages,
                                 ImportCommand importCaseHistory,
                                 std::function<void(QWidget* parent)> associateExtension, QWidget* parent)
    : QDialog(parent),
      form_(settings, store, messages),
      messages_(messages),
      controls_(this, form_.Load()),
      importCaseHistory_(std::move(importCaseHistory)),
      associateExtension_(std::move(associateExtension)) {
  setObjectName(QStringLiteral("frmKOVRAOptions"));
  setWindowTitle(QStringLiteral("Options"));
  SetHelpTopic(*this, HelpTopic::kOptions);

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setUsesScrollButtons(false);  // every tab caption in view
  tabs_->addTab(EditPrintTab(), QStringLiteral("Edit / Print Options"));
  tabs_->addTab(ViewPlotTab(), QStringLiteral("View / Plot Options"));
  tabs_->addTab(OutputTab(), QStringLiteral("Output Options"));
  tabs_->addTab(NembaformTab(), QStringLiteral("Nembaform Options"));
  // This call must follow the four tab builders, because plotMin_, plotMax_ and row_ are still
  // null until OutputTab and ViewPlotTab create them.
  SelectAllOnFocus::Install(this, {plotMin_, plotMax_, row_});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(Buttons());
  // The dialog always opens on the first tab, whichever tab was shown last time.
  tabs_->setCurrentIndex(0);
  // Sizes the dialog to what the four tabs ask for before FitAndCenterOnScreen fits it to the
  // screen and centres it.
  adjustSize();
  FitAndCenterOnScreen(*this);
}

// Tab 0: edit, print and file association.
QWidget* frmKOVRAOptions::EditPrintTab() {
  auto* edit = Frame("Edit menu options");
  auto* editBox = new QVBoxLayout(edit);
  // Each Check gives a control its object name, caption and settings key through controls_. accept
  // collects the values of all of them with controls_.Values().
  editBox->addWidget(controls_.Check(
      "chkInputCancel", "Issue warning when discarding changes in input form(s) ", "IssueWarningCancel"));
  editBox->addWidget(
      controls_.Check("Check1", "Load the input form on file open / file new", "ShowInputScreenOnLoad"));
  auto* print = Frame("Print options");
  auto* printBox = new QVBoxLayout(print);
  printBox->addWidget(controls_.Check("Check8", "Print plot reminders in output", "PrintPlotReminder"));
  printBox->addWidget(controls_.Check("Check3", "Print module version information", "PrintModuleHeader"));
  auto* assocFrame = Frame("File association");
  auto* assocBox = new QHBoxLayout(assocFrame);
  auto* assoc = DialogButton("cmdFileAssoc", QStringLiteral("Create File Association"));
  assocBox->addWidget(assoc);
  assocBox->addStretch();
  connect(assoc, &QPushButton::clicked, this, [this] {
    // An empty associateExtension_, which is the constructor's default, shows kNotAvailableText
    // and registers nothing.
    if (associateExtension_)
      associateExtension_(this);
    else
      messages_.ShowMessage(kNotAvailableText);
  });

  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addWidget(edit);
  box->addWidget(print);
  box->addWidget(assocFrame);
  box->addStretch();
  return tab;
}

// Tab 1: view and plot options, and the case-history import.
QWidget* frmKOVRAOptions::ViewPlotTab() {
  auto* view = Frame("View options");
  auto* viewBox = new QVBoxLayout(view);
  viewBox->addWidget(controls_.Check("Check2", "View project file in child window", "ViewChildWindow"));
  auto* plot = Frame("Plot options");
  auto* plotBox = new QVBoxLayout(plot);
  plotBox->addWidget(controls_.Check("Check4", "Plot entry spacing dimensions", "PlotEntryDims"));
  QCheckBox* xcut = controls_.Check("Check5", "Plot crosscut spacing dimensions", "PlotXcutDims");
  plotBox->addWidget(xcut);
  plotBox->addWidget(controls_.Check("Check6", "Dimension barriers and gobs", "PlotGobDims"));
  QCheckBox* xcutOnce = controls_.Check("Check7", "Dimension crosscut spacing ONCE", "PlotSingleXcutDims");
  plotBox->addWidget(xcutOnce);
  // The form decides whether the "once" box is enabled from the crosscut box, passed as 0 or 1.
  // This runs once here with the loaded value and again on every toggle, so the box follows at
  // once and does not wait for OK.
  xcutOnce->setEnabled(OptionsForm::XcutOnceEnabled(xcut->isChecked() ? 1 : 0));
  connect(xcut, &QCheckBox::toggled, this,
          [xcutOnce](bool on) { xcutOnce->setEnabled(OptionsForm::XcutOnceEnabled(on ? 1 : 0)); });
  auto* gob = Frame("Plot gob width options");
  // Fills the gob frame with one radio option per caption, all for the key PlotGobExtLoose.
  controls_.Options("Option3", {"Plot gob width to scale", "Plot gob width schematically"}, "PlotGobExtLoose",
                    gob);

  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addWidget(view);
  box->addWidget(plot);
  box->addWidget(gob);
  box->addLayout(ImportRow());
  box->addStretch();
  return tab;
}

// The workbook import's row box, button and progress label; the row box is
// no setting and starts at "0" every time.
QLayout* frmKOVRAOptions::ImportRow() {
  auto* rowLabel = new QLabel(QStringLiteral("Row:"));
  rowLabel->setObjectName(QStringLiteral("Label3"));
  // The row box is not built through controls_, so its text is never part of Values() and is never
  // stored.
  row_ = new QLineEdit(QStringLiteral("0"));
  row_->setObjectName(QStringLiteral("Text3"));
  row_->setToolTip(QStringLiteral("Enter 999 for all, or number of excel row"));
  row_->setMaximumWidth(70);
  auto* import = DialogButton("cmdImport", QStringLiteral("Import Workbook"));
  progress_ = new QLabel;
  progress_->setObjectName(QStringLiteral("Label4"));
  connect(import, &QPushButton::clicked, this, &frmKOVRAOptions::Import);
  auto* row = new QHBoxLayout;
  row->addWidget(rowLabel);
  row->addWidget(row_);
  row->addWidget(import);
  // The stretch factor of 1 gives the progress label the rest of the row, so a long progress text
  // has room.
  row->addWidget(progress_, 1);
  return row;
}

// Tab 2: output units, parametric range, rounding, graph export.
QWidget* frmKOVRAOptions::OutputTab() {
  auto* strength = Frame("Output units (pressure/strength)");
  controls_.Options("Option1", {"psi", "psf"}, "OutputStrUnits", strength);
  auto* load = Frame("Output units (load, load gradient)");
  controls_.Options("Option2", {"lbs,  lbs/ft", "tons, tons/ft"}, "OutputStrGradUnits", load);
  auto* range = Frame("Range of parametric analysis");
  auto* rangeBox = new QFormLayout(range);
  // Only these two edits are kept: accept falls back to plotMin_ when a refusal names no line
  // edit, and the accessors return both.
  plotMin_ = controls_.Edit("Text1", "PlotRangeMin");
  plotMax_ = controls_.Edit("Text2", "PlotRangeMax");
  plotMin_->setMaximumWidth(90);
  plotMax_->setMaximumWidth(90);
  rangeBox->addRow(QStringLiteral("Minimum value (%)"), plotMin_);
  rangeBox->addRow(QStringLiteral("Maximum value (%)"), plotMax_);
  auto* round = Frame("Rounding of KOVRA SF");
  controls_.Options("Option4", {kRoundingCaptions[0], kRoundingCaptions[1], kRoundingCaptions[2]},
                    "RoundKOVRASF", round);
  auto* exportFrame = Frame("Graph export options");
  auto* exportBox = new QVBoxLayout(exportFrame);
  exportBox->addWidget(
      controls_.Check("chkOffice", "Do not ask if a spreadsheet program is installed", "AskOfficeInstall"));

  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  grid->addWidget(strength, 0, 0);
  grid->addWidget(load, 0, 1);
  grid->addWidget(range, 1, 0);
  grid->addWidget(round, 1, 1);
  grid->addWidget(exportFrame, 2, 0, 1, 2);
  // Row 3 is empty and takes the spare height, which keeps the frames at the top of the tab.
  grid->setRowStretch(3, 1);
  return tab;
}

// Tab 3: the case file's folder; the laminated model's view switches and cell
// sizes sit in frames that are never shown and pass through unchanged.
QWidget* frmKOVRAOptions::NembaformTab() {
  auto* tmp = Frame("Temporary File Location");
  controls_.Options(
      "optTmpDir",
      {kCaseFolderCaptions[0], kCaseFolderCaptions[1], kCaseFolderCaptions[2], kCaseFolderCaptions[3]},
      "iOptDir", tmp);
  auto* hiddenOutput = Frame("Output Options NOT VISIBLE");
  auto* outputBox = new QVBoxLayout(hiddenOutput);
  outputBox->addWidget(
      controls_.Check("chkNemba2DOut", "Enable viewing of NEMBA2D output file(s)", "Nemba2DViewOutput"));
  outputBox->addWidget(controls_.Check("chkNemba2DProgress",
                                       "Enable viewing of Nemba2D progress information (parameter forms)",
                                       "Nemba2DViewProgress"));
  outputBox->addWidget(controls_.Check("chkNemba2DProgOutput",
                                       "Enable viewing of Nemba2D progress information (output menu)",
                                       "Nemba2DViewProgOutput"));
  auto* hiddenCells = Frame("Nemba2D cell size NOT VISIBLE");
  auto* cellsBox = new QFormLayout(hiddenCells);
  cellsBox->addRow(QStringLiteral("English Units (ft)"), controls_.Edit("txtCellSizeEng", "CellSizeEnglish"));
  cellsBox->addRow(QStringLiteral("Metric Units (m)"), controls_.Edit("txtCellSizeMet", "CellSizeMetric"));
  // The frames are hidden only after they are filled. Their controls still belong to controls_, so
  // their keys go through Values() as loaded, but the user cannot reach them.
  hiddenOutput->setVisible(false);
  hiddenCells->setVisible(false);

  auto* tab = new QWidget;
  auto* box = new QVBoxLayout(tab);
  box->addWidget(tmp);
  box->addWidget(hiddenOutput);
  box->addWidget(hiddenCells);
  box->addStretch();
  return tab;
}

QLayout* frmKOVRAOptions::Buttons() {
  auto* ok = DialogButton("Command2", QStringLiteral("OK"), true);
  auto* cancel = DialogButton("Command1", QStringLiteral("Cancel"));
  auto* help = WindowHelpButton("Command3", messages_);
  // Help must not become the default button when it takes focus, so Enter stays with OK.
  help->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &frmKOVRAOptions::accept);
  connect(cancel, &QPushButton::clicked, this, &frmKOVRAOptions::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  return buttons;
}

namespace {
// A progress text that ends with this suffix reads as a row still being read.
constexpr QLatin1String kReadingSuffix(":reading");
}  // namespace

void frmKOVRAOptions::Import() {
  // With no import command, the button only shows kNotAvailableText.
  if (!importCaseHistory_) {
    messages_.ShowMessage(kNotAvailableText);
    return;
  }
  // While Run is executing the import, reject() sees importClose_.Hold() and does not close. The
  // progress callback writes straight into progress_, which belongs to this dialog.
  importClose_.Run([this] {
    importCaseHistory_(this, row_->text().toStdString(),
                       [this](const std::string& text) { progress_->setText(QString::fromStdString(text)); });
  });
  // The import has ended. One refused while its workbook was read (not a
  // workbook, too large, a row box that selects no row) tells no row after
  // its last "N:reading", which would read as still running.
  const QString last = progress_->text();
  // For example, a last text of "12:reading" becomes "12:stopped". A text without the suffix is
  // left as it is.
  if (last.endsWith(kReadingSuffix)) progress_->setText(last.chopped(kReadingSuffix.size()) + ":stopped");
}

QCheckBox* frmKOVRAOptions::CheckBox(const char* objectName) const {
  return findChild<QCheckBox*>(QString::fromLatin1(objectName));
}

QButtonGroup* frmKOVRAOptions::Group(const char* objectName) const {
  return findChild<QButtonGroup*>(QString::fromLatin1(objectName));
}

void frmKOVRAOptions::accept() {
  // Accept returns an empty string when it took the values. Otherwise it returns the name of the
  // refused setting, and the dialog stays open.
  const std::string refused = form_.Accept(controls_.Values());
  if (!refused.empty()) {
    // Shows the tab with the range boxes. If FocusTarget gives nothing, or gives a control that is
    // not a line edit, the focus goes to the minimum box instead. The whole text is selected so
    // the user can type over it.
    tabs_->setCurrentIndex(kOptionsRangeTab);
    auto* box = qobject_cast<QLineEdit*>(controls_.FocusTarget(refused));
    if (box == nullptr) box = plotMin_;
    box->setFocus();
    box->selectAll();
    return;
  }
  // With closed_ set, a later reject does not cancel a form that has already accepted.
  closed_ = true;
  QDialog::accept();
}

void frmKOVRAOptions::reject() {
  // Hold() is true while the import runs. The close is then put off, and the form is not cancelled
  // now.
  if (importClose_.Hold()) return;
  // Cancels only when nothing was accepted earlier. closed_ stays set, so a second reject does not
  // cancel again.
  if (!closed_) form_.Cancel();
  closed_ = true;
  QDialog::reject();
}

}  // namespace kovra
