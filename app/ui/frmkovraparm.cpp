// The parameter form's widgets: three tab pages, the command row and the mirror of the form's state.
#include "app/ui/frmkovraparm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "app/engine/planrun.h"
#include "app/platform/qtscreenshottaker.h"
#include "app/shell/labeltables.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/ui/frmpicture.h"
#include "app/ui/helpbutton.h"
#include "app/ui/loadingschematic.h"
#include "app/ui/plancanvas.h"
#include "app/ui/windowplacement.h"

namespace kovra {

namespace {

// Limits what a user types, never what the form writes: a stored 0.6004074 must
// show whole in a five-character box so that it is kept unchanged.
class TypedLengthLimit : public QValidator {
public:
  // The validator is parented to its edit, so it is deleted with it.
  TypedLengthLimit(QLineEdit* edit, int maxLength) : QValidator(edit), edit_(edit), maxLength_(maxLength) {}
  State validate(QString& input, int&) const override {
    // Compares the input with the text held before the change. Only a change that makes the text
    // longer than maxLength_ is refused. For example, with a limit of 5 the form may set
    // "0.6004074" (QLineEdit::setText does not validate), deleting from it is still accepted, and
    // typing a sixth character into "1.255" is refused.
    const bool grew = input.size() > edit_->text().size();
    return grew && input.size() > maxLength_ ? Invalid : Acceptable;
  }

private:
  QLineEdit* edit_;
  int maxLength_;
};

// A tab page that asks for its whole height but may be squeezed on a small screen, where it
// scrolls instead of pushing the command row off the bottom.
class PageScroller : public QScrollArea {
public:
  explicit PageScroller(QWidget* page) {
    setFrameShape(QFrame::NoFrame);
    // The page grows to fill the tab when there is room, and it scrolls when there is not.
    setWidgetResizable(true);
    setWidget(page);
    // The tab pane shows through, as it did before the page could scroll.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
  }
  // Asks for the page's full size, so on a screen large enough the window opens with no scrolling.
  QSize sizeHint() const override { return widget()->sizeHint(); }
  // The page may shrink to kSqueezedHeight in height but never below its own minimum width, so
  // squeezing scrolls it vertically only.
  QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), kSqueezedHeight}; }

private:
  static constexpr int kSqueezedHeight = 120;
};

