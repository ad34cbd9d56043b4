// The parameter form's behaviour: load step, change handlers, checks, warnings and transfer.
#include "app/project/parameterform.h"

#include <algorithm>
#include <cmath>

#include "app/project/derivedvalues.h"
#include "app/project/unitfactors.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"

namespace kovra {

// Asked by Results before it runs any overburden model other than 0.
const char* const ParameterForm::kLaminatedQuestion =
    "The laminated model will invoke Nembaform in the background and may take a few minutes to run. "
    "Continue?";

namespace {

constexpr double kDegreesToRadians = 0.017453292519943278;
// Beyond this depth 5 sqrt(H) no longer fits the whole-number AMZ; such a depth is a typing slip.
constexpr double kLargestAMZDepth = 1e16;

// Every intermediate in the arch factor and extraction ratio goes through this, keeping each step
// at single precision.
float Single(double v) {
  return static_cast<float>(v);
}

// Relies on each gob's fields being contiguous in the ParmField order, from `first` to `last`.
bool IsGobField(ParmField f, ParmField first, ParmField last) {
  return Index(f) >= Index(first) && Index(f) <= Index(last);
}

}  // namespace

// Loading condition 0 shows nothing. Example: lc 2 with rowC 1 shows bleeder, active gob, row C,
// first gob and width C, but nothing of row D.
RetreatVisibility RetreatVisibilityFor(int lc, int rowC, int rowD) {
  RetreatVisibility v;
  v.bleeder = lc >= 1;
  v.activeGob = lc >= 1;
  v.rowC = lc >= 2;
  v.firstGob = lc >= 2;
  v.widthC = lc >= 2 && rowC == 1;
  v.rowD = lc == 3;
  v.secondGob = lc == 3;
  v.widthD = lc == 3 && rowD == 1;
  return v;
}

int SchematicIndex(int lc, const std::array<int, 4>& rows) {
  // Any row flag other than 0 or 1 gives the neutral schematic 0.
  for (int r : rows)
    if (r != 0 && r != 1) return 0;
  const int a = rows[0], b = rows[1], c = rows[2], d = rows[3];
  // Rows add bit weights to a base per condition: 1..4 for condition 1, 5..12 for 2, 13..28 for 3.
  // Example: lc 2 with A=1, B=0, C=1 gives 5+1+0+4=10. Condition 1 ignores rows C and D.
  switch (lc) {
    case 1:
      return 1 + a + 2 * b;
    case 2:
      return 5 + a + 2 * b + 4 * c;
    case 3:
      return 13 + a + 2 * b + 4 * c + 8 * d;
    default:
      return 0;
  }
}

ParameterForm::ParameterForm(ProjectState& state, Messages& messages, ParameterFormOptions options)
    : state_(state), messages_(messages), options_(options) {}

// ---- load step -------------------------------------------------------------

void ParameterForm::FillField(ParmField f, const std::string& text, double storedValue) {
  // SetText runs first and may fire change handlers. The shown text and exact stored value are
  // recorded afterwards, so FieldValue returns the stored double until the text is edited.
  SetText(f, text);
  loadedText_[Index(f)] = fields_[Index(f)].text;
  loadedValue_[Index(f)] = storedValue;
}

void ParameterForm::Load() {
  using F = ParmField;
  const ProjectParms& p = state_.ProjParms;
  messages_.SetMessageTitles(MessageTitles::kParameters);
  // While loading_ is set, change handlers skip recomputation and no warnings are shown.
  loading_ = true;
  modified_ = false;
  closed_ = false;
  fields_ = {};
  loadedText_ = {};
  equalSpacing_ = false;
  FillField(F::EntryHeight, FormatGeneral(p.EntryHeight), p.EntryHeight);
  FillField(F::DepthCover, FormatGeneral(p.DepthCover), p.DepthCover);
  FillField(F::XcutAngle, FormatGeneral(p.XcutAngle), p.XcutAngle);
  FillField(F::EntryWidth, FormatGeneral(p.EntryWidth), p.EntryWidth);
  FillField(F::XcutSpacing, FormatGeneral(p.XcutSpacing), p.XcutSpacing);
  // A stored count the list cannot show is brought to its nearest item.
  numberEntries_ = std::clamp<int>(p.NumberEntries, 2, 10);
  FillField(F::CoalStrength, FormatNumber(p.CoalStrength, "#.##"), p.CoalStrength);
  FillField(F::UnitWeight, FormatNumber(p.UnitWeight, "#.##"), p.UnitWeight);
  FillField(F::BreadthAMZ, FormatGeneral(p.BreadthAMZ), p.BreadthAMZ);
  SetAutoAMZ(p.AutoAMZ == 1);
  FillField(F::ArchFactor, FormatGeneralSingle(p.ArchFactor), p.ArchFactor);
  SetAutoArch(p.AutoArch == 1);
  // A stored model outside 0..2 loads as 0.
  overburdenModel_ = p.OverburdenModel >= 0 && p.OverburdenModel <= 2 ? p.OverburdenModel : 0;
  for (int i = 1; i <= numberEntries_ - 1; ++i)
    FillField(CenterField(i), FormatGeneral(p.EntryCenters[i]), p.EntryCenters[i]);
  ShowEntryCenters(numberEntries_);
  // The loading condition is applied before the gob fields are filled, so their visibility is
  // already set.
  loadingCondition_ = std::clamp<int>(p.LoadingCondition, 0, 3);
  ApplyLoadingCondition();
  FillField(F::ExtentActiveGob, FormatGeneral(p.ExtentActiveGob), p.ExtentActiveGob);
  FillField(F::AbutmentAngleActiveGob, FormatGeneral(p.AbutmentAngleActiveGob), p.AbutmentAngleActiveGob);
  FillField(F::ExtentFirstGob, FormatGeneral(p.ExtentFirstGob), p.ExtentFirstGob);
  FillField(F::AbutmentAngleFirstGob, FormatGeneral(p.AbutmentAngleFirstGob), p.AbutmentAngleFirstGob);
  FillField(F::BarrierFirstGob, FormatGeneral(p.BarrierFirstGob), p.BarrierFirstGob);
  FillField(F::SlabcutFirstGob, FormatGeneral(p.SlabcutFirstGob), p.SlabcutFirstGob);
  FillField(F::ExtentSecondGob, FormatGeneral(p.ExtentSecondGob), p.ExtentSecondGob);
  FillField(F::AbutmentAngleSecondGob, FormatGeneral(p.AbutmentAngleSecondGob), p.AbutmentAngleSecondGob);
  FillField(F::BarrierSecondGob, FormatGeneral(p.BarrierSecondGob), p.BarrierSecondGob);
  FillField(F::SlabcutSecondGob, FormatGeneral(p.SlabcutSecondGob), p.SlabcutSecondGob);
  // Rows are reset before SetLeaveRow; rows A and B can be refused there against the slab cuts
  // just loaded.
  rows_ = {};
  SetLeaveRow(0, p.LeaveRowA == 1);
  SetLeaveRow(1, p.LeaveRowB == 1);
  SetLeaveRow(2, p.LeaveRowC == 1);
  SetLeaveRow(3, p.LeaveRowD == 1);
  FillField(F::WidthC, FormatGeneralSingle(p.WidthRowC), p.WidthRowC);
  FillField(F::WidthD, FormatGeneralSingle(p.WidthRowD), p.WidthRowD);
  messages_.AddHistoryLine("Editing Project Parameters");
  tab_ = ParmTab::kStandard;
  focusTarget_.clear();
  // This runs while loading_ is still set, because UpdateExtractionRatio does not check it.
  UpdateExtractionRatio();
  loading_ = false;
  // The automatic values are recomputed after loading, so the shown AMZ breadth or arch factor can
  // differ from the stored one.
  if (autoArch_) UpdateArchFactor();
  if (autoAMZ_) UpdateAutoAMZ();
  // The barriers were filled before the rows were set, so rows C and D are checked again: a zero
  // barrier unticks its row.
  UpdateRowEnable(2, F::BarrierFirstGob);
  UpdateRowEnable(3, F::BarrierSecondGob);
  // Taken last, so ConfirmDiscard does not count the recomputations above as user edits.
  loadedRecord_ = FormRecord(state_.ProjParms);
}

// ---- field values and change handlers --------------------------------------

double ParameterForm::FieldValue(ParmField f) const {
  const auto& loaded = loadedText_[Index(f)];
  // Unedited text, or text typed back identically, returns the stored double rather than its
  // 15-digit text, so no precision is lost.
  if (loaded && *loaded == fields_[Index(f)].text) return loadedValue_[Index(f)];
  return ReadNumber(fields_[Index(f)].text);
}

void ParameterForm::EditText(ParmField f, const std::string& text) {
  SetText(f, text);
}

void ParameterForm::SetText(ParmField f, const std::string& text) {
  // Unchanged text fires no handler. This also ends the chain of copies made under equal spacing.
  if (fields_[Index(f)].text == text) return;
  fields_[Index(f)].text = text;
  OnTextChanged(f);
}

void ParameterForm::OnTextChanged(ParmField f) {
  using F = ParmField;
  // Barrier fields update their row even while loading.
  if (f == F::BarrierFirstGob) return UpdateRowEnable(2, f);
  if (f == F::BarrierSecondGob) return UpdateRowEnable(3, f);
  if (loading_) return;
  if (f == F::DepthCover) {
    if (autoAMZ_) UpdateAutoAMZ();
    UpdateArchFactor();
  } else if (f == F::XcutAngle || f == F::EntryWidth || f == F::XcutSpacing) {
    UpdateExtractionRatio();
    UpdateArchFactor();
  } else if (const int i = CenterIndex(f)) {
    UpdateExtractionRatio();
    if (equalSpacing_ && i == 1)
      for (int j = 2; j <= numberEntries_ - 1; ++j) SetText(CenterField(j), fields_[Index(f)].text);
    UpdateArchFactor();
  }
}

void ParameterForm::UpdateAutoAMZ() {
  const double depth = FieldValue(ParmField::DepthCover);
  // A non-finite depth or one above kLargestAMZDepth gives breadth 0 instead of calling
  // AutomaticAMZBreadth.
  const bool usable = std::isfinite(depth) && depth <= kLargestAMZDepth;
  const std::int32_t breadth = usable ? AutomaticAMZBreadth(depth, state_.Units) : 0;
  SetText(ParmField::BreadthAMZ, std::to_string(breadth));
}

void ParameterForm::UpdateArchFactor() {
  if (!autoArch_) return;
  const double depth = Single(FieldValue(ParmField::DepthCover));
  float panelWidth = 0;
  // The panel width is the sum of the visible centres, kept at single precision.
  for (int i = 1; i <= numberEntries_ - 1; ++i) panelWidth = Single(panelWidth + FieldValue(CenterField(i)));
  // A negative or overflowing panel width has no logarithm; the factor then stays neutral.
  float factor = 1.0f;
  if (std::isfinite(depth) && std::isfinite(panelWidth) && panelWidth > 0)
    factor = PressureArchFactor(depth, panelWidth, state_.Units, ArchRounding::kTwoDecimals);
  SetText(ParmField::ArchFactor, FormatGeneralSingle(factor));
}

// Worked example: angle 90, spacing 80, entry width 20, AMZ breadth 100, two centres of 60. The
// areas are 120*100=12000 in all and 2*(60*40)*100/80=6000 left in pillars, so the ratio shows
// "50.0".
void ParameterForm::UpdateExtractionRatio() {
  using F = ParmField;
  const float theta = Single(FieldValue(F::XcutAngle) * kDegreesToRadians);
  const float breadth = Single(FieldValue(F::BreadthAMZ));
  planPanelWidth_ = 0;
  for (int i = 1; i <= numberEntries_ - 1; ++i)
    planPanelWidth_ = Single(planPanelWidth_ + FieldValue(CenterField(i)));
  const float areaTotal = Single(planPanelWidth_ * breadth);
  const float xc = Single(FieldValue(F::XcutSpacing));
  const float we = Single(FieldValue(F::EntryWidth));
  extractionRatio_.clear();
  // A zero angle, spacing or total area leaves the ratio blank rather than dividing by zero.
  if (theta == 0 || xc == 0 || areaTotal == 0) return;
  const float s = Single(std::sin(theta));
  float area = 0;
  for (int i = 1; i <= numberEntries_ - 1; ++i) {
    const float w = Single((xc - we / s) * s);
    const float length = Single((Single(FieldValue(CenterField(i))) - we) * (1.0 / s));
    area = Single(area + Single(w * length));
  }
  // Scales the pillar area of one crosscut interval over the AMZ breadth, i.e. breadth/xc
  // intervals.
  area = Single(static_cast<double>(area) * breadth / xc);
  const float ratio = Single((areaTotal - area) / areaTotal);
  const float percent = Single(ratio * 100.0);
  // A non-finite result leaves the ratio blank.
  if (std::isfinite(percent)) extractionRatio_ = FormatNumber(percent, "##0.0");
}

// ---- entry centres -----------------------------------------------------------

void ParameterForm::ShowEntryCenters(int count) {
  // Shows the first count-1 of the nine centre fields; hidden fields keep their text.
  for (int i = 1; i <= 9; ++i) fields_[Index(CenterField(i))].visible = i <= count - 1;
  const std::string first = fields_[Index(ParmField::XcutCenters1)].text;
  // A newly shown centre that reads as 0 takes centre 1's text, but only when centre 1 is nonzero.
  for (int i = 2; i <= count - 1; ++i)
    if (FieldValue(ParmField::XcutCenters1) != 0 && FieldValue(CenterField(i)) == 0)
      SetText(CenterField(i), first);
}

void ParameterForm::ApplyEqualSpacing() {
  const std::string first = fields_[Index(ParmField::XcutCenters1)].text;
  for (int j = 2; j <= numberEntries_ - 1; ++j) {
    if (equalSpacing_) SetText(CenterField(j), first);
    // Under equal spacing, centres 2 and up are disabled because they follow centre 1.
    fields_[Index(CenterField(j))].enabled = !equalSpacing_;
  }
}

void ParameterForm::ChooseNumberEntries(int n) {
  numberEntries_ = std::clamp(n, 2, 10);
  ShowEntryCenters(numberEntries_);
  ApplyEqualSpacing();
  // While loading, only visibility and spacing are applied; Load recomputes the ratio itself.
  if (loading_) return;
  UpdateExtractionRatio();
  UpdateArchFactor();
}

void ParameterForm::SetEqualSpacing(bool ticked) {
  equalSpacing_ = ticked;
  ApplyEqualSpacing();
}

// ---- automatic boxes ---------------------------------------------------------

void ParameterForm::SetAutoAMZ(bool ticked) {
  autoAMZ_ = ticked;
  // Only a user unticking warns; a load that finds the box unticked does not.
  if (!loading_ && !ticked) Warn(kAutoAMZWarning);
  fields_[Index(ParmField::BreadthAMZ)].enabled = !ticked;
  // Ticking recomputes the value at once from the current depth.
  if (ticked) UpdateAutoAMZ();
}

void ParameterForm::SetAutoArch(bool ticked) {
  autoArch_ = ticked;
  if (!loading_ && !ticked) Warn(kAutoArchWarning);
  fields_[Index(ParmField::ArchFactor)].enabled = !ticked;
  if (ticked) UpdateArchFactor();
}

void ParameterForm::ChooseOverburdenModel(int model) {
  overburdenModel_ = std::clamp(model, 0, 2);
}

void ParameterForm::SelectTab(int tab) {
  tab_ = std::clamp(tab, 0, 2);
}

// ---- loading condition and bleeder rows ------------------------------------

void ParameterForm::ChooseLoadingCondition(int lc) {
  lc = std::clamp(lc, 0, 3);
  // Choosing the same condition again returns early, so the two-gob warning is not repeated.
  if (lc == loadingCondition_) return;
  loadingCondition_ = lc;
  ApplyLoadingCondition();
}

void ParameterForm::ApplyLoadingCondition() {
  // The two-side-gob warning shows only for condition 3 chosen by the user.
  if (loadingCondition_ == 3 && !loading_) Warn(kTwoSideGobsWarning);
  visibility_ = RetreatVisibilityFor(loadingCondition_, rows_[2], rows_[3]);
  ApplyRowWidths();
}

void ParameterForm::ApplyRowWidths() {
  // Width fields show only when their row is both visible and ticked, recomputed from the current
  // rows.
  visibility_.widthC = visibility_.rowC && rows_[2] == 1;
  visibility_.widthD = visibility_.rowD && rows_[3] == 1;
  using F = ParmField;
  // Walks the contiguous range from ExtentActiveGob to WidthD; a field in it that belongs to no
  // group stays shown.
  for (int i = Index(F::ExtentActiveGob); i <= Index(F::WidthD); ++i) {
    const auto f = static_cast<ParmField>(i);
    bool shown = true;
    if (IsGobField(f, F::ExtentActiveGob, F::AbutmentAngleActiveGob)) shown = visibility_.activeGob;
    if (IsGobField(f, F::ExtentFirstGob, F::SlabcutFirstGob)) shown = visibility_.firstGob;
    if (IsGobField(f, F::ExtentSecondGob, F::SlabcutSecondGob)) shown = visibility_.secondGob;
    if (f == F::WidthC) shown = visibility_.widthC;
    if (f == F::WidthD) shown = visibility_.widthD;
    fields_[i].visible = shown;
  }
}

void ParameterForm::SetLeaveRow(int row, bool ticked) {
  // Rows outside 0..3 are ignored.
  if (row < 0 || row > 3) return;
  rows_[row] = ticked ? 1 : 0;
  if (row == 0) ApplyRowA();
  if (row == 1) ApplyRowB();
  ApplyRowWidths();
}

void ParameterForm::ApplyRowA() {
  // Row A cannot be left beside a first slab cut; the tick is reverted after the message.
  if (rows_[0] == 1 && FieldValue(ParmField::SlabcutFirstGob) > 0) {
    messages_.ShowMessage("Cannot leave Row A pillars when a slab cut is taken from the first side barrier");
    rows_[0] = 0;
  }
}

void ParameterForm::ApplyRowB() {
  if (rows_[1] == 1 && FieldValue(ParmField::SlabcutSecondGob) > 0) {
    messages_.ShowMessage("Cannot leave Row B pillars when a slab cut is taken from the second side barrier");
    rows_[1] = 0;
  }
}

void ParameterForm::UpdateRowEnable(int row, ParmField barrier) {
  // A negative width counts as a width: the check of the barrier then names it.
  if (FieldValue(barrier) != 0) {
    rowEnabled_[row] = true;
    return;
  }
  // A zero barrier unticks the row and hides its width before disabling the box.
  rows_[row] = 0;
  ApplyRowWidths();
  rowEnabled_[row] = false;
}

// ---- warnings ------------------------------------------------------------------

void ParameterForm::Warn(const char* text) {
  // A null text shows nothing.
  if (text) messages_.ShowMessage(std::string("Warning: ") + text);
}

void ParameterForm::LeaveField(ParmField f) {
  using F = ParmField;
  // The warnings compare what the field shows, as the user reads it.
  const double shown = ReadNumber(fields_[Index(f)].text);
  const int units = state_.Units;
  switch (f) {
    case F::AbutmentAngleActiveGob:
    case F::AbutmentAngleFirstGob:
    case F::AbutmentAngleSecondGob:
      if (shown != 21) Warn(kAbutmentWarning);
      break;
    case F::CoalStrength:
      // Warns when the shown value differs from the unit system's default strength: 900 English,
      // 6.21 metric.
      if ((units == UnitSystem::kEnglish && shown != 900) || (units == UnitSystem::kMetric && shown != 6.21))
        Warn(kCoalStrengthWarning);
      break;
    case F::UnitWeight:
      if ((units == UnitSystem::kEnglish && shown != 162) || (units == UnitSystem::kMetric && shown != 25.45))
        Warn(kUnitWeightWarning);
      break;
    default:
      break;
  }
}

// ---- checks ------------------------------------------------------------------------

bool ParameterForm::Validate() {
  focusTarget_.clear();
  ParmFormInputs in;
  // Each value comes through FieldValue, so unedited fields are checked at their stored precision.
  // The crosscut angle also goes as raw text.
  for (int i = 0; i < kParmFieldCount; ++i) in.value[i] = FieldValue(static_cast<ParmField>(i));
  in.xcutAngleText = fields_[Index(ParmField::XcutAngle)].text;
  in.loadingCondition = loadingCondition_;
  in.numberEntries = numberEntries_;
  for (int r = 0; r < 4; ++r) in.leaveRow[r] = rows_[r] == 1;
  in.overburdenModel = overburdenModel_;
  in.units = state_.Units;
  const auto failure = ValidateParmForm(in);
  // On failure the message is shown and the tab and focus target move to the failing field.
  if (!failure) return true;
  ShowFailure(*failure);
  return false;
}

void ParameterForm::ShowFailure(const ParmFormFailure& failure) {
  std::string title = failure.title == ParmTitle::kLogic ? messages_.Titles.MsgTitleLogicError
                                                         : messages_.Titles.MsgTitleRangeError;
  messages_.ShowMessage(failure.message, MsgStyle::kStop, title);
  tab_ = failure.tab;
  focusTarget_ = FocusTargetFor(failure);
}

// A hidden or disabled field cannot take the focus: the control that governs it does.
std::string ParameterForm::FocusTargetFor(const ParmFormFailure& failure) const {
  // A failure on the number of entries focuses the entries list.
  if (failure.numberOfEntries) return "Combo1";
  if (failure.leaveRow >= 0) {
    // Rows A and B show from loading condition 1 on, rows C and D with their side gob.
    const bool shown = failure.leaveRow <= 1   ? visibility_.bleeder
                       : failure.leaveRow == 2 ? visibility_.rowC
                                               : visibility_.rowD;
    // A row box that is hidden or disabled falls back to the list.
    if (shown && rowEnabled_[failure.leaveRow])
      return std::string("chkRow") + static_cast<char>('A' + failure.leaveRow);
    return "Combo1";
  }
  const ParmField f = failure.field;
  const ParmFieldState& field = fields_[Index(f)];
  if (field.visible && field.enabled) return std::string(FieldName(f));
  // A field that cannot take focus hands it to its automatic box, to centre 1, or to the current
  // loading condition's option.
  if (f == ParmField::BreadthAMZ) return "chkAMZ";
  if (f == ParmField::ArchFactor) return "chkArch";
  if (CenterIndex(f)) return "txtXcutCenters1";
  return "optAnal" + std::to_string(loadingCondition_);
}

// ---- transfer and commands -------------------------------------------------

ProjectParms ParameterForm::FormRecord(const ProjectParms& base) const {
  using F = ParmField;
  // Starts from `base`, so values not on the form, and centres beyond the current count, keep
  // base's values.
  ProjectParms r = base;
  r.EntryHeight = FieldValue(F::EntryHeight);
  r.DepthCover = FieldValue(F::DepthCover);
  r.XcutAngle = FieldValue(F::XcutAngle);
  r.EntryWidth = FieldValue(F::EntryWidth);
  r.XcutSpacing = FieldValue(F::XcutSpacing);
  r.NumberEntries = static_cast<std::int16_t>(numberEntries_);
  for (int i = 1; i <= numberEntries_ - 1; ++i) r.EntryCenters[i] = FieldValue(CenterField(i));
  r.CoalStrength = FieldValue(F::CoalStrength);
  r.UnitWeight = FieldValue(F::UnitWeight);
  r.BreadthAMZ = FieldValue(F::BreadthAMZ);
  // The arch factor and the row widths are stored at single precision.
  r.ArchFactor = Single(FieldValue(F::ArchFactor));
  r.LoadingCondition = static_cast<std::int16_t>(loadingCondition_);
  r.AutoAMZ = autoAMZ_ ? 1 : 0;
  r.AutoArch = autoArch_ ? 1 : 0;
  r.OverburdenModel = static_cast<std::int16_t>(overburdenModel_);
  r.ExtentActiveGob = FieldValue(F::ExtentActiveGob);
  r.AbutmentAngleActiveGob = FieldValue(F::AbutmentAngleActiveGob);
  r.ExtentFirstGob = FieldValue(F::ExtentFirstGob);
  r.AbutmentAngleFirstGob = FieldValue(F::AbutmentAngleFirstGob);
  r.BarrierFirstGob = FieldValue(F::BarrierFirstGob);
  r.SlabcutFirstGob = FieldValue(F::SlabcutFirstGob);
  r.ExtentSecondGob = FieldValue(F::ExtentSecondGob);
  r.AbutmentAngleSecondGob = FieldValue(F::AbutmentAngleSecondGob);
  r.BarrierSecondGob = FieldValue(F::BarrierSecondGob);
  r.SlabcutSecondGob = FieldValue(F::SlabcutSecondGob);
  r.LeaveRowA = static_cast<std::int16_t>(rows_[0]);
  r.LeaveRowB = static_cast<std::int16_t>(rows_[1]);
  r.LeaveRowC = static_cast<std::int16_t>(rows_[2]);
  r.LeaveRowD = static_cast<std::int16_t>(rows_[3]);
  r.WidthRowC = Single(FieldValue(F::WidthC));
  r.WidthRowD = Single(FieldValue(F::WidthD));
  return r;
}

// Every field at its own precision, the arch factor included: an unedited field
// reads back its stored value, so only real edits count.
bool ParameterForm::ParmsChanged() const {
  return !(FormRecord(state_.ProjParms) == state_.ProjParms);
}

void ParameterForm::CopyFormToCalcParms() {
  // CalcParms is built on its own previous values. Every visible row then gets the same crosscut
  // spacing and the plan shares one angle.
  state_.CalcParms = FormRecord(state_.CalcParms);
  for (int i = 1; i <= numberEntries_ - 1; ++i)
    planRows_.RowXcutSpacing[i] = Single(FieldValue(ParmField::XcutSpacing));
  planRows_.RowXcutAngle = Single(FieldValue(ParmField::XcutAngle));
}

void ParameterForm::Close(bool accepted) {
  // ProjParms is replaced only when accepted with real changes; any accept marks the project as
  // having data.
  if (accepted && ParmsChanged()) {
    state_.ProjParms = FormRecord(state_.ProjParms);
    state_.ProjectSaved = false;
    state_.ProjectEmpty = false;
    modified_ = true;
  }
  if (accepted) state_.ProjectHasData = true;
  messages_.AddHistoryLine(modified_ ? "Project Parameters Modified" : "Project Parameters Not Modified");
  closed_ = true;
}

bool ParameterForm::Ok(std::optional<ParmField> focusedField) {
  // A closed form answers true at once, so a repeated OK does nothing.
  if (closed_) return true;
  // The field being left gets its warning first; the warning never keeps the form open.
  if (focusedField) LeaveField(*focusedField);
  if (!Validate()) return false;
  Close(true);
  return true;
}

bool ParameterForm::ConfirmDiscard() {
  if (closed_ || discardConfirmed_) return true;
  // Only what the user changed is discarded.
  const bool edited = !(FormRecord(state_.ProjParms) == loadedRecord_);
  // Asks only when something changed and the cancel warning option is 1. A yes is remembered, so
  // later calls pass without asking again.
  if (!edited || options_.IssueWarningCancel != 1) return true;
  discardConfirmed_ = messages_.ShowMessage("Changes in Input Data will be discarded. Proceed?",
                                            MsgStyle::kYesNo) == MsgResult::kYes;
  return discardConfirmed_;
}

bool ParameterForm::Cancel() {
  if (closed_) return true;
  if (!ConfirmDiscard()) return false;
  Close(false);
  return true;
}

bool ParameterForm::ViewPlan() {
  // CalcParms is written only after the checks pass.
  if (!Validate()) return false;
  CopyFormToCalcParms();
  return true;
}

bool ParameterForm::Results(const ResultsCommand& command) {
  if (!Validate()) return false;
  CopyFormToCalcParms();
  // A failed preparation stops before the question. CalcParms has already been overwritten by
  // then.
  if (command.PrepareModelInputs && !command.PrepareModelInputs(state_)) return false;
  const int model = state_.CalcParms.OverburdenModel;
  if (model != 0 && messages_.ShowMessage(kLaminatedQuestion, MsgStyle::kYesNo) != MsgResult::kYes)
    return false;
  // An empty RunAndShow gives false.
  return command.RunAndShow && command.RunAndShow(state_, model);
}

}  // namespace kovra
