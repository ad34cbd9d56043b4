// The parameter form's ordered input checks.
#include "app/project/parameterformvalidation.h"

#include <algorithm>
#include <cmath>

#include "app/project/amzrows.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedlimits.h"
#include "app/project/retreatloads.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// LeavesNoPillar uses this to turn the crosscut angle from degrees into radians for std::sin.
constexpr double kDegreesToRadians = 0.017453292519943278;

// Each entry of an ordered check list evaluates its condition when the list is built. Every
// condition in a list is therefore computed, even after an earlier one fails, and FirstFailure
// only picks the first true one.
struct Check {
  int number;
  bool fails;
  std::string message;
  ParmTitle title;
  ParmField field;
};

ParmFormFailure FailureOf(const Check& c) {
  // The tab comes from the field's page. numberOfEntries is false because every Check names a text
  // field.
  return {c.number, c.message, c.title, FieldTab(c.field), c.field, false};
}

// The pillar extent square to the crosscuts, (Xc - We / sin a) sin a, must be positive.
bool LeavesNoPillar(double spacing, double width, double angleDeg) {
  const double s = std::sin(angleDeg * kDegreesToRadians);
  // The comparison is negated so that a NaN product also counts as leaving no pillar. Example:
  // spacing 80 and width 20 at 90 degrees gives 80 > 20, a pillar; at 10 degrees, 80 * 0.174 =
  // 13.9 is not above 20, so no pillar.
  return !(spacing * s > width);
}

// Where the gob is used the model needs an angle of at least kMinAbutmentAngleDeg.
bool AngleOutOfRange(double angle, bool used) {
  // Any angle outside 0..90 fails. The lower bound kMinAbutmentAngleDeg applies only when the gob
  // is used, and the negated comparison also fails a NaN angle.
  return angle < 0 || angle > 90 || (used && !(angle >= kMinAbutmentAngleDeg));
}

// The record the form would hand the model, as far as the shared rules read it.
ProjectParms RecordOf(const ParmFormInputs& in) {
  using F = ParmField;
  // Members the form has no input for keep their default-constructed values.
  ProjectParms r;
  r.EntryHeight = in[F::EntryHeight];
  r.DepthCover = in[F::DepthCover];
  r.XcutAngle = in[F::XcutAngle];
  r.EntryWidth = in[F::EntryWidth];
  r.XcutSpacing = in[F::XcutSpacing];
  r.NumberEntries = static_cast<std::int16_t>(in.numberEntries);
  // Centres fill indices 1..numberEntries-1, capped at kMaxNumberEntries - 1, so an out-of-range
  // count still builds a record. CheckCenters refuses such a count later.
  for (int i = 1; i <= std::min(in.numberEntries - 1, kMaxNumberEntries - 1); ++i)
    r.EntryCenters[i] = in[CenterField(i)];
  r.CoalStrength = in[F::CoalStrength];
  r.UnitWeight = in[F::UnitWeight];
  r.BreadthAMZ = in[F::BreadthAMZ];
  r.LoadingCondition = static_cast<std::int16_t>(in.loadingCondition);
  r.OverburdenModel = static_cast<std::int16_t>(in.overburdenModel);
  r.ExtentActiveGob = in[F::ExtentActiveGob];
  r.AbutmentAngleActiveGob = in[F::AbutmentAngleActiveGob];
  r.ExtentFirstGob = in[F::ExtentFirstGob];
  r.AbutmentAngleFirstGob = in[F::AbutmentAngleFirstGob];
  r.BarrierFirstGob = in[F::BarrierFirstGob];
  r.SlabcutFirstGob = in[F::SlabcutFirstGob];
  r.ExtentSecondGob = in[F::ExtentSecondGob];
  r.AbutmentAngleSecondGob = in[F::AbutmentAngleSecondGob];
  r.BarrierSecondGob = in[F::BarrierSecondGob];
  r.SlabcutSecondGob = in[F::SlabcutSecondGob];
  std::int16_t* const rows[] = {&r.LeaveRowA, &r.LeaveRowB, &r.LeaveRowC, &r.LeaveRowD};
  // Each row box becomes 1 or 0 in the matching leave-row member, A..D by index.
  for (int k = 0; k < 4; ++k) *rows[k] = in.leaveRow[static_cast<std::size_t>(k)] ? 1 : 0;
  r.WidthRowC = static_cast<float>(in[F::WidthC]);
  r.WidthRowD = static_cast<float>(in[F::WidthD]);
  return r;
}