QString Q(std::string_view text) {
  // Uses the view's length, so the text does not need a terminating null.
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

// The order of steps matters. The pages are built first, because AddField fills edits_, labels_
// and fieldOf_. Then Load runs with inCommand_ set. Signals are connected only after Load. Finally
// Mirror copies the form into the widgets, and ShowTab opens the page the form holds.
frmKOVRAParm::frmKOVRAParm(ProjectState& state, Messages& messages, ParameterFormOptions options,
                           ResultsCommand results, QWidget* parent)
    : QDialog(parent),
      form_(state, messages, options),
      state_(state),
      messages_(messages),
      results_(std::move(results)) {
  setObjectName(QStringLiteral("frmKOVRAParm"));
  setWindowTitle(QStringLiteral("Input Project Parameters"));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(new PageScroller(BuildStandardPage()), QStringLiteral("Standard"));
  tabs_->addTab(new PageScroller(BuildDefaultsPage()), QStringLiteral("Defaults"));
  tabs_->addTab(new PageScroller(BuildRetreatPage()), QStringLiteral("Retreat"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(BuildButtons());
  // With inCommand_ set, a focus-out during Load does not reach form_.LeaveField through
  // eventFilter.
  inCommand_ = true;
  form_.Load();
  inCommand_ = false;
  // Connected after Load, so loading the values sends nothing back to the form.
  ConnectSignals();
  Mirror();
  ShowTab(form_.Tab());
  // Placed by the screen like the program's other windows, so that a small screen still shows
  // the command row (the layout allows less height than the form asks for).
  // Not adjustSize(): it would cap a window whose layout can shrink at two thirds of the screen.
  resize(sizeHint());
  FitAndCenterOnScreen(*this);
  // Typing starts in the first field of the page shown.
  if (form_.Tab() == 0) edits_[Index(ParmField::EntryHeight)]->setFocus(Qt::OtherFocusReason);
}

// ---- layout --------------------------------------------------------------------

QGroupBox* frmKOVRAParm::Frame(const char* objectName, const QString& caption) {
  auto* frame = new QGroupBox(caption);
  frame->setObjectName(QString::fromLatin1(objectName));
  return frame;
}

QLabel* frmKOVRAParm::UnitLabel(const char* objectName, const QString& base, int quantity) {
  // Any units value other than metric shows English labels, so UnitLabels is always indexed with
  // one of the two unit systems.
  const int units = form_.Units() == kUnitsMetric ? kUnitsMetric : kUnitsEnglish;
  // A quantity of -1 keeps the caption bare, for angles, counts and notes.
  auto* label = new QLabel(quantity < 0 ? base : base + Q(UnitLabels[units][quantity]));
  label->setObjectName(QString::fromLatin1(objectName));
  return label;
}

QLineEdit* frmKOVRAParm::AddField(ParmField f, QLabel* label) {
  auto* edit = new QLineEdit;
  edit->setObjectName(Q(FieldName(f)));
  // Wide enough for the longest number typed, not the whole column.
  const int digits = std::max(FieldMaxLength(f), 6) + 2;
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 12);
  // This limits only what the user types. Text that the form puts in with setText is not limited.
  edit->setValidator(new TypedLengthLimit(edit, FieldMaxLength(f)));
  // eventFilter uses fieldOf_ to select a field's text when it gains focus and to report when the
  // field is left.
  edit->installEventFilter(this);
  SetHelpTopic(*edit, ParametersPageTopic(FieldTab(f)));
  // ConnectSignals and MirrorFields read edits_ and labels_ for every field, so each ParmField
  // must pass through AddField exactly once before they run.
  edits_[Index(f)] = edit;
  labels_[Index(f)] = label;
  fieldOf_[edit] = f;
  return edit;
}

QWidget* frmKOVRAParm::BuildStandardPage() {
  using F = ParmField;
  constexpr int kLength = UnitQuantity::kLength;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* panel = Frame("fraPanel", QStringLiteral("Panel specification"));
  auto* form = new QFormLayout(panel);
  auto add = [&](F f, QLabel* label) { form->addRow(label, AddField(f, label)); };
  add(F::EntryHeight, UnitLabel("Label1", QStringLiteral("Entry height"), kLength));
  add(F::DepthCover, UnitLabel("Label2", QStringLiteral("Depth of cover"), kLength));
  add(F::XcutAngle, UnitLabel("Label3", QStringLiteral("Crosscut angle (deg)"), -1));
  add(F::EntryWidth, UnitLabel("Label4", QStringLiteral("Entry width"), kLength));
  add(F::XcutSpacing, UnitLabel("Label5", QStringLiteral("Crosscut spacing"), kLength));
  form->addRow(UnitLabel("Label10", QStringLiteral("(center-to-center)"), -1));
  entries_ = new QComboBox;
  entries_->setObjectName(QStringLiteral("Combo1"));
  // The combo index is the number of entries minus 2: index 0 means 2 entries and index 8 means
  // 10. ConnectSignals adds 2 and Mirror subtracts 2.
  for (int n = 2; n <= 10; ++n) entries_->addItem(QString::number(n));
  form->addRow(UnitLabel("Label6", QStringLiteral("Number of entries"), -1), entries_);
  plan_ = new PlanCanvas;
  plan_->setObjectName(QStringLiteral("Picture1"));
  plan_->SetFramed(true);
  plan_->setMinimumSize(160, 120);
  grid->addWidget(panel, 0, 0);
  grid->addWidget(plan_, 0, 1);

  auto* centres = Frame("fraCenters", QStringLiteral("Center-to-center entry spacing"));
  auto* centreGrid = new QGridLayout(centres);
  chkEqual_ = new QCheckBox(QStringLiteral("Equal center-to-center spacing for all entries"));
  chkEqual_->setObjectName(QStringLiteral("chkEqual"));
  centreGrid->addWidget(chkEqual_, 0, 0, 1, 6);
  // The nine spacing fields are laid out as three columns of label and field pairs. For example, i
  // = 5 goes to row 1 + 4/3 = 2, with its label at column 2*(4%3) = 2 and its field at column 3.
  for (int i = 1; i <= 9; ++i) {
    auto* label = new QLabel(QStringLiteral("P %1").arg(i));
    label->setObjectName(QStringLiteral("Label23_%1").arg(i));
    QLineEdit* edit = AddField(CenterField(i), label);
    const int row = 1 + (i - 1) / 3;
    const int col = 2 * ((i - 1) % 3);
    centreGrid->addWidget(label, row, col);
    centreGrid->addWidget(edit, row, col + 1);
  }
  // Each label beside its field, the pairs packed from the left rather than spread over the row.
  centreGrid->setHorizontalSpacing(12);
  // The empty column 6 takes the spare width, so the pairs stay packed to the left.
  centreGrid->setColumnStretch(6, 1);
  grid->addWidget(centres, 1, 0, 1, 2);

  auto* extraction = Frame("fraExtraction", QStringLiteral("Extraction ratio"));
  auto* extractionForm = new QFormLayout(extraction);
  ratio_ = new QLineEdit;
  ratio_->setObjectName(QStringLiteral("Text10"));
  // The ratio is worked out by the form and written only by Mirror. It is read-only and cannot be
  // tabbed into.
  ratio_->setReadOnly(true);
  ratio_->setFocusPolicy(Qt::NoFocus);
  ratio_->setMinimumWidth(60);
  extractionForm->addRow(UnitLabel("Label11", QStringLiteral("Average extraction ratio (%)"), -1), ratio_);
  grid->addWidget(extraction, 2, 0);

  auto* model = Frame("fraNemba", QStringLiteral("Overburden Model"));
  auto* modelBox = new QVBoxLayout(model);
  optNemba_ = new QButtonGroup(this);
  const char* captions[] = {"Traditional Loading Model", "Laminated Overburden Model",
                            "Laminated Overburden Model compared to Traditional Model"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]));
    option->setObjectName(QStringLiteral("optNemba%1").arg(i));
    // The ids 0 to 2 are the model codes passed to ChooseOverburdenModel, and Mirror uses them to
    // check the button.
    optNemba_->addButton(option, i);
    modelBox->addWidget(option);
  }
  grid->addWidget(model, 2, 1);
  return page;
}

