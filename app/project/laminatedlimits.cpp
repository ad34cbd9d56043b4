// The inputs the laminated model's library refuses, judged on the values it reads from the case file.
#include "app/project/laminatedlimits.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"
#include "common/laminatedresolution.h"

namespace kovra {

namespace {

// The library's metres-to-feet factor for a Metric case.
constexpr double kCaseFeetPerMetre = 3.28083989501312;

// The least length, in the record's unit rounded up to two decimals, that `takes` (given
// the length in that unit) accepts, searched up from `leastFt`; with its unit.
std::string LeastTaken(double leastFt, int units, const std::function<bool(double)>& takes) {
  const bool metric = units == UnitSystem::kMetric;
  double value = std::ceil((metric ? leastFt / kCaseFeetPerMetre : leastFt) * 100) / 100;
  for (int step = 0; step < 1000 && !takes(value); ++step)
    value = ReadNumber(FormatNumber(value + 0.01, "0.00"));
  return FormatGeneral(value) + (metric ? " m" : " ft");
}

std::string ElementText(const ProjectParms& r, int units) {
  const double element = LaminatedLargestElementFt(r);
  return LeastTaken(element, units,
                    [&](double v) { return !kvnm::NarrowerThanElement(CaseFeet(v, units), element); });
}

double CasePhi(const ProjectParms& r) {
  return AsWrittenToCase(r.XcutAngle);
}

// Whether the pillar of a crosscut spacing of `spacing` (the record's unit) is long enough across
// the crosscuts; nothing where the angle or widths are left to other checks.
std::optional<bool> LongEnoughAcrossCrosscuts(const ProjectParms& r, int units, double spacing) {
  const double phi = CasePhi(r);
  if (!(phi >= 30 && phi <= 90)) return std::nullopt;
  const double ribLength =
      kvnm::PillarRibLengthFt(CaseFeet(spacing, units), CaseFeet(r.EntryWidth, units), phi);
  return kvnm::PillarLengthAcrossCrosscutsFt(ribLength, phi) >=
         kvnm::ShortestPillarAcrossCrosscutsFt(phi, LaminatedLargestElementFt(r));
}

}  // namespace

double LaminatedLargestElementFt(const ProjectParms& r) {
  return kvnm::LargestElementFt(ModelLoadingCondition(r), CasePhi(r), 0.0);
}

std::optional<std::string> LaminatedEntryWidthRefusal(const ProjectParms& r, int units) {
  if (!kvnm::NarrowerThanElement(CaseFeet(r.EntryWidth, units), LaminatedLargestElementFt(r)))
    return std::nullopt;
  return std::string("Invalid entry width") + kLineBreak +
         "Under the laminated model an entry must be at least " + ElementText(r, units) +
         " wide: its grid's elements may be that large";
}

std::optional<std::string> LaminatedXcutSpacingRefusal(const ProjectParms& r, int units) {
  const std::optional<bool> longEnough = LongEnoughAcrossCrosscuts(r, units, r.XcutSpacing);
  if (!longEnough || *longEnough) return std::nullopt;
  const double phi = CasePhi(r);
  const double shortest = kvnm::ShortestPillarAcrossCrosscutsFt(phi, LaminatedLargestElementFt(r));
  const double leastFt = kvnm::CrosscutSpacingFt(shortest, CaseFeet(r.EntryWidth, units), phi);
  const std::string least = LeastTaken(
      leastFt, units, [&](double v) { return LongEnoughAcrossCrosscuts(r, units, v).value_or(false); });
  return std::string("Invalid crosscut spacing") + kLineBreak +
         "Under the laminated model its grid holds a pillar whole only when it is long enough across the "
         "crosscuts: at this crosscut angle and entry width the crosscut spacing must be at least " +
         least;
}

std::optional<std::string> LaminatedCentreRefusal(const ProjectParms& r, int units, int centre) {
  const double element = LaminatedLargestElementFt(r);
  const double entryFt = CaseFeet(r.EntryWidth, units);
  const auto takes = [&](double distance) {
    return !kvnm::NarrowerThanElement(CaseFeet(distance, units) - entryFt, element);
  };
  if (takes(r.EntryCenters[centre])) return std::nullopt;
  return "Under the laminated model a pillar must be at least " + ElementText(r, units) +
         " wide, its grid's largest element: a centre distance of at least " +
         LeastTaken(entryFt + element, units, takes);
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
