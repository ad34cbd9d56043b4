// The inputs the laminated model's library refuses, judged on the values it reads from the case file.
#include "app/project/laminatedlimits.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedprobe.h"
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

// Up from the record's value, as far as the model's checks take a length.
SearchReach Upward() {
  return SearchReach{+1, kMaxLength};
}

// The crosscut spacings up from `from` (the record's unit) at which every grid check of `panel` passes at
// `angleDeg`.
SearchFinding SpacingsAt(const LaminatedPanelGrid& panel, int units, double angleDeg, double from,
                         SearchBudget& budget) {
  return FirstTakenValue(from, Upward(), budget, [&](double v) {
    return ProbeSpacing(panel, angleDeg, CaseFeet(v, units), true, budget);
  });
}

// A field whose refusal states a value of it: its name, its value in a record, a value of it as a
// message gives it with a crosscut angle ("crosscuts 7.5 m apart"), and the search of its values up from
// a record's.
struct RefusedField {
  const char* name;
  std::function<double(const ProjectParms&)> get;
  std::function<void(ProjectParms&, double)> set;
  std::function<std::string(double)> with;
  std::function<SearchFinding(const ProjectParms&, SearchBudget&)> search;
};

// An entry at least as wide as a centre distance, or whose crosscut's span is the crosscut spacing,
// leaves no pillar, nor does any wider entry.
bool EntryLeavesNoPillar(const ProjectParms& p, int units) {
  const double widthFt = CaseFeet(p.EntryWidth, units);
  for (int k = 1; k < p.NumberEntries && k < kMaxNumberEntries; ++k)
    if (!(CaseFeet(p.EntryCenters[k], units) - widthFt > 0)) return true;
  return !(CaseFeet(p.XcutSpacing, units) - kvnm::CrosscutSpanFt(widthFt, AsWrittenToCase(p.XcutAngle)) > 0);
}

RefusedField EntryWidthField(int units) {
  return RefusedField{"entry width", [](const ProjectParms& p) { return p.EntryWidth; },
                      [](ProjectParms& p, double v) { p.EntryWidth = v; },
                      [units](double v) { return "entries " + LengthText(v, units) + " wide"; },
                      [units](const ProjectParms& r, SearchBudget& budget) {
                        // A wider entry leaves narrower pillars, shorter across the crosscuts, in a wider
                        // model.
                        const auto stays = [](const LaminatedPanelGrid::Unresolved& items) {
                          return items.lengthAcross || items.AnyPillar();
                        };
                        return FirstTakenValue(AsWrittenToCase(r.EntryWidth), Upward(), budget,
                                               [&](double v) {
                                                 ProjectParms p = r;
                                                 p.EntryWidth = v;
                                                 if (EntryLeavesNoPillar(p, units))
                                                   return SearchProbe::kRefusedFromHereOn;
                                                 return ProbeRecord(p, units, budget, stays);
                                               });
                      }};
}

RefusedField XcutSpacingField(int units) {
  return RefusedField{
      "crosscut spacing", [](const ProjectParms& p) { return p.XcutSpacing; },
      [](ProjectParms& p, double v) { p.XcutSpacing = v; },
      [units](double v) { return "crosscuts " + LengthText(v, units) + " apart"; },
      [units](const ProjectParms& r, SearchBudget& budget) {
        const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units, &budget);
        if (!panel) return SearchFinding{};
        // Up from the spacing entered: the element the search chooses moves with it.
        return SpacingsAt(*panel, units, panel->angleDeg(), AsWrittenToCase(r.XcutSpacing), budget);
      }};
}

RefusedField CentreField(int units, int centre) {
  return RefusedField{"centre distance", [centre](const ProjectParms& p) { return p.EntryCenters[centre]; },
                      [centre](ProjectParms& p, double v) { p.EntryCenters[centre] = v; },
                      [units](double v) { return "a centre distance of " + LengthText(v, units); },
                      [units, centre](const ProjectParms& r, SearchBudget& budget) {
                        // A wider centre distance leaves the other items as they are, in a wider model.
                        const auto stays = [centre](const LaminatedPanelGrid::Unresolved& items) {
                          return items.entry || items.lengthAcross || items.AnyPillar(centre);
                        };
                        return FirstTakenValue(AsWrittenToCase(r.EntryCenters[centre]), Upward(), budget,
                                               [&](double v) {
                                                 ProjectParms p = r;
                                                 p.EntryCenters[centre] = v;
                                                 return ProbeRecord(p, units, budget, stays);
                                               });
                      }};
}

// The element (ft) the library chooses for the record with `value` in `field`.
double ElementWith(const ProjectParms& r, int units, const RefusedField& field, double value) {
  ProjectParms p = r;
  field.set(p, value);
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(p, units);
  return verdict ? verdict->elementFt : 0;
}

