// Copies the working record into the traditional model and checks it.
#include "app/engine/modelsetup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/project/amzrows.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"
#include "app/project/retreatloads.h"
#include "app/project/unitfactors.h"
#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Square inches per square foot: a coal strength of 900 psi enters the model as 129600 psf.
constexpr double kPsfPerPsi = 144;
// A strength of 6 MPa enters the model as 6000 kPa.
constexpr double kKPaPerMPa = 1000;
// Relative margin for risesInRetreat: against a development factor of 1.0, a retreat factor of
// 1.0000000000005 stays below 1.000000000001 and passes.
constexpr double kPassRoundingTolerance = 1e-12;

// Must run after EntryWidth is set, because every RowClearWidth subtracts it; CopyModelInputs
// keeps that order.
void CopyEntryCentres(ModelInputs& in, const ProjectParms& rec) {
  in.EntryCount = rec.NumberEntries;
  in.PillarRowCount = rec.NumberEntries - 1;
  // The record holds at most nine distances; a count beyond that is refused by the checks.
  const int last = std::min(in.PillarRowCount, kMaxNumberEntries - 1);
  // Distances past `last` are not cleared and keep whatever an earlier set-up of the same model
  // left there.
  for (int i = 1; i <= last; ++i) {
    in.EntryCentre[i] = rec.EntryCenters[i];
    in.RowClearWidth[i] = in.EntryCentre[i] - in.EntryWidth;
  }
  in.PanelWidth = PanelWidthOf(rec);
}

void CopyLoadCondition(ModelInputs& in, int recordCondition) {
  // Record conditions 0..4 map to model conditions 1,2,3,4,3: record 2 and record 4 both become
  // kOneSideGob, and record 3 becomes kTwoSideGobs.
  static constexpr ModelLoadCond kModelCondition[] = {
      ModelLoadCond::kDevelopment, ModelLoadCond::kActiveRetreat, ModelLoadCond::kOneSideGob,
      ModelLoadCond::kTwoSideGobs, ModelLoadCond::kOneSideGob};
  // Any other record value keeps the previous loading condition.
  if (recordCondition >= 0 && recordCondition <= 4)
    in.LoadCond = static_cast<int>(kModelCondition[recordCondition]);
}

// One check of the fixed order: the message shown when `fails` holds.
struct Check {
  bool fails;
  std::string message;
};

// Outside [lower, upper] (or not a number at all).
bool Outside(double value, double lower, double upper) {
  return !(value >= lower && value <= upper);
}

