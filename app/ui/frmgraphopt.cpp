// The graph options dialog.
#include "app/ui/frmgraphopt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/engine/graphformat.h"
#include "app/ui/helpbutton.h"

namespace kovra {

namespace {

// Turns a settings string into the text of a control.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Wide enough for a default title with its unit.
constexpr int kTitleBoxWidth = 300;

// A title box with its object name and the width given by kTitleBoxWidth.
QLineEdit* TitleBox(const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMinimumWidth(kTitleBoxWidth);
  return box;
}

}  // namespace

frmGraphOpt::frmGraphOpt(GraphOptionsContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), edit_(context_.graph) {
  setObjectName("frmGraphOpt");
  setWindowTitle("Graph Parameters and Options");
  SetHelpTopic(*this, HelpTopic::kGraphOptions);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(OptionsFrame());
  layout->addWidget(BasicFrame());
  layout->addLayout(ButtonRow());

  connect(option1_, &QButtonGroup::idClicked, this, [this](int id) { Option1_Click(id); });
  connect(combo2_, &QComboBox::currentIndexChanged, this, [this] { UpdateSymbolSizeVisible(); });
  connect(hScroll1_, &QScrollBar::valueChanged, this,
          [this](int value) { txtSS_->setText(QString::number(value)); });

  // Any GraphSetParams value other than 1 selects the defaults option.
  const int option = context_.graph.GraphSetParams == 1 ? 1 : 0;
  // setChecked does not emit idClicked, so Option1_Click is called directly to reset and set the
  // enables.
  option1_->button(option)->setChecked(true);
  Option1_Click(option);
  // Fills the controls from edit_. With the defaults option this repeats what Option1_Click just
  // did; with the last-used option it is the only fill.
  InitForm();
}

// Default or last-used format parameters.
QGroupBox* frmGraphOpt::OptionsFrame() {
  auto* options = new QGroupBox("Options");
  auto* optionsLayout = new QVBoxLayout(options);
  option1_ = new QButtonGroup(this);
  const char* optionCaptions[] = {"Set default format parameters", "Set format parameters to last used"};
  // Button ids 0 and 1 equal the option index that Option1_Click and StoreControls use.
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(optionCaptions[i]);
    button->setObjectName(QString("Option1_%1").arg(i));
    option1_->addButton(button, i);
    optionsLayout->addWidget(button);
  }
  return options;
}

// Titles, grid and graph style, legend and symbol size.
QGroupBox* frmGraphOpt::BasicFrame() {
  auto* basic = new QGroupBox("Basic formatting parameters");
  auto* form = new QFormLayout(basic);
  AddTitleRows(*form);
  combo1_ = new QComboBox;
  combo1_->setObjectName("Combo1");
  // The item index is the GridStyle value, 0 to 3.
  combo1_->addItems({"None", "Horizontal", "Vertical", "Horizontal & Vertical"});
  form->addRow("Grid style", combo1_);
  combo2_ = new QComboBox;
  combo2_->setObjectName("Combo2");
  // The item index is GraphStyle minus 1, so "Lines Only" is GraphStyle 1.
  combo2_->addItems({"Lines Only", "Symbols Only", "Lines & Symbols"});
  form->addRow("Graph style", combo2_);
  check1_ = new QCheckBox("Curve legend");
  check1_->setObjectName("Check1");
  form->addRow(check1_);
  label1_ = new QLabel("Symbol size");
  label1_->setObjectName("Label1");
  hScroll1_ = new QScrollBar(Qt::Horizontal);
  hScroll1_->setObjectName("HScroll1");
  // Same bounds as InitForm's clamp.
  hScroll1_->setRange(3, 20);
  txtSS_ = new QLineEdit;
  txtSS_->setObjectName("txtSS");
  // Read-only: only the scroll bar's valueChanged writes it.
  txtSS_->setReadOnly(true);
  txtSS_->setMaximumWidth(40);
  auto* symbolRow = new QHBoxLayout;
  symbolRow->addWidget(hScroll1_, 1);
  symbolRow->addWidget(txtSS_);
  form->addRow(label1_, symbolRow);
  return basic;
}

// One box per X title index from 0 to XAxisTitleMax, with only the first row captioned, and one
// captioned box per Y title. Each box gets the select-all focus filter.
void frmGraphOpt::AddTitleRows(QFormLayout& form) {
  text1_ = TitleBox("Text1");
  form.addRow("Graph title", text1_);
  for (int k = 0; k <= XAxisTitleMax; ++k) {
    text2_[static_cast<std::size_t>(k)] = TitleBox(QString("Text2_%1").arg(k));
    form.addRow(k == 0 ? "X-axis title" : "", text2_[static_cast<std::size_t>(k)]);
  }
  for (int j = 0; j <= YAxisTitleMax; ++j) {
    text3_[static_cast<std::size_t>(j)] = TitleBox(QString("Text3_%1").arg(j));
    form.addRow("Y-axis title", text3_[static_cast<std::size_t>(j)]);
  }
  text1_->installEventFilter(this);
  for (QLineEdit* box : text2_) box->installEventFilter(this);
  for (QLineEdit* box : text3_) box->installEventFilter(this);
}