QWidget* frmKOVRAParm::BuildDefaultsPage() {
  using F = ParmField;
  auto* page = new QWidget;
  auto* box = new QVBoxLayout(page);
  auto* loading = Frame("fraLoading", QStringLiteral("Loading parameters"));
  auto* loadingForm = new QFormLayout(loading);
  QLabel* label = UnitLabel("Label7", QStringLiteral("In situ coal strength"), UnitQuantity::kStrength);
  loadingForm->addRow(label, AddField(F::CoalStrength, label));
  label = UnitLabel("Label8", QStringLiteral("Overburden unit weight"), UnitQuantity::kUnitWeight);
  loadingForm->addRow(label, AddField(F::UnitWeight, label));
  box->addWidget(loading);

  auto* amz = Frame("fraAMZ", QStringLiteral("Active Mining Zone"));
  auto* amzForm = new QFormLayout(amz);
  label = UnitLabel("label9", QStringLiteral("Breadth of AMZ"), UnitQuantity::kLength);
  amzForm->addRow(label, AddField(F::BreadthAMZ, label));
  chkAMZ_ = new QCheckBox(QStringLiteral("Set AMZ automatically"));
  chkAMZ_->setObjectName(QStringLiteral("chkAMZ"));
  amzForm->addRow(chkAMZ_);
  box->addWidget(amz);

  auto* arch = Frame("fraArch", QStringLiteral("Pressure Arch factor"));
  auto* archForm = new QFormLayout(arch);
  label = UnitLabel("Label12", QStringLiteral("Arch factor"), -1);
  archForm->addRow(label, AddField(F::ArchFactor, label));
  chkArch_ = new QCheckBox(QStringLiteral("Set arch factor automatically"));
  chkArch_->setObjectName(QStringLiteral("chkArch"));
  archForm->addRow(chkArch_);
  box->addWidget(arch);
  box->addStretch();
  return page;
}