// Builds every check eagerly; FirstPlainRefusal shows the first failing one, so the order of this
// vector is the order the user meets the messages. `lc` is the record's condition 0..4, not the
// model's 1..4.
std::vector<Check> ModelChecks(const ProjectParms& r, int units) {
  const int lc = r.LoadingCondition;
  // The spacing check needs Xc times this sine to exceed the entry width: Xc 80 at 30 degrees
  // gives 40, so an entry width of 40 or more fails.
  const double sinAngle = std::sin(r.XcutAngle * kRadiansPerDegree);
  // A factor of 0 is refused only when set by hand; with AutoArch on, CalcPressureArchFactor
  // ignores the record's factor.
  const bool manualArch = r.AutoArch == 0;
  const PlausibleRanges& k = kPlausibleRanges;
  const bool laminated = UsesLaminatedModel(r);
  // An abutment angle the library refuses, of any gob: it reads all three.
  const auto laminatedAngle = [laminated](double angle) {
    return laminated && LaminatedRefusesAbutmentAngle(angle);
  };
  // For the traditional model alone this stays empty, and its check never fails, so the empty
  // message is never shown.
  const std::optional<LeaveRowRefusal> rowRefusal = laminated ? LaminatedRowRefusal(r) : std::nullopt;
  // Where the laminated grid refuses the entry width or the spacing, its refusal, last, says more.
  const bool gridRefusesEntry = laminated && LaminatedGridRefusesEntryWidth(r, units);
  // When the grid refuses the spacing, the spacing check waives its whole pillar test, not only a
  // laminated part, and leaves the message to LaminatedGridRefusal.
  const bool gridRefusesSpacing = laminated && LaminatedGridRefusesXcutSpacing(r, units);
  // The first side gob is checked for record conditions 2 to 4 and the second only for 3. An angle
  // above 90 degrees is refused even where the condition does not use that gob.
  std::vector<Check> checks = {
      {Outside(r.EntryHeight, k.minLength, k.maxLength), "Invalid entry height"},
      // The loads stand on the overburden above the seam: no cover, no load.
      {Outside(r.DepthCover, k.minLength, k.maxLength) || !(r.DepthCover > r.EntryHeight),
       "Invalid depth of cover"},
      {!(r.XcutAngle > 0) || r.XcutAngle > 90 || (laminated && LaminatedRefusesXcutAngle(r.XcutAngle)),
       "Invalid crosscut angle"},
      {Outside(r.EntryWidth, k.minLength, k.maxLength) ||
           (laminated && LaminatedRefusesEntryWidth(r, units) && !gridRefusesEntry),
       "Invalid entry width"},
      {Outside(r.XcutSpacing, k.minLength, k.maxLength) ||
           (!(r.XcutSpacing * sinAngle > r.EntryWidth) && !gridRefusesSpacing),
       "Invalid crosscut spacing"},
      {Outside(r.CoalStrength, k.minCoalStrength, k.maxCoalStrength), "Invalid coal strength"},
      {Outside(r.BreadthAMZ, k.minLength, k.maxLength), "Invalid breadth of AMZ"},
      {Outside(r.UnitWeight, k.minUnitWeight, k.maxUnitWeight), "Invalid unit weight"},
      {r.ArchFactor < 0 || r.ArchFactor > 1 || (manualArch && r.ArchFactor == 0), "Invalid Arch Percent"},
      {r.LeaveRowC == 1 && Outside(r.WidthRowC, k.minLength, k.maxLength), "Invalid Pillar Width for Row C"},
      {r.LeaveRowD == 1 && Outside(r.WidthRowD, k.minLength, k.maxLength), "Invalid Pillar Width for Row D"},
      {rowRefusal.has_value(), rowRefusal ? rowRefusal->message : ""},
      {r.SlabcutFirstGob > 0 && lc >= 2 && r.LeaveRowA == 1,
       "Cannot take slab cut from first side barrier when Row A pillars are left"},
      {r.SlabcutSecondGob > 0 && lc >= 2 && r.LeaveRowB == 1,
       "Cannot take slab cut from second side barrier when Row B pillars are left"},
      {Outside(r.ExtentActiveGob, 0, k.maxLength) || (laminated && LaminatedRefusesActiveGobExtent(r)),
       Outside(r.ExtentActiveGob, 0, k.maxLength) ? "Invalid extent of active gob"
                                                  : LaminatedActiveGobExtentMessage()},
      {r.AbutmentAngleActiveGob < 0 || r.AbutmentAngleActiveGob > 90 ||
           (lc >= 1 && !(r.AbutmentAngleActiveGob >= k.minAbutmentAngle)) ||
           laminatedAngle(r.AbutmentAngleActiveGob),
       "Invalid abutment angle of active gob"},
      {lc >= 2 && Outside(r.ExtentFirstGob, 0, k.maxLength), "Invalid extent of first gob"},
      {r.AbutmentAngleFirstGob > 90 || (!(r.AbutmentAngleFirstGob >= k.minAbutmentAngle) && lc >= 2) ||
           laminatedAngle(r.AbutmentAngleFirstGob),
       "Invalid abutment angle of first gob"},
      {lc >= 2 && Outside(r.BarrierFirstGob, 0, k.maxLength), "Invalid extent of barrier of first gob"},
      {r.SlabcutFirstGob > r.BarrierFirstGob || (r.SlabcutFirstGob < 0 && lc >= 2),
       "Invalid extent of slab cut in barrier of first gob"},
      {lc == 3 && Outside(r.ExtentSecondGob, 0, k.maxLength), "Invalid extent of second gob"},
      {r.AbutmentAngleSecondGob > 90 || (!(r.AbutmentAngleSecondGob >= k.minAbutmentAngle) && lc == 3) ||
           laminatedAngle(r.AbutmentAngleSecondGob),
       "Invalid abutment angle of second gob"},
      {lc == 3 && Outside(r.BarrierSecondGob, 0, k.maxLength), "Invalid extent of barrier of second gob"},
      {r.SlabcutSecondGob > r.BarrierSecondGob || (r.SlabcutSecondGob < 0 && lc == 3),
       "Invalid extent of slab cut in barrier of second gob"},
  };
  // Appended after the field checks; the same bound kMaxNumberEntries also caps the copy loops in
  // CopyEntryCentres and CalcPressureArchFactor.
  checks.push_back({r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries, "Invalid number of entries"});
  const std::optional<AMZRowsRefusal> amzRows = AMZRowsRefusalOf(r);
  checks.push_back({amzRows.has_value(), amzRows ? amzRows->message : ""});
  return checks;
}

std::string InvalidCentreText(int centre) {
  // Numbered as the record numbers its distances, from 1.
  return "Invalid center-to-center distance #" + std::to_string(centre);
}

