// The unit converter's widgets over its conversion tables.
#include "app/ui/frmunits.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/shell/unitconverter.h"
#include "app/ui/dialogbuttons.h"
#include "app/ui/helpbutton.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {

// Object names of the input boxes, option groups and output boxes, tab by tab.
constexpr std::array<const char*, 5> kInputNames{"txtLength", "txtLoad", "txtLoadGrad", "txtStress",
                                                 "txtStressGrad"};
// Each option name is combined with the unit index, so tab 0's radio buttons become Option2_0,
// Option2_1 and so on; the number inside a name does not follow the tab order.
constexpr std::array<const char*, 5> kOptionNames{"Option2", "Option5", "Option4", "Option1", "Option3"};
// One output box number per unit of each tab, so the four units of tab 0 give Text7 to Text10;
// each vector needs at least as many entries as its quantity has units, since the loop below
// indexes it by unit.
const std::array<std::vector<int>, 5> kOutputNumbers{
    {{7, 8, 9, 10}, {21, 22, 23, 24, 25}, {17, 18, 19, 20}, {2, 3, 4, 5, 6}, {12, 13, 14, 15}}};

}  // namespace

// Message titles and the history line are set before the widgets are built; then each entry of
// ConverterQuantities() becomes one tab, with its input, unit options and outputs stored by tab
// index.
frmUnits::frmUnits(Messages& messages, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUnits"));
  setWindowTitle(QStringLiteral("Unit Conversions"));
  SetHelpTopic(*this, HelpTopic::kUnitConverter);
  messages.SetMessageTitles(MessageTitles::kUnitConverter);
  messages.AddHistoryLine("Loading Unit Conversion Form");

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setUsesScrollButtons(false);  // every tab caption in view
  // Each tab holds a group box with the input on row 0 across both columns, then one row per unit:
  // the radio button in column 0 and its read-only output in column 1.
  for (int tab = 0; tab < ConverterTab::kCount; ++tab) {
    const ConverterQuantity& quantity = ConverterQuantities()[static_cast<std::size_t>(tab)];
    auto* page = new QWidget;
    auto* frame = new QGroupBox(QString::fromUtf8(quantity.frameCaption.data(),
                                                  static_cast<qsizetype>(quantity.frameCaption.size())));
    auto* grid = new QGridLayout(frame);
    auto* input = new QLineEdit(QStringLiteral("0"));
    input->setObjectName(QString::fromLatin1(kInputNames[static_cast<std::size_t>(tab)]));
    // The filter below selects the whole input text on a click or on focus.
    input->installEventFilter(this);
    grid->addWidget(input, 0, 0, 1, 2);
    auto* group = new QButtonGroup(this);
    for (std::size_t unit = 0; unit < quantity.units.size(); ++unit) {
      auto* option = new QRadioButton(QString::fromUtf8(quantity.units[unit].data(),
                                                        static_cast<qsizetype>(quantity.units[unit].size())));
      option->setObjectName(
          QStringLiteral("%1_%2").arg(kOptionNames[static_cast<std::size_t>(tab)]).arg(unit));
      // The button id is the unit index; Convert reads it back through checkedId.
      group->addButton(option, static_cast<int>(unit));
      auto* output = new QLineEdit(QStringLiteral("0"));
      output->setReadOnly(true);
      // Outputs take focus only by click, so the Tab key moves between the input and the options
      // and skips the read-only boxes.
      output->setFocusPolicy(Qt::ClickFocus);
      output->setObjectName(
          QStringLiteral("Text%1").arg(kOutputNumbers[static_cast<std::size_t>(tab)][unit]));
      // Each output is wide enough for a long exponent-form value plus 12 pixels of margin.
      output->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-8.88888888888888E-888")) + 12);
      grid->addWidget(option, static_cast<int>(unit) + 1, 0);
      grid->addWidget(output, static_cast<int>(unit) + 1, 1);
      outputs_[static_cast<std::size_t>(tab)].push_back(output);
    }
    // Unit 0 starts checked, so the first conversion reads the input in the first unit.
    group->button(0)->setChecked(true);
    // The stretch row under the last unit keeps the rows packed at the top of the frame.
    grid->setRowStretch(static_cast<int>(quantity.units.size()) + 1, 1);
    inputs_[static_cast<std::size_t>(tab)] = input;
    units_[static_cast<std::size_t>(tab)] = group;
    // Typing or picking another unit reconverts only this tab; `tab` is captured by value for each
    // lambda.
    connect(input, &QLineEdit::textChanged, this, [this, tab] { Convert(tab); });
    connect(group, &QButtonGroup::idClicked, this, [this, tab] { Convert(tab); });
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    tabs_->addTab(page, QString::fromUtf8(quantity.tabCaption.data(),
                                          static_cast<qsizetype>(quantity.tabCaption.size())));
    // Fills the outputs from the starting "0" in unit 0, using the converter's own formatting.
    Convert(tab);
  }
  // A new tab takes the focus into its input box with the text selected; the
  // Tab key then stays among the controls of the shown tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    // currentChanged reports -1 when no tab is current; any index outside the tabs is ignored.
    if (tab < 0 || tab >= ConverterTab::kCount) return;
    inputs_[static_cast<std::size_t>(tab)]->setFocus(Qt::TabFocusReason);
    inputs_[static_cast<std::size_t>(tab)]->selectAll();
  });

  auto* ok = DialogButton("Command1", QStringLiteral("OK"), true);
  auto* help = DialogHelpButton("Command3", messages);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);

  // When kLength is the first tab, it is already current after addTab and no currentChanged fires,
  // so the first input is focused and selected directly.
  tabs_->setCurrentIndex(ConverterTab::kLength);
  inputs_[0]->setFocus();
  inputs_[0]->selectAll();
  adjustSize();
  // The dialog is sized to its contents first, then fitted to and centred on the screen.
  FitAndCenterOnScreen(*this);
}

// Returns null for a unit outside the tab's outputs; `tab` itself is not range-checked.
QLineEdit* frmUnits::Output(int tab, int unit) const {
  const auto& boxes = outputs_[static_cast<std::size_t>(tab)];
  return unit >= 0 && unit < static_cast<int>(boxes.size()) ? boxes[static_cast<std::size_t>(unit)] : nullptr;
}

// With no option checked, unit 0 is used. ConvertUnitsText gives one text per unit, and only as
// many boxes are written as both lists allow, so a shorter result leaves the remaining boxes
// unchanged.
void frmUnits::Convert(int tab) {
  const std::size_t t = static_cast<std::size_t>(tab);
  // Returns when this tab's input or option group is not yet stored.
  if (!inputs_[t] || !units_[t]) return;
  const int unit = units_[t]->checkedId() < 0 ? 0 : units_[t]->checkedId();
  const std::vector<std::string> texts = ConvertUnitsText(tab, unit, inputs_[t]->text().toStdString());
  for (std::size_t i = 0; i < texts.size() && i < outputs_[t].size(); ++i)
    outputs_[t][i]->setText(QString::fromStdString(texts[i]));
}

// A click into an input box selects its whole text, ready to be typed over.
bool frmUnits::eventFilter(QObject* watched, QEvent* event) {
  // The selection is posted with a zero timer because the line edit's own handling of the click or
  // focus would otherwise move the cursor and clear it; with the box as context, the call is
  // dropped if the box is destroyed.
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  // The event is always passed on, never consumed here.
  return QDialog::eventFilter(watched, event);
}

}  // namespace kovra