QWidget* frmKOVRAParm::BuildRetreatPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* left = new QVBoxLayout;
  left->addWidget(ConditionFrame());
  left->addWidget(BleederFrame());
  schematic_ = new LoadingSchematic;
  left->addWidget(schematic_);
  left->addStretch();
  auto* right = new QVBoxLayout;
  for (QGroupBox* frame : GobFrames()) right->addWidget(frame);
  right->addStretch();
  grid->addLayout(left, 0, 0);
  grid->addLayout(right, 0, 1);
  grid->setColumnStretch(0, 1);
  // The two columns get equal stretch, so the gob frames keep the same share of the width
  // whichever frames are shown.
  grid->setColumnStretch(1, 1);
  return page;
}

QGroupBox* frmKOVRAParm::ConditionFrame() {
  auto* condition = Frame("fraCondition", QStringLiteral("Loading Condition"));
  auto* conditionBox = new QVBoxLayout(condition);
  optAnal_ = new QButtonGroup(this);
  const char* captions[] = {"Development load (no nearby gob)", "One active retreat section",
                            "One active section && one side gob", "One active section && two side gobs"};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]));
    option->setObjectName(QStringLiteral("optAnal%1").arg(i));
    // The ids 0 to 3 are the loading condition codes that ChooseLoadingCondition receives and that
    // Mirror checks through button(id).
    optAnal_->addButton(option, i);
    conditionBox->addWidget(option);
  }
  return condition;
}

QGroupBox* frmKOVRAParm::BleederFrame() {
  using F = ParmField;
  constexpr int kLength = UnitQuantity::kLength;
  fraBleeder_ = Frame("fraBleeder", QStringLiteral("Bleeder Pillars"));
  // A grid, not a form layout: a form layout drops the row of a hidden widget even when the
  // widget is told to keep its room, and the row widths must keep theirs (see Mirror).
  auto* bleeder = new QGridLayout(fraBleeder_);
  const char* rowNames[] = {"chkRowA", "chkRowB", "chkRowC", "chkRowD"};
  for (int r = 0; r < 4; ++r) {
    // 'A' + r gives the captions Row A to Row D. The index r is the row number passed to
    // SetLeaveRow, LeaveRow and RowEnabled.
    chkRow_[r] = new QCheckBox(QStringLiteral("Row %1").arg(QChar('A' + r)));
    chkRow_[r]->setObjectName(QString::fromLatin1(rowNames[r]));
  }
  auto* rowsAB = new QHBoxLayout;
  rowsAB->addWidget(chkRow_[0]);
  rowsAB->addWidget(chkRow_[1]);
  bleeder->addLayout(rowsAB, 0, 0, 1, 2);
  bleeder->addWidget(chkRow_[2], 1, 0, 1, 2);
  QLabel* label = UnitLabel("lblwidRowC", QStringLiteral("Width of row C"), kLength);
  bleeder->addWidget(label, 2, 0);
  bleeder->addWidget(AddField(F::WidthC, label), 2, 1);
  bleeder->addWidget(chkRow_[3], 3, 0, 1, 2);
  label = UnitLabel("lblwidRowD", QStringLiteral("Width of row D"), kLength);
  bleeder->addWidget(label, 4, 0);
  bleeder->addWidget(AddField(F::WidthD, label), 4, 1);
  bleeder->setColumnStretch(1, 1);
  return fraBleeder_;
}