QLayout* frmGraphOpt::ButtonRow() {
  auto* ok = new QPushButton("OK");
  ok->setObjectName("Command2");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("Command1");
  auto* help = HelpButton(HelpTopic::kGraphOptions, "Command3");
  connect(ok, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok, cancel, help}) buttons->addWidget(button);
  return buttons;
}

// Index 0 resets edit_ to the defaults for the project's units and refills the controls, so any
// unsaved edits in them are lost. Index 1 keeps the current values. Both then enable the controls
// for this index and graph kind.
void frmGraphOpt::Option1_Click(int index) {
  if (index == 0) {
    edit_.GraphSetParams = 0;
    SetGraphParms(edit_, context_.defaults, context_.units);
    InitForm();
  }
  const GraphOptionsEnables enables = GraphOptionsEnablesFor(index, context_.kind);
  text1_->setEnabled(enables.graphTitle);
  for (std::size_t k = 0; k < text2_.size(); ++k) text2_[k]->setEnabled(enables.xAxisTitle[k]);
  for (std::size_t j = 0; j < text3_.size(); ++j) text3_[j]->setEnabled(enables.yAxisTitle[j]);
  combo1_->setEnabled(enables.gridStyle);
  combo2_->setEnabled(enables.graphStyle);
  check1_->setEnabled(enables.legend);
  for (QWidget* widget :
       {static_cast<QWidget*>(txtSS_), static_cast<QWidget*>(label1_), static_cast<QWidget*>(hScroll1_)})
    widget->setEnabled(enables.symbolSize);
}

// Stored values outside a control's range are clamped: a SymbolSize of 25 shows 20, and a
// GraphStyle of 0 shows "Lines Only".
void frmGraphOpt::InitForm() {
  text1_->setText(Text(edit_.GraphTitle));
  for (std::size_t k = 0; k < text2_.size(); ++k) text2_[k]->setText(Text(edit_.XAxisTitle[k]));
  for (std::size_t j = 0; j < text3_.size(); ++j) text3_[j]->setText(Text(edit_.YAxisTitle[j]));
  check1_->setChecked(edit_.CurveLegend == 1);
  combo1_->setCurrentIndex(std::clamp(edit_.GridStyle, 0, 3));
  combo2_->setCurrentIndex(std::clamp(edit_.GraphStyle - 1, 0, 2));
  hScroll1_->setValue(std::clamp(edit_.SymbolSize, 3, 20));
  // Set directly because setValue emits valueChanged only when the value actually changes.
  txtSS_->setText(QString::number(hScroll1_->value()));
  UpdateSymbolSizeVisible();
}

void frmGraphOpt::UpdateSymbolSizeVisible() {
  // Shows or hides the symbol size label and scroll bar according to the graph style index.
  const bool visible = SymbolSizeVisible(combo2_->currentIndex());
  label1_->setVisible(visible);
  hScroll1_->setVisible(visible);
}

// Reverses InitForm's mappings: combo indexes back to GridStyle and to GraphStyle + 1, and the
// checked option to GraphSetParams.
void frmGraphOpt::StoreControls(GraphSettings& graph) const {
  graph.GraphTitle = text1_->text().toStdString();
  for (std::size_t k = 0; k < text2_.size(); ++k) graph.XAxisTitle[k] = text2_[k]->text().toStdString();
  for (std::size_t j = 0; j < text3_.size(); ++j) graph.YAxisTitle[j] = text3_[j]->text().toStdString();
  graph.GridStyle = combo1_->currentIndex();
  graph.GraphStyle = combo2_->currentIndex() + 1;
  graph.CurveLegend = check1_->isChecked() ? 1 : 0;
  graph.SymbolSize = hScroll1_->value();
  graph.GraphSetParams = option1_->checkedId() == 1 ? 1 : 0;
}

void frmGraphOpt::Command2_Click() {
  StoreControls(edit_);
  // Copies the edited settings into the settings held by reference, then writes the settings file
  // when a writer was given.
  context_.graph = edit_;
  if (context_.saveGraphSettings) context_.saveGraphSettings();
  accept();
}

void frmGraphOpt::Command1_Click() {
  // edit_ is discarded with the dialog, so the settings stay as they were.
  reject();
}

// Typing into a title replaces it whole.
bool frmGraphOpt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

}  // namespace kovra