// " from 3.81 to 5.2 ft": the values a search judged in turn from the record's own, all refused; "" where
// it judged none.
std::string JudgedSpan(const ProjectParms& r, int units, const RefusedField& field,
                       const SearchFinding& found) {
  if (!found.refusedTo) return "";
  return " from " + FormatGeneral(field.get(r)) + " to " + LengthText(*found.refusedTo, units);
}

// ", and no entry width from 3.81 to 5.2 ft does": the values a search refused on its way to a value that
// computes; "" where it judged none.
std::string NoneOnTheWay(const ProjectParms& r, int units, const RefusedField& field,
                         const SearchFinding& found) {
  if (!found.refusedTo) return "";
  return std::string(", and no ") + field.name + JudgedSpan(r, units, field, found) + " does";
}

// "no entry width computes": what a search that found no value knows.
std::string NoneComputes(const ProjectParms& r, int units, const RefusedField& field,
                         const SearchFinding& found) {
  if (found.NoneInReach()) return std::string("no ") + field.name + " computes";
  if (found.refusedTo)
    return std::string("no ") + field.name + JudgedSpan(r, units, field, found) + " computes";
  return std::string("no ") + field.name + " was found that computes";
}

// ", nor square crosscuts at a greater one": what the search at square crosscuts that found no value knows.
std::string NorAtSquare(const ProjectParms& r, int units, const RefusedField& field,
                        const SearchFinding& found) {
  if (found.NoneInReach()) return ", nor square crosscuts at a greater one";
  if (found.refusedTo)
    return std::string(", nor square crosscuts at any ") + field.name + JudgedSpan(r, units, field, found);
  return ", nor were square crosscuts found to compute at a greater one";
}

// Why the grid or layout refuses a panel, naming the inputs that set what it refuses.
std::string RefusedBecause(const LaminatedGridVerdict& verdict, int units) {
  const std::string element = ElementText(verdict.elementFt, units);
  switch (verdict.check) {
    case LaminatedGridCheck::kTaken:
      break;
    case LaminatedGridCheck::kEntryNarrow:
      return "the entries are narrower than the grid's elements of " + element;
    case LaminatedGridCheck::kNoGridSize:
      return "the grid search is left without an element size";
    case LaminatedGridCheck::kPillarNarrow:
      return "pillar " + std::to_string(verdict.pillar) + " is narrower than the grid's elements of " +
             element + ": centre distance #" + std::to_string(verdict.pillar) + " sets its width";
    case LaminatedGridCheck::kPillarShort:
      return "the pillars are too short across the crosscuts for the grid's elements of " + element +
             ": the crosscut spacing sets their length";
    case LaminatedGridCheck::kNoPillarLength:
      return "the crosscut spacing leaves no pillar";
    case LaminatedGridCheck::kFirstLineLow:
      return "the first line of pillars reaches below the model's bottom: the centre distances and the "
             "crosscut angle set how deep it hangs, and the depth of cover how far the model reaches";
    case LaminatedGridCheck::kMeasuredPillarsLow:
      return "the pillars whose values are read end within one element of the model's bottom: the crosscut "
             "spacing sets their length, and the depth of cover how far the model reaches";
    case LaminatedGridCheck::kFirstLineHigh:
      return "the first pillar one crosscut spacing up lies above the model's top: the crosscut angle sets "
             "how high it stands";
  }
  return "";
}

// Where square crosscuts compute at no value of the field that their search judged: why the panel is
// refused at the last of them, which names the inputs that would help.
std::string WhyNotAtSquare(const ProjectParms& square, int units, const RefusedField& field,
                           const SearchFinding& found) {
  if (!found.refusedTo) return "";
  ProjectParms last = square;
  field.set(last, *found.refusedTo);
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(last, units);
  if (!verdict || verdict->Taken()) return "";
  return "; at square crosscuts with " + field.with(*found.refusedTo) + ", " +
         RefusedBecause(*verdict, units);
}

// Angles as a message gives them after "a value" or "an angle": "of 90", "in 79.86-90".
std::string AnglesText(const std::string& range) {
  const bool one = range.find('-') == std::string::npos && range.find(" or ") == std::string::npos;
  return (one ? "of " : "in ") + range;
}

