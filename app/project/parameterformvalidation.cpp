// The parameter form's ordered input checks.
#include "app/project/parameterformvalidation.h"

#include <cmath>

#include "app/project/derivedvalues.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943278;

struct Check {
  int number;
  bool fails;
  const char* message;
  ParmTitle title;
  ParmField field;
};

ParmFormFailure FailureOf(const Check& c) {
  return {c.number, c.message, c.title, FieldTab(c.field), c.field, false};
}

// The pillar extent square to the crosscuts, (Xc - We / sin a) sin a, must be
// positive, and at least `minLength`.
bool LeavesNoPillar(double spacing, double width, double angleDeg, double minLength) {
  const double s = std::sin(angleDeg * kDegreesToRadians);
  return !(spacing * s > width) || spacing * s - width < minLength;
}

// `floor` is the smallest angle the model can use where the gob is used.
bool AngleOutOfRange(double angle, bool used, double floor = kMinAbutmentAngleDeg) {
  return angle < 0 || angle > 90 || (used && !(angle >= floor));
}

// The narrowest entry or pillar the chosen model resolves (any positive width for the traditional one).
double MinWidth(const ParmFormInputs& in) {
  return in.overburdenModel != 0 ? MinLaminatedWidth(in.units) : 0;
}

// The slab cuts the loading condition takes from the barriers.
double SlabCuts(const ParmFormInputs& in) {
  ProjectParms parms;
  parms.LoadingCondition = static_cast<std::int16_t>(in.loadingCondition);
  parms.SlabcutFirstGob = in[ParmField::SlabcutFirstGob];
  parms.SlabcutSecondGob = in[ParmField::SlabcutSecondGob];
  return SlabCutsUsed(parms);
}

// A slab cut taken beyond the reach of the active gob's front abutment.
bool SlabCutBeyondActiveGob(const ParmFormInputs& in, double slabCut) {
  return slabCut > 0 && in[ParmField::ExtentActiveGob] < MinActiveGobExtent(SlabCuts(in));
}

std::optional<ParmFormFailure> FirstFailure(std::initializer_list<Check> checks) {
  for (const Check& c : checks)
    if (c.fails) return FailureOf(c);
  return std::nullopt;
}

std::optional<ParmFormFailure> CheckGeometry(const ParmFormInputs& in) {
  using F = ParmField;
  constexpr auto R = ParmTitle::kRange;
  if (in[F::EntryHeight] <= 0) return FailureOf({1, true, "Invalid entry height", R, F::EntryHeight});
  if (in[F::DepthCover] <= 0 || !(in[F::DepthCover] > in[F::EntryHeight]))
    return FailureOf({2, true, "Invalid depth of cover", R, F::DepthCover});
  if (auto message = InputRangeMessage(in.xcutAngleText, 30, 90))
    return ParmFormFailure{3, *message, R, ParmTab::kStandard, F::XcutAngle, false};
  const double we = in[F::EntryWidth];
  const double xc = in[F::XcutSpacing];
  return FirstFailure({
      {4, we <= 0 || we < MinWidth(in), "Invalid entry width", R, F::EntryWidth},
      {5, xc <= 0 || we >= xc || LeavesNoPillar(xc, we, in[F::XcutAngle], MinWidth(in)),
       "Invalid crosscut spacing", R, F::XcutSpacing},
      {6, in[F::CoalStrength] <= 0, "Invalid in situ coal strength", R, F::CoalStrength},
      {7, in[F::UnitWeight] <= 0, "Invalid overburden unit weight", R, F::UnitWeight},
      {8, in[F::BreadthAMZ] <= 0, "Invalid breadth of AMZ", R, F::BreadthAMZ},
      {9, in[F::ArchFactor] < 0.28 || in[F::ArchFactor] > 1.0, "Invalid Arch Factor", R, F::ArchFactor},
  });
}