QGroupBox* frmKOVRAParm::GobFrame(QGroupBox* frame,
                                  std::initializer_list<std::pair<ParmField, QLabel*>> rows) {
  auto* form = new QFormLayout(frame);
  // Each pair becomes a form row, and its field is registered through AddField like every other
  // field.
  for (const auto& [f, rowLabel] : rows) form->addRow(rowLabel, AddField(f, rowLabel));
  return frame;
}

// The three gob frames, with one label width and their room kept when hidden:
// their fields form one column that stays put when a loading condition shows
// or hides a frame.
std::array<QGroupBox*, 3> frmKOVRAParm::GobFrames() {
  using F = ParmField;
  constexpr int kLength = UnitQuantity::kLength;
  fraActive_ = GobFrame(
      Frame("fraActive", QStringLiteral("Active Gob Parameters")),
      {{F::ExtentActiveGob, UnitLabel("lblExtActive", QStringLiteral("Extent of active gob"), kLength)},
       {F::AbutmentAngleActiveGob,
        UnitLabel("Label37", QStringLiteral("Abutment angle for active gob (deg)"), -1)}});
  fraFirst_ = GobFrame(
      Frame("fraFirst", QStringLiteral("First Side Gob Parameters")),
      {{F::ExtentFirstGob, UnitLabel("Label16", QStringLiteral("Extent of first side gob"), kLength)},
       {F::AbutmentAngleFirstGob,
        UnitLabel("Label17", QStringLiteral("Abutment angle for first side gob (deg)"), -1)},
       {F::BarrierFirstGob,
        UnitLabel("Label18", QStringLiteral("Barrier pillar width for first side gob"), kLength)},
       {F::SlabcutFirstGob,
        UnitLabel("Label19", QStringLiteral("Depth of slab cut in barrier pillar"), kLength)}});
  fraSecond_ = GobFrame(
      Frame("fraSecond", QStringLiteral("Second Side Gob Parameters")),
      {{F::ExtentSecondGob, UnitLabel("Label26", QStringLiteral("Extent of second side gob"), kLength)},
       {F::AbutmentAngleSecondGob,
        UnitLabel("Label27", QStringLiteral("Abutment angle for second side gob (deg)"), -1)},
       {F::BarrierSecondGob,
        UnitLabel("Label28", QStringLiteral("Barrier pillar width for second side gob"), kLength)},
       {F::SlabcutSecondGob,
        UnitLabel("Label29", QStringLiteral("Depth of slab cut in barrier pillar"), kLength)}});
  const std::array<QGroupBox*, 3> frames{fraActive_, fraFirst_, fraSecond_};
  int labelWidth = 0;
  // Finds the widest label across all three frames.
  for (QGroupBox* frame : frames)
    for (QLabel* gobLabel : frame->findChildren<QLabel*>())
      labelWidth = std::max(labelWidth, gobLabel->sizeHint().width());
  for (QGroupBox* frame : frames) {
    // Every label gets that width, so the fields of the three frames line up in one column.
    for (QLabel* gobLabel : frame->findChildren<QLabel*>()) gobLabel->setMinimumWidth(labelWidth);
    QSizePolicy policy = frame->sizePolicy();
    // A hidden frame keeps its room, so the frames below it do not move when a loading condition
    // hides it.
    policy.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(policy);
  }
  return frames;
}

