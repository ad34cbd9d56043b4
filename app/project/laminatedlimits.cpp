// The inputs the laminated model's library refuses, judged on the values it reads from the case file.
#include "app/project/laminatedlimits.h"

#include <charconv>
#include <cmath>

#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// The library's metres-to-feet factor for a Metric case.
constexpr double kCaseFeetPerMetre = 3.28083989501312;

}  // namespace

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
