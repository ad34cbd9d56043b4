// The program options dialog's widgets over its rules.
#include "app/ui/frmkovraoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/helpbutton.h"
#include "app/ui/selectallonfocus.h"
#include "app/ui/windowplacement.h"
#include "app/uicore/maincommands.h"

namespace kovra {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

frmKOVRAOptions::frmKOVRAOptions(AppSettings& settings, SettingsStore& store, Messages& messages,
                                 std::function<void(QWidget* parent)> importCaseHistory,
                                 std::function<void(QWidget* parent)> associateExtension, QWidget* parent)
    : QDialog(parent), form_(settings, store, messages), messages_(messages) {
  setObjectName(QStringLiteral("frmKOVRAOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  loaded_ = form_.Load();
  const OptionsFormValues& v = loaded_;

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setUsesScrollButtons(false);  // every tab caption in view

  // Tab 0: edit, print and file association.
  auto* tab0 = new QWidget;
  auto* tab0Box = new QVBoxLayout(tab0);
  auto* editFrame = new QGroupBox(QStringLiteral("Edit menu options"));
  auto* editBox = new QVBoxLayout(editFrame);
  editBox->addWidget(Check("chkInputCancel", "Issue warning when discarding changes in input form(s) ",
                           v.IssueWarningCancel));
  editBox->addWidget(Check("Check1", "Load the input form on file open / file new", v.ShowInputScreenOnLoad));
  auto* printFrame = new QGroupBox(QStringLiteral("Print options"));
  auto* printBox = new QVBoxLayout(printFrame);
  printBox->addWidget(Check("Check8", "Print plot reminders in output", v.PrintPlotReminder));
  printBox->addWidget(Check("Check3", "Print module version information", v.PrintModuleHeader));
  auto* assocFrame = new QGroupBox(QStringLiteral("File association"));
  auto* assocBox = new QHBoxLayout(assocFrame);
  auto* assoc = DialogButton("cmdFileAssoc", QStringLiteral("Create File Association"));
  assocBox->addWidget(assoc);
  assocBox->addStretch();
  tab0Box->addWidget(editFrame);
  tab0Box->addWidget(printFrame);
  tab0Box->addWidget(assocFrame);
  tab0Box->addStretch();

  // Tab 1: view and plot options, and the case-history import.
  auto* tab1 = new QWidget;
  auto* tab1Box = new QVBoxLayout(tab1);
  auto* viewFrame = new QGroupBox(QStringLiteral("View options"));
  auto* viewBox = new QVBoxLayout(viewFrame);
  viewBox->addWidget(Check("Check2", "View project file in child window", v.ViewChildWindow));
  auto* plotFrame = new QGroupBox(QStringLiteral("Plot options"));
  auto* plotBox = new QVBoxLayout(plotFrame);
  plotBox->addWidget(Check("Check4", "Plot entry spacing dimensions", v.PlotEntryDims));
  QCheckBox* xcut = Check("Check5", "Plot crosscut spacing dimensions", v.PlotXcutDims);
  plotBox->addWidget(xcut);
  plotBox->addWidget(Check("Check6", "Dimension barriers and gobs", v.PlotGobDims));
  QCheckBox* xcutOnce = Check("Check7", "Dimension crosscut spacing ONCE", v.PlotSingleXcutDims);
  plotBox->addWidget(xcutOnce);
  xcutOnce->setEnabled(OptionsForm::XcutOnceEnabled(v.PlotXcutDims));
  connect(xcut, &QCheckBox::toggled, this,
          [xcutOnce](bool on) { xcutOnce->setEnabled(OptionsForm::XcutOnceEnabled(on ? 1 : 0)); });
  auto* gobFrame = new QGroupBox(QStringLiteral("Plot gob width options"));
  Options("Option3", {"Plot gob width to scale", "Plot gob width schematically"}, v.PlotGobExtLoose,
          gobFrame);
  auto* importRow = new QHBoxLayout;
  auto* rowLabel = new QLabel(QStringLiteral("Row:"));
  rowLabel->setObjectName(QStringLiteral("Label3"));
  row_ = new QLineEdit(QString::fromStdString(v.ImportRow));
  row_->setObjectName(QStringLiteral("Text3"));
  row_->setMaximumWidth(70);
  auto* import = DialogButton("cmdImport", QStringLiteral("Import Workbook"));
  auto* progress = new QLabel;
  progress->setObjectName(QStringLiteral("Label4"));
  importRow->addWidget(rowLabel);
  importRow->addWidget(row_);
  importRow->addWidget(import);
  importRow->addWidget(progress, 1);
  tab1Box->addWidget(viewFrame);
  tab1Box->addWidget(plotFrame);
  tab1Box->addWidget(gobFrame);
  tab1Box->addLayout(importRow);
  tab1Box->addStretch();

  // Tab 2: output units, parametric range, rounding, graph export.
  auto* tab2 = new QWidget;
  auto* tab2Box = new QGridLayout(tab2);
  auto* strFrame = new QGroupBox(QStringLiteral("Output units (pressure/strength)"));
  Options("Option1", {"psi", "psf"}, v.OutputStrUnits, strFrame);
  auto* loadFrame = new QGroupBox(QStringLiteral("Output units (load, load gradient)"));
  Options("Option2", {"lbs,  lbs/ft", "tons, tons/ft"}, v.OutputStrGradUnits, loadFrame);
  auto* rangeFrame = new QGroupBox(QStringLiteral("Range of parametric analysis"));
  auto* rangeBox = new QFormLayout(rangeFrame);
  plotMin_ = new QLineEdit(QString::fromStdString(v.PlotRangeMin));
  plotMin_->setObjectName(QStringLiteral("Text1"));
  plotMax_ = new QLineEdit(QString::fromStdString(v.PlotRangeMax));
  plotMax_->setObjectName(QStringLiteral("Text2"));
  plotMin_->setMaximumWidth(90);
  plotMax_->setMaximumWidth(90);
  SelectAllOnFocus::Install(this, {plotMin_, plotMax_, row_});
  rangeBox->addRow(QStringLiteral("Minimum value (%)"), plotMin_);
  rangeBox->addRow(QStringLiteral("Maximum value (%)"), plotMax_);
  auto* roundFrame = new QGroupBox(QStringLiteral("Rounding of KOVRA SF"));
  Options("Option4", {kRoundingCaptions[0], kRoundingCaptions[1], kRoundingCaptions[2]}, v.RoundKOVRASF,
          roundFrame);
  auto* exportFrame = new QGroupBox(QStringLiteral("Graph export options"));
  auto* exportBox = new QVBoxLayout(exportFrame);
  exportBox->addWidget(
      Check("chkOffice", "Do not ask if a spreadsheet program is installed", v.AskOfficeInstall));
  tab2Box->addWidget(strFrame, 0, 0);
  tab2Box->addWidget(loadFrame, 0, 1);
  tab2Box->addWidget(rangeFrame, 1, 0);
  tab2Box->addWidget(roundFrame, 1, 1);
  tab2Box->addWidget(exportFrame, 2, 0, 1, 2);
  tab2Box->setRowStretch(3, 1);

  // Tab 3: the case file's folder; the laminated model's view switches and cell
  // sizes sit in frames that are never shown and pass through unchanged.
  auto* tab3 = new QWidget;
  auto* tab3Box = new QVBoxLayout(tab3);
  auto* tmpFrame = new QGroupBox(QStringLiteral("Temporary File Location"));
  Options("optTmpDir",
          {kCaseFolderCaptions[0], kCaseFolderCaptions[1], kCaseFolderCaptions[2], kCaseFolderCaptions[3]},
          v.iOptDir, tmpFrame);
  auto* hiddenOutput = new QGroupBox(QStringLiteral("Output Options NOT VISIBLE"));
  auto* hiddenOutputBox = new QVBoxLayout(hiddenOutput);
  hiddenOutputBox->addWidget(
      Check("chkNemba2DOut", "Enable viewing of NEMBA2D output file(s)", v.Nemba2DViewOutput));
  hiddenOutputBox->addWidget(Check("chkNemba2DProgress",
                                   "Enable viewing of Nemba2D progress information (parameter forms)",
                                   v.Nemba2DViewProgress));
  hiddenOutputBox->addWidget(Check("chkNemba2DProgOutput",
                                   "Enable viewing of Nemba2D progress information (output menu)",
                                   v.Nemba2DViewProgOutput));
  auto* hiddenCells = new QGroupBox(QStringLiteral("Nemba2D cell size NOT VISIBLE"));
  auto* hiddenCellsBox = new QFormLayout(hiddenCells);
  cellEnglish_ = new QLineEdit(QString::fromStdString(v.CellSizeEnglish));
  cellEnglish_->setObjectName(QStringLiteral("txtCellSizeEng"));
  cellMetric_ = new QLineEdit(QString::fromStdString(v.CellSizeMetric));
  cellMetric_->setObjectName(QStringLiteral("txtCellSizeMet"));
  hiddenCellsBox->addRow(QStringLiteral("English Units (ft)"), cellEnglish_);
  hiddenCellsBox->addRow(QStringLiteral("Metric Units (m)"), cellMetric_);
  hiddenOutput->setVisible(false);
  hiddenCells->setVisible(false);
  tab3Box->addWidget(tmpFrame);
  tab3Box->addWidget(hiddenOutput);
  tab3Box->addWidget(hiddenCells);
  tab3Box->addStretch();

  tabs_->addTab(tab0, QStringLiteral("Edit / Print Options"));
  tabs_->addTab(tab1, QStringLiteral("View / Plot Options"));
  tabs_->addTab(tab2, QStringLiteral("Output Options"));
  tabs_->addTab(tab3, QStringLiteral("Nembaform Options"));

  auto* ok = DialogButton("Command2", QStringLiteral("OK"), true);
  auto* cancel = DialogButton("Command1", QStringLiteral("Cancel"));
  auto* help = HelpButton(HelpTopic::kOptions, "Command3");
  help->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &frmKOVRAOptions::accept);
  connect(cancel, &QPushButton::clicked, this, &frmKOVRAOptions::reject);
  connect(assoc, &QPushButton::clicked, this, [this, associate = std::move(associateExtension)] {
    if (associate)
      associate(this);
    else
      messages_.ShowMessage(kNotAvailableText);
  });
  connect(import, &QPushButton::clicked, this, [this, run = std::move(importCaseHistory)] {
    if (run)
      run(this);
    else
      messages_.ShowMessage(kNotAvailableText);
  });

  tabs_->setCurrentIndex(0);
  adjustSize();
  FitAndCenterOnScreen(*this);
}

QCheckBox* frmKOVRAOptions::Check(const char* name, const char* caption, int value) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(value != 0);
  return box;
}

QButtonGroup* frmKOVRAOptions::Options(const char* name, std::initializer_list<std::string_view> captions,
                                       int chosen, QWidget* frame) {
  auto* group = new QButtonGroup(this);
  group->setObjectName(QString::fromLatin1(name));
  auto* box = new QVBoxLayout(frame);
  int index = 0;
  for (std::string_view caption : captions) {
    auto* option = new QRadioButton(Text(caption));
    option->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
    group->addButton(option, index);
    box->addWidget(option);
    ++index;
  }
  if (QAbstractButton* button = group->button(chosen)) button->setChecked(true);
  return group;
}

QCheckBox* frmKOVRAOptions::CheckBox(const char* objectName) const {
  return findChild<QCheckBox*>(QString::fromLatin1(objectName));
}

QButtonGroup* frmKOVRAOptions::Group(const char* objectName) const {
  return findChild<QButtonGroup*>(QString::fromLatin1(objectName));
}

OptionsFormValues frmKOVRAOptions::Values() const {
  auto tick = [this](const char* name) {
    const QCheckBox* box = CheckBox(name);
    return box && box->isChecked() ? 1 : 0;
  };
  auto chosen = [this](const char* name, int fallback) {
    const QButtonGroup* group = Group(name);
    return group && group->checkedId() >= 0 ? group->checkedId() : fallback;
  };
  OptionsFormValues v = loaded_;
  v.IssueWarningCancel = tick("chkInputCancel");
  v.ShowInputScreenOnLoad = tick("Check1");
  v.PrintPlotReminder = tick("Check8");
  v.PrintModuleHeader = tick("Check3");
  v.ViewChildWindow = tick("Check2");
  v.PlotEntryDims = tick("Check4");
  v.PlotXcutDims = tick("Check5");
  v.PlotGobDims = tick("Check6");
  v.PlotSingleXcutDims = tick("Check7");
  v.PlotGobExtLoose = chosen("Option3", 0);
  v.ImportRow = row_->text().toStdString();
  v.OutputStrUnits = chosen("Option1", 0);
  v.OutputStrGradUnits = chosen("Option2", 0);
  v.PlotRangeMin = plotMin_->text().toStdString();
  v.PlotRangeMax = plotMax_->text().toStdString();
  v.RoundKOVRASF = chosen("Option4", 0);
  v.AskOfficeInstall = tick("chkOffice");
  v.iOptDir = chosen("optTmpDir", 0);
  v.Nemba2DViewOutput = tick("chkNemba2DOut");
  v.Nemba2DViewProgress = tick("chkNemba2DProgress");
  v.Nemba2DViewProgOutput = tick("chkNemba2DProgOutput");
  v.CellSizeEnglish = cellEnglish_->text().toStdString();
  v.CellSizeMetric = cellMetric_->text().toStdString();
  return v;
}

void frmKOVRAOptions::accept() {
  const OptionsField failed = form_.Accept(Values());
  if (failed != OptionsField::kNone) {
    tabs_->setCurrentIndex(kOptionsRangeTab);
    QLineEdit* box = failed == OptionsField::kPlotRangeMax ? plotMax_ : plotMin_;
    box->setFocus();
    box->selectAll();
    return;
  }
  closed_ = true;
  QDialog::accept();
}

void frmKOVRAOptions::reject() {
  if (!closed_) form_.Cancel();
  closed_ = true;
  QDialog::reject();
}

}  // namespace kovra