QWidget* frmKOVRAParm::BuildButtons() {
  auto* row = new QWidget;
  auto* box = new QHBoxLayout(row);
  auto place = [&](QPushButton* b) {
    b->setAutoDefault(false);
    // A click must not take the focus: the field being left is warned about by the command itself.
    b->setFocusPolicy(Qt::TabFocus);
    box->addWidget(b);
    return b;
  };
  auto button = [&](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // F1 on any of these buttons opens the Standard page topic, whichever tab is showing.
    SetHelpTopic(*b, HelpTopic::kParametersStandard);
    return place(b);
  };
  QPushButton* copy = button("cmdCopyClip", QStringLiteral("&Copy Clip"));
  QPushButton* results = button("cmdResults", QStringLiteral("&Results"));
  QPushButton* view = button("cmdView", QStringLiteral("&View Plan"));
  // No topic of its own: F1 on it opens the page it opens, the current tab's.
  place(WindowHelpButton("cmdHelp", messages_));
  QPushButton* cancel = button("cmdCancel", QStringLiteral("Cancel"));
  QPushButton* ok = button("cmdOK", QStringLiteral("OK"));
  // As the default button, OK is what Enter in a field runs.
  ok->setDefault(true);
  connect(copy, &QPushButton::clicked, this, [this] {
    QtScreenshotTaker taker(this);  // this form is the active window
    messages_.CopyDialogScreenshot(taker);
  });
  connect(results, &QPushButton::clicked, this, &frmKOVRAParm::OnResults);
  connect(view, &QPushButton::clicked, this, &frmKOVRAParm::OnViewPlan);
  connect(cancel, &QPushButton::clicked, this, &frmKOVRAParm::reject);
  connect(ok, &QPushButton::clicked, this, &frmKOVRAParm::accept);
  return row;
}

void frmKOVRAParm::ConnectSignals() {
  for (int i = 0; i < kParmFieldCount; ++i) {
    const auto f = static_cast<ParmField>(i);
    // textEdited is emitted only for the user's edits and not for setText, so MirrorFields writing
    // the form's text does not send it back into the form.
    connect(edits_[i], &QLineEdit::textEdited, this,
            [this, f](const QString& text) { Run([&] { form_.EditText(f, text.toStdString()); }); });
  }
  // activated is emitted only when the user makes a choice. Mirror also blocks the combo's signals
  // while it sets the index.
  connect(entries_, &QComboBox::activated, this,
          [this](int index) { Run([&] { form_.ChooseNumberEntries(index + 2); }); });
  // clicked is used rather than toggled because setChecked in Mirror does not emit clicked. Only
  // the user's clicks reach the form.
  connect(chkEqual_, &QCheckBox::clicked, this, [this](bool on) { Run([&] { form_.SetEqualSpacing(on); }); });
  connect(chkAMZ_, &QCheckBox::clicked, this, [this](bool on) { Run([&] { form_.SetAutoAMZ(on); }); });
  connect(chkArch_, &QCheckBox::clicked, this, [this](bool on) { Run([&] { form_.SetAutoArch(on); }); });
  for (int r = 0; r < 4; ++r)
    connect(chkRow_[r], &QCheckBox::clicked, this,
            [this, r](bool on) { Run([&] { form_.SetLeaveRow(r, on); }); });
  connect(optAnal_, &QButtonGroup::idClicked, this,
          [this](int id) { Run([&] { form_.ChooseLoadingCondition(id); }); });
  connect(optNemba_, &QButtonGroup::idClicked, this,
          [this](int id) { Run([&] { form_.ChooseOverburdenModel(id); }); });
  // A change of page is passed straight to the form, outside Run, so it triggers no Mirror and no
  // turn of the tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    form_.SelectTab(tab);
    ShowPageTopic();
  });
}

// ---- mirror ------------------------------------------------------------------------

template <typename Action>
void frmKOVRAParm::Run(Action action) {
  // Only the outermost Run clears inCommand_. A nested Run leaves the flag set for the outer one
  // to clear.
  const bool outer = !inCommand_;
  const int tabBefore = form_.Tab();
  // While the flag is set, eventFilter does not report focus leaving a field. Focus moves caused
  // by the command, such as a message box, therefore do not start a second check.
  inCommand_ = true;
  action();
  if (outer) inCommand_ = false;
  // Mirror runs after every command, nested ones included, so the widgets always show the form's
  // state after any change.
  Mirror();
  // Only a command that chose a page itself (a failed check) turns the tab: a field left while
  // the tab widget is switching pages must not pull the old page back halfway.
  if (form_.Tab() != tabBefore) ShowTab(form_.Tab());
}

void frmKOVRAParm::ShowTab(int tab) {
  // The tab widget is changed only when it shows another page. The help topic is set in both
  // cases.
  if (tabs_->currentIndex() != tab) tabs_->setCurrentIndex(tab);
  ShowPageTopic();
}

