// The inputs the laminated model's library refuses, judged on the values it reads from the case file.
#include "app/project/laminatedlimits.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedsearch.h"
#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"
#include "common/laminatedresolution.h"

namespace kovra {

namespace {

// The library's metres-to-feet factor for a Metric case.
constexpr double kCaseFeetPerMetre = 3.28083989501312;

// An element's size (ft) in the record's unit, to two decimals.
std::string ElementText(double feet, int units) {
  const double value = units == UnitSystem::kMetric ? feet / kCaseFeetPerMetre : feet;
  return LengthText(TypedValue(value), units);
}

SearchProbe ProbeOf(bool taken) {
  return taken ? SearchProbe::kTaken : SearchProbe::kRefused;
}

// Up from the record's value, as far as the model's checks take a length.
SearchReach Upward(bool widening = false) {
  return SearchReach{+1, kMaxLength, widening};
}

// The least crosscut spacing above `from` (the record's unit) at which every grid check of `panel`
// passes at `angleDeg`.
std::optional<double> LeastSpacingAt(const LaminatedPanelGrid& panel, int units, double angleDeg,
                                     double from) {
  return FirstTakenValue(from, Upward(), [&](double v) {
    const double feet = CaseFeet(v, units);
    if (panel.RefusesEveryGreaterSpacing(angleDeg, feet)) return SearchProbe::kRefusedFromHereOn;
    return ProbeOf(panel.At(angleDeg, feet).Taken());
  });
}

// The least value of one field above the record's, at which every grid check of the record passes
// at its crosscut angle, with the element the library then chooses (ft; 0 where not asked).
struct LeastValue {
  double value = 0;
  double elementFt = 0;
};

// A field whose refusal states its least value: its name, a value of it as a message gives it with
// a crosscut angle ("crosscuts 7.5 m apart"), and its least value for a record.
struct RefusedField {
  const char* name;
  std::function<void(ProjectParms&, double)> set;
  std::function<std::string(double)> with;
  std::function<std::optional<LeastValue>(const ProjectParms&)> least;
};

std::optional<LeastValue> LeastFieldValue(const ProjectParms& r, int units, double from,
                                          const SearchReach& reach,
                                          const std::function<void(ProjectParms&, double)>& set,
                                          const std::function<bool(const ProjectParms&)>& noneFromHereOn) {
  double element = 0;
  const std::optional<double> least = FirstTakenValue(from, reach, [&](double v) {
    ProjectParms p = r;
    set(p, v);
    const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(p, units);
    if (verdict && verdict->Taken()) {
      element = verdict->elementFt;
      return SearchProbe::kTaken;
    }
    return noneFromHereOn(p) ? SearchProbe::kRefusedFromHereOn : SearchProbe::kRefused;
  });
  if (!least) return std::nullopt;
  return LeastValue{*least, element};
}

// An entry at least as wide as a centre distance, or whose crosscut's span is the crosscut spacing,
// leaves no pillar, nor does any wider entry.
bool EntryLeavesNoPillar(const ProjectParms& p, int units) {
  const double widthFt = CaseFeet(p.EntryWidth, units);
  for (int k = 1; k < p.NumberEntries && k < kMaxNumberEntries; ++k)
    if (!(CaseFeet(p.EntryCenters[k], units) - widthFt > 0)) return true;
  return !(CaseFeet(p.XcutSpacing, units) - kvnm::CrosscutSpanFt(widthFt, AsWrittenToCase(p.XcutAngle)) > 0);
}

RefusedField EntryWidthField(int units) {
  const auto set = [](ProjectParms& p, double v) { p.EntryWidth = v; };
  return RefusedField{
      "entry width", set, [units](double v) { return "entries " + LengthText(v, units) + " wide"; },
      [units, set](const ProjectParms& r) {
        return LeastFieldValue(r, units, AsWrittenToCase(r.EntryWidth), Upward(), set,
                               [units](const ProjectParms& p) { return EntryLeavesNoPillar(p, units); });
      }};
}

RefusedField XcutSpacingField(int units) {
  return RefusedField{"crosscut spacing", [](ProjectParms& p, double v) { p.XcutSpacing = v; },
                      [units](double v) { return "crosscuts " + LengthText(v, units) + " apart"; },
                      [units](const ProjectParms& r) -> std::optional<LeastValue> {
                        const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
                        if (!panel) return std::nullopt;
                        // Up from the spacing entered: the element the search chooses moves with it.
                        const std::optional<double> least =
                            LeastSpacingAt(*panel, units, panel->angleDeg(), AsWrittenToCase(r.XcutSpacing));
                        if (!least) return std::nullopt;
                        return LeastValue{*least, 0};
                      }};
}

RefusedField CentreField(int units, int centre) {
  const auto set = [centre](ProjectParms& p, double v) { p.EntryCenters[centre] = v; };
  return RefusedField{"centre distance", set,
                      [units](double v) { return "a centre distance of " + LengthText(v, units); },
                      [units, centre, set](const ProjectParms& r) {
                        // Every probe of a centre distance calibrates the overburden again (the gob widens
                        // with it).
                        return LeastFieldValue(r, units, AsWrittenToCase(r.EntryCenters[centre]),
                                               Upward(true), set, [](const ProjectParms&) { return false; });
                      }};
}

// Where no value of the field computes at the present crosscut angle: the crosscut angles at which the
// panel computes as it is; where none does, the field's least value at which square crosscuts (which ask
// least of the pillars' length and of the layout) compute, with the angles that compute at that value.
std::string NoValueAtThisAngle(const ProjectParms& r, int units, const RefusedField& field) {
  const std::string none = std::string("Under the laminated model no ") + field.name +
                           " computes for this panel at this crosscut angle";
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
  if (!panel) return none;
  const std::string range = LaminatedAngleRangeText(*panel, panel->spacingFt());
  if (range != "no angle") return none + ": give the crosscut angle a value in " + range;
  const std::string nor = none + ", nor any crosscut angle at this " + field.name;
  ProjectParms square = r;
  square.XcutAngle = 90;
  const std::optional<LeastValue> least = field.least(square);
  if (!least) return nor + ", nor square crosscuts at a greater one";
  ProjectParms changed = r;
  field.set(changed, least->value);
  const std::optional<LaminatedPanelGrid> at = LaminatedPanelGrid::Of(changed, units);
  return nor + ": change the crosscut angle and " + field.name + ", to an angle in " +
         LaminatedAngleRangeText(*at, at->spacingFt()) + " with " + field.with(least->value);
}

}  // namespace

double TypedValue(double value) {
  return ReadNumber(FormatNumber(value, "0.00"));
}

std::string LengthText(double value, int units) {
  return FormatGeneral(value) + (units == UnitSystem::kMetric ? " m" : " ft");
}

std::optional<std::string> LaminatedEntryWidthRefusal(const ProjectParms& r, int units) {
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  if (!verdict || (verdict->check != LaminatedGridCheck::kEntryNarrow &&
                   verdict->check != LaminatedGridCheck::kNoGridSize))
    return std::nullopt;
  const std::string field = std::string("Invalid entry width") + kLineBreak;
  const RefusedField width = EntryWidthField(units);
  const std::optional<LeastValue> least = width.least(r);
  if (!least) return field + NoValueAtThisAngle(r, units, width);
  return field + "Under the laminated model an entry of this panel must be at least " +
         LengthText(least->value, units) +
         " wide at this depth of cover: the grid the library then chooses has elements of " +
         ElementText(least->elementFt, units);
}

std::optional<std::string> LaminatedXcutSpacingRefusal(const ProjectParms& r, int units) {
  const std::optional<LaminatedGridVerdict> judged = LaminatedGridVerdictOf(r, units);
  if (!judged || (judged->check != LaminatedGridCheck::kPillarShort &&
                  judged->check != LaminatedGridCheck::kNoPillarLength))
    return std::nullopt;
  const std::string field = std::string("Invalid crosscut spacing") + kLineBreak;
  const RefusedField spacing = XcutSpacingField(units);
  const std::optional<LeastValue> least = spacing.least(r);
  if (!least) return field + NoValueAtThisAngle(r, units, spacing);
  return field +
         "Under the laminated model its grid holds a pillar whole only when it is long enough across the "
         "crosscuts: at this crosscut angle and entry width the crosscut spacing must be at least " +
         LengthText(least->value, units);
}

std::optional<std::string> LaminatedCentreRefusal(const ProjectParms& r, int units, int centre) {
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  if (!verdict || verdict->check != LaminatedGridCheck::kPillarNarrow || verdict->pillar != centre)
    return std::nullopt;
  const RefusedField distance = CentreField(units, centre);
  const std::optional<LeastValue> least = distance.least(r);
  if (!least) return NoValueAtThisAngle(r, units, distance);
  return "Under the laminated model a pillar must be at least as wide as its grid's element: a centre "
         "distance of at least " +
         LengthText(least->value, units) + " (the grid the library then chooses has elements of " +
         ElementText(least->elementFt, units) + ")";
}

double AsWrittenToCase(double value) {
  const std::string text = FormatGeneral(value);
  double read = value;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return read;
}

double CaseFeet(double value, int units) {
  return AsWrittenToCase(value) * (units == UnitSystem::kMetric ? kCaseFeetPerMetre : 1.0);
}

bool UsesLaminatedModel(const ProjectParms& r) {
  return r.OverburdenModel != static_cast<int>(OverburdenModelCode::kTraditional);
}

bool UsesTraditionalModel(const ProjectParms& r) {
  return r.OverburdenModel != static_cast<int>(OverburdenModelCode::kLaminated);
}

bool LaminatedRefusesXcutAngle(double degrees) {
  return !(AsWrittenToCase(degrees) >= 30);
}

bool LaminatedRefusesAbutmentAngle(double degrees) {
  if (!std::isfinite(degrees)) return true;
  const double read = AsWrittenToCase(degrees);
  return read != 0 && read < 10;
}

bool LaminatedRefusesActiveGobExtent(const ProjectParms& r) {
  return r.LoadingCondition >= static_cast<int>(LoadingConditionCode::kActiveRetreat) &&
         r.LoadingCondition <= static_cast<int>(LoadingConditionCode::kActiveTwoSideGobs) &&
         !(r.ExtentActiveGob > 0);
}

std::string LaminatedActiveGobExtentMessage() {
  return std::string("Invalid extent of active gob") + kLineBreak +
         "Under the laminated model a retreat loading condition needs an active gob extent above 0";
}

bool LaminatedRefusesEntryWidth(const ProjectParms& r, int units) {
  if (r.LoadingCondition != static_cast<int>(LoadingConditionCode::kDevelopment)) return false;
  if (AsWrittenToCase(r.XcutAngle) != 90) return false;
  const double widthFt = CaseFeet(r.EntryWidth, units);
  // The library skips a grid size within 0.0001 ft of the entry width.
  return std::fabs(widthFt - 1.0) < 0.0001;
}

bool LaminatedRefusesRowsAAndB(const ProjectParms& r) {
  return r.LoadingCondition == static_cast<int>(LoadingConditionCode::kDevelopment) && r.NumberEntries == 2 &&
         r.LeaveRowA == 1 && r.LeaveRowB == 1;
}

std::optional<LeaveRowRefusal> LaminatedRowRefusal(const ProjectParms& r) {
  const std::int16_t flags[] = {r.LeaveRowA, r.LeaveRowB, r.LeaveRowC, r.LeaveRowD};
  for (int k = 0; k < 4; ++k) {
    if (flags[k] != 0 && flags[k] != 1)
      return LeaveRowRefusal{k, std::string("Row ") + static_cast<char>('A' + k) +
                                    " is neither ticked nor unticked: tick or untick it"};
  }
  const int lc = r.LoadingCondition;
  if (r.LeaveRowC == 1 && lc == static_cast<int>(LoadingConditionCode::kActiveRetreat))
    return LeaveRowRefusal{2, "Cannot leave Row C pillars without a first side gob"};
  if (r.LeaveRowD == 1 && (lc == static_cast<int>(LoadingConditionCode::kActiveRetreat) ||
                           lc == static_cast<int>(LoadingConditionCode::kActiveOneSideGob)))
    return LeaveRowRefusal{3, "Cannot leave Row D pillars without a second side gob"};
  return std::nullopt;
}

}  // namespace kovra