std::optional<ParmFormFailure> FirstFailure(std::initializer_list<Check> checks) {
  // The list order is the check order: the first entry whose fails is true is reported.
  for (const Check& c : checks)
    if (c.fails) return FailureOf(c);
  return std::nullopt;
}

std::optional<ParmFormFailure> CheckGeometry(const ParmFormInputs& in, const ProjectParms& record) {
  using F = ParmField;
  constexpr auto R = ParmTitle::kRange;
  // A non-positive entry height stops here, before depth of cover is compared against it.
  if (in[F::EntryHeight] <= 0) return FailureOf({1, true, "Invalid entry height", R, F::EntryHeight});
  // Depth must be positive and strictly above the entry height. Through the negated comparison, a
  // NaN depth also fails.
  if (in[F::DepthCover] <= 0 || !(in[F::DepthCover] > in[F::EntryHeight]))
    return FailureOf({2, true, "Invalid depth of cover", R, F::DepthCover});
  // The crosscut angle is checked on its text, so a blank field gets its own message and an
  // out-of-range value is quoted as typed.
  if (auto message = InputRangeMessage(in.xcutAngleText, 30, 90))
    return ParmFormFailure{3, *message, R, ParmTab::kStandard, F::XcutAngle, false};
  const bool laminated = UsesLaminatedModel(record);
  const double we = in[F::EntryWidth];
  const double xc = in[F::XcutSpacing];
  // Where the laminated grid refuses the entry width or the spacing, its refusal, last, says more.
  const bool gridRefusesEntry = laminated && LaminatedGridRefusesEntryWidth(record, in.units);
  const bool gridRefusesSpacing = laminated && LaminatedGridRefusesXcutSpacing(record, in.units);
  // When the laminated grid will refuse the width or spacing, checks 4 and 5 stay silent on the
  // other grounds and CheckLaminatedGrid reports the refusal at the end. A non-positive width or
  // spacing still fails here, and check 9 accepts arch factors only within 0.28..1.0.
  return FirstFailure({
      {4, we <= 0 || (laminated && LaminatedRefusesEntryWidth(record, in.units) && !gridRefusesEntry),
       "Invalid entry width", R, F::EntryWidth},
      {5, xc <= 0 || ((we >= xc || LeavesNoPillar(xc, we, in[F::XcutAngle])) && !gridRefusesSpacing),
       "Invalid crosscut spacing", R, F::XcutSpacing},
      {6, in[F::CoalStrength] <= 0, "Invalid in situ coal strength", R, F::CoalStrength},
      {7, in[F::UnitWeight] <= 0, "Invalid overburden unit weight", R, F::UnitWeight},
      {8, in[F::BreadthAMZ] <= 0, "Invalid breadth of AMZ", R, F::BreadthAMZ},
      {9, in[F::ArchFactor] < 0.28 || in[F::ArchFactor] > 1.0, "Invalid Arch Factor", R, F::ArchFactor},
  });
}