// The form's own help is the page in view: F1 on it and its Help button open that page's topic.
void frmKOVRAParm::ShowPageTopic() {
  // The topic is set on the form and on the tab widget. The form gets it for its Help button and
  // for F1 on the form itself, and the tab widget gets it so that F1 with the focus on the tab bar
  // opens the page in view.
  SetHelpTopic(*this, ParametersPageTopic(form_.Tab()));
  SetHelpTopic(*tabs_, ParametersPageTopic(form_.Tab()));
}

void frmKOVRAParm::MirrorFields() {
  for (int i = 0; i < kParmFieldCount; ++i) {
    const ParmFieldState& field = form_.Field(static_cast<ParmField>(i));
    QLineEdit* edit = edits_[i];
    const QString text = QString::fromStdString(field.text);
    // The text is set only when it differs. setText would otherwise move the cursor and drop the
    // selection in the field being typed in.
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(field.enabled);
    edit->setVisible(field.visible);
    labels_[i]->setVisible(field.visible);
  }
}

void frmKOVRAParm::Mirror() {
  MirrorFields();
  // The combo's signals are blocked while its index is set from the form.
  const QSignalBlocker blockEntries(entries_);
  // For example, 5 entries give index 3.
  entries_->setCurrentIndex(form_.NumberEntries() - 2);
  chkEqual_->setChecked(form_.EqualSpacing());
  chkAMZ_->setChecked(form_.AutoAMZ());
  chkArch_->setChecked(form_.AutoArch());
  const RetreatVisibility& v = form_.Visibility();
  for (int r = 0; r < 4; ++r) {
    // LeaveRow is an int, and only the value 1 ticks the box.
    chkRow_[r]->setChecked(form_.LeaveRow(r) == 1);
    chkRow_[r]->setEnabled(form_.RowEnabled(r));
  }
  // The boxes for rows A and B are always in view. Only C and D follow the form's visibility.
  chkRow_[2]->setVisible(v.rowC);
  chkRow_[3]->setVisible(v.rowD);
  // While a row's box is offered its width keeps its room, shown or not: ticking row C
  // leaves row D (and the schematic) under the pointer.
  const auto keepRoom = [this](ParmField field, bool keep) {
    for (QWidget* widget :
         {static_cast<QWidget*>(edits_[Index(field)]), static_cast<QWidget*>(labels_[Index(field)])}) {
      QSizePolicy policy = widget->sizePolicy();
      // A widget whose policy already matches is skipped, which avoids a needless layout update.
      if (policy.retainSizeWhenHidden() == keep) continue;
      policy.setRetainSizeWhenHidden(keep);
      widget->setSizePolicy(policy);
    }
  };
  keepRoom(ParmField::WidthC, v.rowC);
  keepRoom(ParmField::WidthD, v.rowD);
  fraBleeder_->setVisible(v.bleeder);
  fraActive_->setVisible(v.activeGob);
  fraFirst_->setVisible(v.firstGob);
  fraSecond_->setVisible(v.secondGob);
  // Checks the radio button of the form's condition. The group is exclusive, so the previous
  // choice clears.
  optAnal_->button(form_.LoadingCondition())->setChecked(true);
  optNemba_->button(form_.OverburdenModel())->setChecked(true);
  ratio_->setText(QString::fromStdString(form_.ExtractionRatio()));
  // The schematic is redrawn on every Mirror from the condition and the four row flags.
  schematic_->SetCondition(form_.LoadingCondition(),
                           {form_.LeaveRow(0), form_.LeaveRow(1), form_.LeaveRow(2), form_.LeaveRow(3)});
}

void frmKOVRAParm::FocusFailure() {
  // If the form names no target, there is nothing to focus and the focus stays where it is.
  if (form_.FocusTarget().empty()) return;
  // Looks the target up by object name, which can be a field's FieldName or a name such as chkAMZ.
  // A name with no match is ignored.
  if (auto* target = findChild<QWidget*>(QString::fromStdString(form_.FocusTarget()))) target->setFocus();
}