std::optional<ParmFormFailure> CheckRetreat(const ParmFormInputs& in) {
  using F = ParmField;
  constexpr auto R = ParmTitle::kRange;
  constexpr auto L = ParmTitle::kLogic;
  const int lc = in.loadingCondition;
  const bool first = lc >= 2;
  const bool second = lc == 3;
  return FirstFailure({
      {10, in.leaveRow[2] && in[F::WidthC] <= 0, "Invalid Pillar Width for Row C", R, F::WidthC},
      {11, in.leaveRow[3] && in[F::WidthD] <= 0, "Invalid Pillar Width for Row D", R, F::WidthD},
      {12, first && in.leaveRow[0] && in[F::SlabcutFirstGob] > 0,
       "Cannot take slab cut from first side barrier when Row A pillars are left", L, F::SlabcutFirstGob},
      {13, first && in.leaveRow[1] && in[F::SlabcutSecondGob] > 0,
       "Cannot take slab cut from second side barrier when Row B pillars are left", L, F::SlabcutSecondGob},
      {14, in[F::ExtentActiveGob] < 0, "Invalid extent of active gob", R, F::ExtentActiveGob},
      {15,
       AngleOutOfRange(in[F::AbutmentAngleActiveGob], lc >= 1,
                       MinActiveAbutmentAngleDeg(in[F::DepthCover], SlabCuts(in))),
       "Invalid abutment angle of active gob", R, F::AbutmentAngleActiveGob},
      {16, first && in[F::ExtentFirstGob] < 0, "Invalid extent of first gob", R, F::ExtentFirstGob},
      {17, first && AngleOutOfRange(in[F::AbutmentAngleFirstGob], true),
       "Invalid abutment angle of first gob", R, F::AbutmentAngleFirstGob},
      {18, first && in[F::BarrierFirstGob] < 0, "Invalid extent of barrier of first gob", R,
       F::BarrierFirstGob},
      {19,
       first && (in[F::SlabcutFirstGob] < 0 || in[F::SlabcutFirstGob] > in[F::BarrierFirstGob] ||
                 SlabCutBeyondActiveGob(in, in[F::SlabcutFirstGob])),
       "Invalid extent of slab cut in barrier of first gob", R, F::SlabcutFirstGob},
      // Check 20 carries the Logic title; the program has always shown it so.
      {20, second && in[F::ExtentSecondGob] < 0, "Invalid extent of second gob", L, F::ExtentSecondGob},
      {21, second && AngleOutOfRange(in[F::AbutmentAngleSecondGob], true),
       "Invalid abutment angle of second gob", R, F::AbutmentAngleSecondGob},
      {22, second && in[F::BarrierSecondGob] < 0, "Invalid extent of barrier of second gob", R,
       F::BarrierSecondGob},
      {23,
       second && (in[F::SlabcutSecondGob] < 0 || in[F::SlabcutSecondGob] > in[F::BarrierSecondGob] ||
                  SlabCutBeyondActiveGob(in, in[F::SlabcutSecondGob])),
       "Invalid extent of slab cut in barrier of second gob", R, F::SlabcutSecondGob},
  });
}

std::optional<ParmFormFailure> CheckCenters(const ParmFormInputs& in) {
  // As the model: rows A and B left from development load on must leave a pillar row.
  const int rowsLeft = (in.leaveRow[0] ? 1 : 0) + (in.leaveRow[1] ? 1 : 0);
  if (in.numberEntries < 2 || in.numberEntries > 10 ||
      (in.loadingCondition >= 1 && rowsLeft >= in.numberEntries - 1))
    return ParmFormFailure{
        24,  "Invalid number of entries", ParmTitle::kRange, ParmTab::kStandard, ParmField::XcutCenters1,
        true};
  const double we = in[ParmField::EntryWidth];
  for (int i = 1; i <= in.numberEntries - 1; ++i) {
    const ParmField f = CenterField(i);
    if (in[f] <= 0) return FailureOf({24, true, "Invalid entry spacing", ParmTitle::kRange, f});
    if (we >= in[f])
      return FailureOf({24, true, "Entry spacing should be more than Entry Width", ParmTitle::kRange, f});
    if (in[f] - we < MinWidth(in))
      return FailureOf({24, true, "Invalid entry spacing", ParmTitle::kRange, f});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> InputRangeMessage(const std::string& text, double lower, double upper) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return std::string("Blank field not allowed");
  const double value = ReadNumber(trimmed);
  if (value >= lower && value <= upper) return std::nullopt;
  return "Value '" + trimmed + "' is outside input range\r\nValid range is: " + FormatGeneral(lower) + "-" +
         FormatGeneral(upper);
}

std::optional<ParmFormFailure> ValidateParmForm(const ParmFormInputs& in) {
  if (auto failure = CheckGeometry(in)) return failure;
  if (auto failure = CheckRetreat(in)) return failure;
  return CheckCenters(in);
}

}  // namespace kovra
