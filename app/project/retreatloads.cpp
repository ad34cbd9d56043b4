// The front abutment's retreat loads that turn negative, with their cause and what to change.
#include "app/project/retreatloads.h"

#include "app/project/frontabutment.h"
#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// "40 ft", "12.2 m".
std::string Length(double value, int units) {
  // 12.2 in a Metric project gives "12.2 m"; any other units value gives feet.
  return FormatGeneral(value) + (units == UnitSystem::kMetric ? " m" : " ft");
}

struct SlabCuts {
  double total = 0;
  int count = 0;
};

SlabCuts SlabCutsOf(const ProjectParms& r) {
  SlabCuts cuts;
  // The first gob's slab cut counts from loading condition 2 on, the second gob's only at 3. For
  // condition 2 with a first cut of 20, the result is a total of 20 and a count of 1.
  for (double cut : {r.LoadingCondition >= 2 ? r.SlabcutFirstGob : 0.0,
                     r.LoadingCondition == 3 ? r.SlabcutSecondGob : 0.0}) {
    // Zero, negative and NaN cuts are skipped and are not counted.
    if (!(cut > 0)) continue;
    cuts.total += cut;
    ++cuts.count;
  }
  return cuts;
}

// "slab cuts (40 ft)", or "slab cut (20 ft)" when one barrier gives one.
std::string SlabCutsText(const ProjectParms& r, int units) {
  const SlabCuts cuts = SlabCutsOf(r);
  // A count of 1 takes the singular wording; every other count takes the plural.
  return (cuts.count == 1 ? "slab cut (" : "slab cuts (") + Length(cuts.total, units) + ")";
}

std::string TooWideText(const ProjectParms& r, int units, const char* load) {
  const bool one = SlabCutsOf(r).count == 1;
  return "The " + SlabCutsText(r, units) + (one ? " is" : " are") +
         " too wide for the front abutment at this depth of cover and abutment angle: " + load +
         " would be negative. Take " + (one ? "a narrower slab cut" : "narrower slab cuts") +
         " or enter a larger abutment angle of the active gob.";
}

std::string TooShortText(const ProjectParms& r, int units, const char* load) {
  const bool one = SlabCutsOf(r).count == 1;
  return "The extent of the active gob (" + Length(r.ExtentActiveGob, units) + ") is too short for the " +
         SlabCutsText(r, units) + ": " + load +
         " would be negative. Enter a longer extent of the active gob or take " +
         (one ? "a narrower slab cut." : "narrower slab cuts.");
}

}  // namespace

std::optional<RetreatLoadFault> RetreatLoadFaultOf(const ProjectParms& r, int units) {
  // Loading condition 0 and any value outside 1..3 give no fault without computing any loads.
  if (r.LoadingCondition < 1 || r.LoadingCondition > 3) return std::nullopt;
  const FrontAbutmentLoads loads = CalcFrontAbutment(RetreatFrontAbutmentInputs(r, units));
  const int lc = ModelLoadingCondition(r);
  // Slab strip loads are checked first, and a negative one is always blamed on width, whether or
  // not the gob limits the abutment.
  for (int b = 3; b <= lc; ++b)
    if (loads.slabLoad[b] < 0)
      return RetreatLoadFault{RetreatLoadCause::kSlabCutsTooWide,
                              TooWideText(r, units, "the load on the slab strips")};
  const auto fault = [&](const char* load) {
    // When the active gob limits the front abutment, a negative AMZ or remnant load is blamed on
    // its extent, not on the slab cuts.
    if (loads.gobLimited)
      return RetreatLoadFault{RetreatLoadCause::kActiveGobTooShort, TooShortText(r, units, load)};
    return RetreatLoadFault{RetreatLoadCause::kSlabCutsTooWide, TooWideText(r, units, load)};
  };
  // The AMZ load is checked before the remnant barrier loads, so it is reported first when both
  // are negative.
  if (loads.amzLoad < 0) return fault("the load on the AMZ");
  for (int b = 3; b <= lc; ++b)
    if (loads.lfbar[b] < 0) return fault("the load left for the remnant barriers");
  return std::nullopt;
}

}  // namespace kovra