std::optional<ParmField> frmKOVRAParm::FocusedField() const {
  // fieldOf_ holds only the number fields, so focus on a button or anywhere else gives nullopt.
  const auto it = fieldOf_.find(QApplication::focusWidget());
  if (it == fieldOf_.end()) return std::nullopt;
  return it->second;
}

bool frmKOVRAParm::eventFilter(QObject* watched, QEvent* event) {
  const auto it = fieldOf_.find(watched);
  // Objects that are not fields go to the base filter unchanged.
  if (it == fieldOf_.end()) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    auto* edit = static_cast<QLineEdit*>(watched);
    // selectAll is queued until control returns to the event loop, so it runs after the focus
    // change has been handled.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  } else if (event->type() == QEvent::FocusOut && !inCommand_ && !closing_) {
    // Only a move to another control of this form leaves the field; a window switch does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Other reasons, such as a popup or a change of active window, do not count as leaving the
    // field, so a message box does not run the field's check.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
        reason == Qt::ShortcutFocusReason) {
      const ParmField f = it->second;
      Run([&] { form_.LeaveField(f); });
    }
  }
  // The event is always passed on. The filter never consumes it.
  return QDialog::eventFilter(watched, event);
}

// ---- commands ----------------------------------------------------------------------

void frmKOVRAParm::accept() {
  // Once closing_ is set, accept closes at once with no check.
  if (closing_) return QDialog::accept();
  bool done = false;
  // The field is read before Run because the command buttons never take focus. Ok can then check
  // the field the user was in.
  const std::optional<ParmField> focused = FocusedField();
  Run([&] { done = form_.Ok(focused); });
  // If Ok refuses, the dialog stays open and the focus goes to the control the form names.
  if (!done) return FocusFailure();
  closing_ = true;
  // closed(true) is emitted before QDialog::accept ends the dialog.
  emit closed(true);
  QDialog::accept();
}

void frmKOVRAParm::reject() {
  if (closing_) return QDialog::reject();
  // During a results run, the close is held rather than handled now.
  if (resultsClose_.Hold()) return;
  bool done = false;
  Run([&] { done = form_.Cancel(); });
  // If Cancel returns false, the form chose to stay open and nothing is closed.
  if (!done) return;
  closing_ = true;
  emit closed(false);
  QDialog::reject();
}

bool frmKOVRAParm::ConfirmClose() {
  // A form that is already closing does not ask. Otherwise the form decides whether its changes
  // may be discarded.
  return closing_ || form_.ConfirmDiscard();
}

void frmKOVRAParm::OnResults() {
  bool shown = false;
  // A close asked meanwhile goes ahead the normal way: a changed form asks first.
  if (resultsClose_.Run([&] { Run([&] { shown = form_.Results(results_); }); })) return;
  if (!shown) FocusFailure();
}

void frmKOVRAParm::OnViewPlan() {
  bool valid = false;
  Run([&] { valid = form_.ViewPlan(); });
  if (!valid) return FocusFailure();
  // Uses the program's plan options to choose where the plan is shown and what it dimensions.
  const ProgramOptions options = PlanWindowOptions();
  const PlanRun run = PlanRunOf(state_.CalcParms, state_.Units, options);
  // A refused plan clears the small picture, so no stale plan stays in view, and shows the refusal
  // text.
  if (const auto refusal = PlanRefusal(run.CalcParms, run.Units)) {
    plan_->Clear();
    messages_.ShowMessage(*refusal);
    return;
  }
  // If ViewChildWindow is 1, the plan opens in its own window and the small picture is left
  // unchanged.
  if (options.ViewChildWindow == 1) return OpenPlanWindow(run, PlanCaller::kParameterForm, this);
  // The small plan: outlines only.
  if (!plan_->SetView(
          MakePlanView(run, PlotOptionsOf(options), PlanKind::kDimensions, PlanTarget::kFormPicture))) {
    plan_->Clear();
    messages_.ShowMessage(kInvalidPillarDimensions);
  }
}

}  // namespace kovra