// Where no value of the field computes at the present crosscut angle (`found`, the search there): the
// crosscut angles at which the panel computes as it is; where none does, a greater value of the field at
// which square crosscuts (which ask least of the pillars' length and of the layout) compute, with the
// angles that compute at that value. Each search says as much as it found.
std::string NoValueAtThisAngle(const ProjectParms& r, int units, const RefusedField& field,
                               const SearchFinding& found) {
  const std::string none = "Under the laminated model " + NoneComputes(r, units, field, found) +
                           " for this panel at this crosscut angle";
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
  if (!panel) return none;
  const std::string range = LaminatedAngleRangeText(*panel, panel->spacingFt());
  if (range != "no angle") return none + ": give the crosscut angle a value " + AnglesText(range);
  const std::string nor = none + ", nor any crosscut angle at this " + field.name;
  ProjectParms square = r;
  square.XcutAngle = 90;
  SearchBudget budget;
  const SearchFinding atSquare = field.search(square, budget);
  if (!atSquare.taken)
    return nor + NorAtSquare(r, units, field, atSquare) + WhyNotAtSquare(square, units, field, atSquare);
  ProjectParms changed = r;
  field.set(changed, *atSquare.taken);
  const std::optional<LaminatedPanelGrid> at = LaminatedPanelGrid::Of(changed, units);
  return nor + ": change the crosscut angle and " + field.name + ", to an angle " +
         AnglesText(LaminatedAngleRangeText(*at, at->spacingFt())) + " with " + field.with(*atSquare.taken);
}

}  // namespace

double TypedValue(double value) {
  return ReadNumber(FormatNumber(value, "0.00"));
}

std::string LengthText(double value, int units) {
  return FormatGeneral(value) + (units == UnitSystem::kMetric ? " m" : " ft");
}

bool LaminatedGridRefusesEntryWidth(const ProjectParms& r, int units) {
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  return verdict && (verdict->check == LaminatedGridCheck::kEntryNarrow ||
                     verdict->check == LaminatedGridCheck::kNoGridSize);
}

bool LaminatedGridRefusesXcutSpacing(const ProjectParms& r, int units) {
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  return verdict && (verdict->check == LaminatedGridCheck::kPillarShort ||
                     verdict->check == LaminatedGridCheck::kNoPillarLength);
}

std::optional<std::string> LaminatedEntryWidthRefusal(const ProjectParms& r, int units) {
  if (!LaminatedGridRefusesEntryWidth(r, units)) return std::nullopt;
  const std::string field = std::string("Invalid entry width") + kLineBreak;
  const RefusedField width = EntryWidthField(units);
  SearchBudget budget;
  const SearchFinding found = width.search(r, budget);
  if (!found.taken) return field + NoValueAtThisAngle(r, units, width, found);
  const std::string element = ElementText(ElementWith(r, units, width, *found.taken), units);
  const std::string value = LengthText(*found.taken, units);
  if (found.IsFirst())
    return field + "Under the laminated model an entry of this panel must be at least " + value +
           " wide at this depth of cover: the grid the library then chooses has elements of " + element;
  return field + "Under the laminated model an entry of this panel " + value +
         " wide computes at this depth of cover" + NoneOnTheWay(r, units, width, found) +
         ": the grid the library then chooses has elements of " + element;
}

std::optional<std::string> LaminatedXcutSpacingRefusal(const ProjectParms& r, int units) {
  if (!LaminatedGridRefusesXcutSpacing(r, units)) return std::nullopt;
  const std::string field = std::string("Invalid crosscut spacing") + kLineBreak;
  const RefusedField spacing = XcutSpacingField(units);
  SearchBudget budget;
  const SearchFinding found = spacing.search(r, budget);
  if (!found.taken) return field + NoValueAtThisAngle(r, units, spacing, found);
  const std::string lead =
      "Under the laminated model its grid holds a pillar whole only when it is long enough across the "
      "crosscuts: at this crosscut angle and entry width ";
  if (found.IsFirst())
    return field + lead + "the crosscut spacing must be at least " + LengthText(*found.taken, units);
  return field + lead + spacing.with(*found.taken) + " compute" + NoneOnTheWay(r, units, spacing, found);
}

std::optional<std::string> LaminatedCentreRefusal(const ProjectParms& r, int units, int centre) {
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  if (!verdict || verdict->check != LaminatedGridCheck::kPillarNarrow || verdict->pillar != centre)
    return std::nullopt;
  const RefusedField distance = CentreField(units, centre);
  SearchBudget budget;
  const SearchFinding found = distance.search(r, budget);
  if (!found.taken) return NoValueAtThisAngle(r, units, distance, found);
  const std::string element = " (the grid the library then chooses has elements of " +
                              ElementText(ElementWith(r, units, distance, *found.taken), units) + ")";
  const std::string lead =
      "Under the laminated model a pillar must be at least as wide as its grid's element: ";
  if (found.IsFirst())
    return lead + "a centre distance of at least " + LengthText(*found.taken, units) + element;
  return lead + distance.with(*found.taken) + " computes" + NoneOnTheWay(r, units, distance, found) + element;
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
