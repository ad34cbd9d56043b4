// The limits of the traditional model's retreat loads and of the laminated model's library.
#include "app/project/modellimits.h"

#include <charconv>
#include <cmath>

#include "app/project/frontabutment.h"
#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// ---- retreat loads ----

// "40 ft", "12.2 m".
std::string Length(double value, int units) {
  // Joins the number as FormatGeneral writes it with a unit: " m" only for the metric code, " ft"
  // for any other value of `units`.
  return FormatGeneral(value) + (units == UnitSystem::kMetric ? " m" : " ft");
}

// Sum and count of the slab cuts the loading condition actually takes, so messages can say "cut"
// or "cuts" and give their total width.
struct SlabCuts {
  double total = 0;
  int count = 0;
};

SlabCuts SlabCutsOf(const ProjectParms& r) {
  SlabCuts cuts;
  // The first side gob's cut counts from loading condition 2 on and the second only at 3; any
  // other cut enters as 0 and is skipped. Example: condition 2, first 20, second 30 gives total
  // 20, count 1.
  for (double cut : {r.LoadingCondition >= 2 ? r.SlabcutFirstGob : 0.0,
                     r.LoadingCondition == 3 ? r.SlabcutSecondGob : 0.0}) {
    // Written as !(cut > 0) so that negative, zero and NaN cuts are all skipped.
    if (!(cut > 0)) continue;
    cuts.total += cut;
    ++cuts.count;
  }
  return cuts;
}

// "slab cuts (40 ft)", or "slab cut (20 ft)" when one barrier gives one.
std::string SlabCutsText(const ProjectParms& r, int units) {
  const SlabCuts cuts = SlabCutsOf(r);
  // Any count but 1 takes the plural, so a record with no cut reads "slab cuts (0 ft)".
  return (cuts.count == 1 ? "slab cut (" : "slab cuts (") + Length(cuts.total, units) + ")";
}

// Message for a load turned negative because the cuts are too wide; `load` names that load, and
// the wording follows the same count as SlabCutsText.
std::string TooWideText(const ProjectParms& r, int units, const char* load) {
  const bool one = SlabCutsOf(r).count == 1;
  return "The " + SlabCutsText(r, units) + (one ? " is" : " are") +
         " too wide for the front abutment at this depth of cover and abutment angle: " + load +
         " would be negative. Take " + (one ? "a narrower slab cut" : "narrower slab cuts") +
         " or enter a larger abutment angle of the active gob.";
}

// Message for a load turned negative because the active gob limits the abutment; it quotes the
// entered extent of the active gob.
std::string TooShortText(const ProjectParms& r, int units, const char* load) {
  const bool one = SlabCutsOf(r).count == 1;
  return "The extent of the active gob (" + Length(r.ExtentActiveGob, units) + ") is too short for the " +
         SlabCutsText(r, units) + ": " + load +
         " would be negative. Enter a longer extent of the active gob or take " +
         (one ? "a narrower slab cut." : "narrower slab cuts.");
}

// ---- laminated model ----

// The library's metres-to-feet factor for a Metric case.
constexpr double kCaseFeetPerMetre = 3.28083989501312;

// The value the library reads back from the case file's text.
double AsWrittenToCase(double value) {
  // Formats and parses back so a rule judges the value the library will read. If from_chars fails,
  // `read` keeps the unrounded value.
  const std::string text = FormatGeneral(value);
  double read = value;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return read;
}

}  // namespace

// Only loading conditions 1 to 3 have retreat loads. Slab strip loads are checked first, then the
// AMZ, then the remnant barriers. A negative strip load always blames the cut widths. The other
// two blame the active gob instead when its extent limited the front abutment.
std::optional<RetreatLoadFault> RetreatLoadFaultOf(const ProjectParms& r, int units) {
  if (r.LoadingCondition < 1 || r.LoadingCondition > 3) return std::nullopt;
  const FrontAbutmentLoads loads = CalcFrontAbutment(RetreatFrontAbutmentInputs(r, units));
  // Barriers are indexed from 3 up to the model's loading condition; below 3 both barrier loops
  // are empty.
  const int lc = ModelLoadingCondition(r);
  for (int b = 3; b <= lc; ++b)
    if (loads.slabLoad[b] < 0)
      return RetreatLoadFault{RetreatLoadCause::kSlabCutsTooWide,
                              TooWideText(r, units, "the load on the slab strips")};
  const auto fault = [&](const char* load) {
    if (loads.gobLimited)
      return RetreatLoadFault{RetreatLoadCause::kActiveGobTooShort, TooShortText(r, units, load)};
    return RetreatLoadFault{RetreatLoadCause::kSlabCutsTooWide, TooWideText(r, units, load)};
  };
  if (loads.amzLoad < 0) return fault("the load on the AMZ");
  for (int b = 3; b <= lc; ++b)
    if (loads.lfbar[b] < 0) return fault("the load left for the remnant barriers");
  return std::nullopt;
}