std::optional<ParmFormFailure> CheckRetreat(const ParmFormInputs& in, const ProjectParms& record) {
  using F = ParmField;
  constexpr auto R = ParmTitle::kRange;
  constexpr auto L = ParmTitle::kLogic;
  const int lc = in.loadingCondition;
  // The first gob's checks apply from loading condition 2 on, and the second gob's only at 3. Gobs
  // a condition leaves out are not tested, except for the laminated angle rule.
  const bool first = lc >= 2;
  const bool second = lc == 3;
  const bool laminated = UsesLaminatedModel(record);
  // With the laminated model this angle refusal applies to every gob's angle, whatever the loading
  // condition.
  const auto laminatedAngle = [laminated](double angle) {
    return laminated && LaminatedRefusesAbutmentAngle(angle);
  };
  // A row width is checked only when its row is ticked.
  if (auto failure = FirstFailure({
          {10, in.leaveRow[2] && in[F::WidthC] <= 0, "Invalid Pillar Width for Row C", R, F::WidthC},
          {11, in.leaveRow[3] && in[F::WidthD] <= 0, "Invalid Pillar Width for Row D", R, F::WidthD},
      }))
    return failure;
  // The form's rows are ticked or not, so only rows C and D can be refused here.
  if (const auto refusal = laminated ? LaminatedRowRefusal(record) : std::nullopt)
    return ParmFormFailure{
        // The refusal is reported under check 11: on row D's width when the refused row is 3,
        // otherwise on row C's.
        11, refusal->message, L, ParmTab::kRetreat, refusal->row == 3 ? F::WidthD : F::WidthC, false};
  // Check 14 shows the laminated message only when the extent itself is non-negative, so a
  // negative extent keeps the plain message. The active gob's angle counts as used from loading
  // condition 1 on, and each slab cut must lie within 0..its barrier.
  return FirstFailure({
      {12, first && in.leaveRow[0] && in[F::SlabcutFirstGob] > 0,
       "Cannot take slab cut from first side barrier when Row A pillars are left", L, F::SlabcutFirstGob},
      {13, first && in.leaveRow[1] && in[F::SlabcutSecondGob] > 0,
       "Cannot take slab cut from second side barrier when Row B pillars are left", L, F::SlabcutSecondGob},
      {14, in[F::ExtentActiveGob] < 0 || (laminated && LaminatedRefusesActiveGobExtent(record)),
       in[F::ExtentActiveGob] >= 0 && laminated && LaminatedRefusesActiveGobExtent(record)
           ? LaminatedActiveGobExtentMessage()
           : "Invalid extent of active gob",
       R, F::ExtentActiveGob},
      {15,
       AngleOutOfRange(in[F::AbutmentAngleActiveGob], lc >= 1) ||
           laminatedAngle(in[F::AbutmentAngleActiveGob]),
       "Invalid abutment angle of active gob", R, F::AbutmentAngleActiveGob},
      {16, first && in[F::ExtentFirstGob] < 0, "Invalid extent of first gob", R, F::ExtentFirstGob},
      {17,
       (first && AngleOutOfRange(in[F::AbutmentAngleFirstGob], true)) ||
           laminatedAngle(in[F::AbutmentAngleFirstGob]),
       "Invalid abutment angle of first gob", R, F::AbutmentAngleFirstGob},
      {18, first && in[F::BarrierFirstGob] < 0, "Invalid extent of barrier of first gob", R,
       F::BarrierFirstGob},
      {19, first && (in[F::SlabcutFirstGob] < 0 || in[F::SlabcutFirstGob] > in[F::BarrierFirstGob]),
       "Invalid extent of slab cut in barrier of first gob", R, F::SlabcutFirstGob},
      // Check 20 carries the Logic title; the program has always shown it so.
      {20, second && in[F::ExtentSecondGob] < 0, "Invalid extent of second gob", L, F::ExtentSecondGob},
      {21,
       (second && AngleOutOfRange(in[F::AbutmentAngleSecondGob], true)) ||
           laminatedAngle(in[F::AbutmentAngleSecondGob]),
       "Invalid abutment angle of second gob", R, F::AbutmentAngleSecondGob},
      {22, second && in[F::BarrierSecondGob] < 0, "Invalid extent of barrier of second gob", R,
       F::BarrierSecondGob},
      {23, second && (in[F::SlabcutSecondGob] < 0 || in[F::SlabcutSecondGob] > in[F::BarrierSecondGob]),
       "Invalid extent of slab cut in barrier of second gob", R, F::SlabcutSecondGob},
  });
}

std::optional<ParmFormFailure> CheckCenters(const ParmFormInputs& in, const ProjectParms& record) {
  // An entry count outside 2..10 fails with numberOfEntries set, since the count has no text
  // field. The field is recorded as XcutCenters1, but the flag marks the count as the failure.
  if (in.numberEntries < 2 || in.numberEntries > 10)
    return ParmFormFailure{
        24,  "Invalid number of entries", ParmTitle::kRange, ParmTab::kStandard, ParmField::XcutCenters1,
        true};
  // The row boxes show on the Retreat page from loading condition 1 on; without them, the entry count.
  if (const auto rows = AMZRowsRefusalOf(record))
    return ParmFormFailure{24,
                           rows->message,
                           ParmTitle::kLogic,
                           in.loadingCondition >= 1 ? ParmTab::kRetreat : ParmTab::kStandard,
                           ParmField::XcutCenters1,
                           false,
                           rows->row};
  // The record's rows are checked for the AMZ before this, so a row-box refusal comes ahead of any
  // centre's value.
  const double we = in[ParmField::EntryWidth];
  // Each shown centre must be positive and greater than the entry width. The first centre that
  // fails is reported under check 24 on its own field.
  for (int i = 1; i <= in.numberEntries - 1; ++i) {
    const ParmField f = CenterField(i);
    if (in[f] <= 0) return FailureOf({24, true, "Invalid entry spacing", ParmTitle::kRange, f});
    if (we >= in[f])
      return FailureOf({24, true, "Entry spacing should be more than Entry Width", ParmTitle::kRange, f});
  }
  return std::nullopt;
}