std::optional<std::string> FirstInvalidCentre(const ProjectParms& r) {
  // Reached only once the entry count has passed its check, so `i` stays inside EntryCenters; each
  // test is written with `!` so that a NaN distance also fails.
  for (int i = 1; i <= r.NumberEntries - 1; ++i) {
    if (!(r.EntryCenters[i] > 0) || !(r.EntryCenters[i] > r.EntryWidth) ||
        r.EntryCenters[i] > kPlausibleRanges.maxLength)
      return InvalidCentreText(i);
  }
  return std::nullopt;
}

// Every check but the laminated grid and layout checks, in the fixed order: their messages state
// values the refusals search for, which is never done for a record that another check refuses.
std::optional<std::string> FirstPlainRefusal(const ProjectParms& r, int units) {
  for (const Check& check : ModelChecks(r, units))
    if (check.fails) return check.message;
  if (auto centre = FirstInvalidCentre(r)) return centre;
  // The front-abutment retreat load check applies only where the traditional model runs.
  if (!UsesTraditionalModel(r)) return std::nullopt;
  if (auto fault = RetreatLoadFaultOf(r, units)) return fault->message;
  return std::nullopt;
}

// The laminated grid and layout checks, judged at the element the library's grid search chooses, with
// the message of the field they refuse: at most one refuses (laminatedgrid.h).
std::optional<std::string> LaminatedGridRefusal(const ProjectParms& r, int units) {
  // Checked in the order crosscut angle, entry width, spacing, then each centre distance in turn.
  if (auto layout = LaminatedXcutAngleRefusal(r, units)) return layout;
  if (auto width = LaminatedEntryWidthRefusal(r, units)) return width;
  if (auto spacing = LaminatedXcutSpacingRefusal(r, units)) return spacing;
  for (int i = 1; i <= r.NumberEntries - 1; ++i)
    if (const auto reason = LaminatedCentreRefusal(r, units, i))
      return InvalidCentreText(i) + kLineBreak + *reason;
  return std::nullopt;
}

}  // namespace

// Each array is assigned whole, so elements below a gob's or row's index range are reset to 0 on
// every copy.
void CopyModelInputs(TraditionalModel& model, const ProjectParms& calcParms, int units,
                     int outputStrGradUnits) {
  ModelInputs& in = model.Inputs;
  const ProjectParms& r = calcParms;
  in.LoadUnitsOption = outputStrGradUnits;
  in.Units = units;
  in.UnitWeight = r.UnitWeight;
  in.CoalStrength = r.CoalStrength * (units == UnitSystem::kEnglish ? kPsfPerPsi : kKPaPerMPa);
  in.EntryHeight = r.EntryHeight;
  in.DepthCover = r.DepthCover;
  in.EntryWidth = r.EntryWidth;
  in.XcutSpacing = r.XcutSpacing;
  // Length of a row C/D pillar: spacing 80 and entry width 20 give 60.
  in.LeaveRowLength = r.XcutSpacing - r.EntryWidth;
  in.AMZBreadth = r.BreadthAMZ;
  CopyEntryCentres(in, r);
  in.GobExtent = {0, 0, r.ExtentActiveGob, r.ExtentFirstGob, r.ExtentSecondGob};
  in.BarrierWidth = {0, 0, 0, r.BarrierFirstGob, r.BarrierSecondGob};
  in.SlabCut = {0, 0, 0, r.SlabcutFirstGob, r.SlabcutSecondGob};
  in.AbutmentAngle = {0, 0, AbutmentAngleRadians(r.AbutmentAngleActiveGob),
                      AbutmentAngleRadians(r.AbutmentAngleFirstGob),
                      AbutmentAngleRadians(r.AbutmentAngleSecondGob)};
  in.RowLeft = {0, static_cast<double>(r.LeaveRowA), static_cast<double>(r.LeaveRowB),
                static_cast<double>(r.LeaveRowC), static_cast<double>(r.LeaveRowD)};
  in.LeaveRowWidth = {0, 0, 0, r.WidthRowC, r.WidthRowD};
  in.ArchFactor = r.ArchFactor;
  // The record holds degrees, and the model works in radians.
  in.XcutAngle = r.XcutAngle * kRadiansPerDegree;
  // Done last; an out-of-range record condition keeps the model's previous LoadCond, which is 0 on
  // a fresh model.
  CopyLoadCondition(in, r.LoadingCondition);
}