bool UsesLaminatedModel(const ProjectParms& r) {
  return r.OverburdenModel != static_cast<int>(OverburdenModelCode::kTraditional);
}

// The angle is compared after read-back, not as entered. The negated test also refuses NaN.
bool LaminatedRefusesXcutAngle(double degrees) {
  return !(AsWrittenToCase(degrees) >= 30);
}

bool LaminatedRefusesAbutmentAngle(double degrees) {
  // Non-finite angles are refused before formatting, because their text could not be read back as
  // a number.
  if (!std::isfinite(degrees)) return true;
  const double read = AsWrittenToCase(degrees);
  // Exactly 0 after read-back passes; anything else below 10 is refused, negatives included.
  return read != 0 && read < 10;
}

bool LaminatedRefusesActiveGobExtent(const ProjectParms& r) {
  // The negated test also refuses a NaN extent, not only zero and negative ones.
  return r.LoadingCondition == static_cast<int>(LoadingConditionCode::kActiveRetreat) &&
         !(r.ExtentActiveGob > 0);
}

bool LaminatedRefusesEntryWidth(const ProjectParms& r, int units) {
  // Only a development panel whose crosscut angle reads back as exactly 90 can hit this.
  if (r.LoadingCondition != static_cast<int>(LoadingConditionCode::kDevelopment)) return false;
  if (AsWrittenToCase(r.XcutAngle) != 90) return false;
  // Metric widths are converted with the library's own factor. Example: 0.3048 m times
  // 3.28083989501312 is 1 ft to within 0.0001, so it is refused.
  const double widthFt =
      AsWrittenToCase(r.EntryWidth) * (units == UnitSystem::kMetric ? kCaseFeetPerMetre : 1.0);
  // The library skips a grid size within 0.0001 ft of the entry width.
  return std::fabs(widthFt - 1.0) < 0.0001;
}

bool LaminatedRefusesRowsAAndB(const ProjectParms& r) {
  return r.LoadingCondition == static_cast<int>(LoadingConditionCode::kDevelopment) && r.NumberEntries == 2 &&
         r.LeaveRowA == 1 && r.LeaveRowB == 1;
}

std::optional<LeaveRowRefusal> LaminatedRowRefusal(const ProjectParms& r) {
  // The flags are checked first, in row order, so a flag that is neither 0 nor 1 is reported
  // before any side-gob rule.
  const std::int16_t flags[] = {r.LeaveRowA, r.LeaveRowB, r.LeaveRowC, r.LeaveRowD};
  for (int k = 0; k < 4; ++k) {
    if (flags[k] != 0 && flags[k] != 1)
      return LeaveRowRefusal{k, std::string("Row ") + static_cast<char>('A' + k) +
                                    " is neither ticked nor unticked: tick or untick it"};
  }
  const int lc = r.LoadingCondition;
  // Under one active retreat section there is no first side gob, so a ticked row C is refused; row
  // D also needs the second gob, which conditions 1 and 2 lack.
  if (r.LeaveRowC == 1 && lc == static_cast<int>(LoadingConditionCode::kActiveRetreat))
    return LeaveRowRefusal{2, "Cannot leave Row C pillars without a first side gob"};
  if (r.LeaveRowD == 1 && (lc == static_cast<int>(LoadingConditionCode::kActiveRetreat) ||
                           lc == static_cast<int>(LoadingConditionCode::kActiveOneSideGob)))
    return LeaveRowRefusal{3, "Cannot leave Row D pillars without a second side gob"};
  return std::nullopt;
}

}  // namespace kovra