// Last, as the model: the front abutment's retreat loads for the panel as entered.
std::optional<ParmFormFailure> CheckRetreatLoads(const ParmFormInputs& in, const ProjectParms& record) {
  // The check is skipped unless the record uses the traditional model.
  if (!UsesTraditionalModel(record)) return std::nullopt;
  const auto fault = RetreatLoadFaultOf(record, in.units);
  if (!fault) return std::nullopt;
  ParmField field = ParmField::ExtentActiveGob;
  // A too-wide slab cut points at the first gob's slab cut when that is above zero, otherwise at
  // the second's. Every other cause points at the active gob's extent.
  if (fault->cause == RetreatLoadCause::kSlabCutsTooWide)
    field = record.SlabcutFirstGob > 0 ? ParmField::SlabcutFirstGob : ParmField::SlabcutSecondGob;
  // The tab follows the chosen field's page, which is Retreat for all three possible fields.
  return ParmFormFailure{25, fault->message, ParmTitle::kRange, FieldTab(field), field, false};
}

// Last, once every other check passes: the laminated grid and layout checks, under the checks of the
// fields they refuse (their messages state values that are searched for).
std::optional<ParmFormFailure> CheckLaminatedGrid(const ParmFormInputs& in, const ProjectParms& record) {
  using F = ParmField;
  constexpr auto R = ParmTitle::kRange;
  // The check is skipped unless the record uses the laminated model, so non-laminated records pass
  // once CheckRetreatLoads passes.
  if (!UsesLaminatedModel(record)) return std::nullopt;
  if (auto refusal = LaminatedLayoutRefusalOf(record, in.units)) {
    // A shallow panel that computes at no crosscut angle is told of its depth of cover.
    if (refusal->field == LaminatedLayoutRefusal::Field::kDepthCover)
      return FailureOf({2, true, refusal->message, R, F::DepthCover});
    // Any layout refusal other than depth of cover is shown as check 3 on the crosscut angle, on
    // the Standard page.
    return ParmFormFailure{3, refusal->message, R, ParmTab::kStandard, F::XcutAngle, false};
  }
  // Entry width, then crosscut spacing, then centres are tried, and the first refusal wins,
  // reusing the numbers of the earlier checks on those fields.
  if (auto refusal = LaminatedEntryWidthRefusal(record, in.units))
    return FailureOf({4, true, *refusal, R, F::EntryWidth});
  if (auto refusal = LaminatedXcutSpacingRefusal(record, in.units))
    return FailureOf({5, true, *refusal, R, F::XcutSpacing});
  // Centres are tried in row order. The first refused one is reported under check 24, with its
  // reason after a line break.
  for (int i = 1; i <= in.numberEntries - 1; ++i) {
    if (const auto reason = LaminatedCentreRefusal(record, in.units, i))
      return FailureOf(
          {24, true, std::string("Invalid entry spacing") + kLineBreak + *reason, R, CenterField(i)});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> InputRangeMessage(const std::string& text, double lower, double upper) {
  // Blanks are trimmed first, so the value quoted in the message is the trimmed text.
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return std::string("Blank field not allowed");
  const double value = ReadNumber(trimmed);
  // A NaN value fails both comparisons and is reported as out of range.
  if (value >= lower && value <= upper) return std::nullopt;
  return "Value '" + trimmed + "' is outside input range\r\nValid range is: " + FormatGeneral(lower) + "-" +
         FormatGeneral(upper);
}

std::optional<ParmFormFailure> ValidateParmForm(const ParmFormInputs& in) {
  // What the shared rules with the model read, taken from the form once.
  const ProjectParms record = RecordOf(in);
  // The groups run in order: geometry (1-9), retreat (10-23), entry count and centres (24),
  // retreat loads (25), then the laminated grid checks, which reuse numbers 2-5 and 24. Each group
  // is reached only when every earlier group passes.
  if (auto failure = CheckGeometry(in, record)) return failure;
  if (auto failure = CheckRetreat(in, record)) return failure;
  if (auto failure = CheckCenters(in, record)) return failure;
  if (auto failure = CheckRetreatLoads(in, record)) return failure;
  // Nothing is returned when the grid checks pass as well.
  return CheckLaminatedGrid(in, record);
}

}  // namespace kovra