bool PrepareModelInputs(TraditionalModel& model, const ProjectParms& calcParms, int units,
                        int outputStrGradUnits, Messages& messages) {
  // Copied before the checks, so the model holds these inputs even when they are refused.
  CopyModelInputs(model, calcParms, units, outputStrGradUnits);
  const std::optional<std::string> refusal = ModelRefusal(calcParms, units);
  if (!refusal) return true;
  messages.ShowMessage(*refusal, MsgStyle::kOk);
  return false;
}

// The trial model is separate from any caller's model; it is built with load-unit option 1, and
// only its factors are read.
std::optional<std::string> ModelRefusal(const ProjectParms& calcParms, int units) {
  if (auto message = FirstInvalidModelInput(calcParms, units)) return message;
  if (!UsesTraditionalModel(calcParms)) return std::nullopt;
  // The checks keep every load term from turning negative; this trial is the
  // last guard, so that no caller ever shows a factor the model cannot stand behind.
  TraditionalModel trial;
  CopyModelInputs(trial, calcParms, units, 1);
  RunStabilityCalc(trial, calcParms);
  return UnsoundStabilityFactor(trial);
}

// The laminated grid checks, which search, run only once every plain check has passed.
std::optional<std::string> FirstInvalidModelInput(const ProjectParms& calcParms, int units) {
  if (auto plain = FirstPlainRefusal(calcParms, units)) return plain;
  if (!UsesLaminatedModel(calcParms)) return std::nullopt;
  return LaminatedGridRefusal(calcParms, units);
}

// Follows the order of FirstInvalidModelInput but asks only for the grid's verdict; no verdict at
// all counts as accepted.
bool RefusesModelInput(const ProjectParms& calcParms, int units) {
  if (FirstPlainRefusal(calcParms, units)) return true;
  if (!UsesLaminatedModel(calcParms)) return false;
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(calcParms, units);
  return verdict && !verdict->Taken();
}

// Unlike PrepareModelInputs, this runs no trial calculation, so an unsound factor is not caught
// here.
bool ValidateModelInputs(const ProjectParms& calcParms, int units, Messages& messages) {
  const std::optional<std::string> message = FirstInvalidModelInput(calcParms, units);
  if (!message) return true;
  messages.ShowMessage(*message, MsgStyle::kOk);
  return false;
}

// Barriers and remnants count from 3 up to the model condition, capped at 4: condition 3 checks
// barrier 3, condition 4 checks 3 and 4, and conditions 1 and 2 check none.
std::optional<std::string> UnsoundStabilityFactor(const TraditionalModel& model) {
  const auto unsound = [](double factor) { return !std::isfinite(factor) || factor < 0; };
  // Retreat only adds load. A difference far below what any report prints is rounding in the sums.
  const auto risesInRetreat = [](const auto& perPass) {
    return perPass[kRetreatPass] > perPass[kDevelopmentPass] * (1 + kPassRoundingTolerance);
  };
  const int lc = model.Inputs.LoadCond;
  for (int p = kDevelopmentPass; p <= kRetreatPass; ++p) {
    // The pass loop looks for non-finite or negative factors first; the retreat rise is tested
    // only after every factor has passed.
    bool bad = unsound(model.KovraSF[p]);
    for (int b = 3; b <= std::min(lc, 4); ++b) bad = bad || unsound(model.BarrierSF[p][b]);
    if (bad) return kUnsoundFactorText;
  }
  // A remnant has a single factor, not one per pass, so it is checked outside the pass loop.
  for (int b = 3; b <= std::min(lc, 4); ++b)
    if (unsound(model.RemnantSF[b])) return kUnsoundFactorText;
  bool rises = risesInRetreat(model.KovraSF);
  for (int b = 3; b <= std::min(lc, 4); ++b)
    rises = rises || risesInRetreat(std::array<double, 3>{0, model.BarrierSF[kDevelopmentPass][b],
                                                          model.BarrierSF[kRetreatPass][b]});
  if (rises) return kRetreatAboveDevelopmentText;
  return std::nullopt;
}

float CalcPressureArchFactor(const ModelInputs& inputs, const ProjectParms& calcParms) {
  // Returned as the record holds it, with no rounding.
  if (calcParms.AutoArch == 0) return calcParms.ArchFactor;
  float panelWidth = 0.0f;
  // Summed in float, not taken from Inputs.PanelWidth: with four entries at centres of 60, 60 and
  // 60 the panel width is 180.
  for (int i = 1; i <= std::min(inputs.EntryCount - 1, kMaxNumberEntries - 1); ++i)
    panelWidth = static_cast<float>(panelWidth + inputs.EntryCentre[i]);
  return PressureArchFactor(inputs.DepthCover, panelWidth, inputs.Units, ArchRounding::kTwoDecimals);
}

}  // namespace kovra
