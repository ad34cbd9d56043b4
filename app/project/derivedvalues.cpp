// Pressure-arch factor and automatic AMZ breadth shared by the model, the form and the import.
#include "app/project/derivedvalues.h"

#include <algorithm>
#include <cmath>

#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {
constexpr double kArchMinDepthFt = 25;
constexpr double kArchFullSupportDepthFt = 80;
constexpr float kArchFloor = 0.28f;
// Beyond this the breadth no longer fits its whole-number field.
constexpr double kLargestAMZDepth = 1e16;
// How far the front abutment must reach beyond the slab cuts it loads (see MinActiveAbutmentAngleDeg).
constexpr double kSlabCutReachFactor = 1.5;
}  // namespace

float PressureArchFactor(double depth, float panelWidth, int units, ArchRounding rounding) {
  // No logarithm for a panel without width (or a negative or overflowing one): the factor stays neutral.
  if (!(panelWidth > 0.0f) || !std::isfinite(panelWidth) || !std::isfinite(depth)) return 1.0f;
  double depthFt = depth;
  float widthFt = panelWidth;
  if (units == UnitSystem::kMetric) {
    depthFt = static_cast<float>(depth * kFeetPerMetre);
    widthFt = static_cast<float>(panelWidth * kFeetPerMetre);
  }
  float factor = 0.0f;
  if (depthFt > kArchMinDepthFt) factor = static_cast<float>(1.0 - 0.28 * std::log(depthFt / widthFt));
  if (static_cast<float>(depthFt - kArchFullSupportDepthFt) < widthFt) factor = 1.0f;
  if (factor < kArchFloor) factor = kArchFloor;
  if (rounding == ArchRounding::kUnrounded) return factor;
  return static_cast<float>(RoundHalfEven(factor, 2));
}

float SinglePanelWidth(const ProjectParms& parms, int nEntries) {
  float width = 0.0f;
  const int last = std::min(nEntries - 1, 9);
  for (int i = 1; i <= last; ++i) width = static_cast<float>(width + parms.EntryCenters[i]);
  return width;
}

std::int32_t AutomaticAMZBreadth(double depth, int units) {
  if (!(depth >= 0) || depth > kLargestAMZDepth) return 0;
  if (units == UnitSystem::kMetric) {
    const float depthFt = static_cast<float>(depth * kFeetPerMetre);
    return static_cast<std::int32_t>(ToWholeHalfEven(5.0 * std::sqrt(depthFt) / kFeetPerMetre));
  }
  return static_cast<std::int32_t>(ToWholeHalfEven(5.0 * std::sqrt(depth)));
}

void DeriveFromDepthCover(ProjectParms& parms, int units) {
  if (parms.AutoAMZ == 1) parms.BreadthAMZ = AutomaticAMZBreadth(parms.DepthCover, units);
  if (parms.AutoArch == 1) {
    const float panelWidth = SinglePanelWidth(parms, parms.NumberEntries);
    parms.ArchFactor = PressureArchFactor(static_cast<float>(parms.DepthCover), panelWidth, units,
                                          ArchRounding::kTwoDecimals);
  }
}

// The retreat pass loads the AMZ with the active gob's front abutment, which
// reaches d = H x tan(angle) beside the panel (half the gob's extent when that
// is shorter). A slab cut S widens the loaded width by S and hands its barrier
// a strip of half-width S/2 loaded with (S/2)^2 x (H/2 - S/(12 tan)) x gamma x R,
// which turns negative once S/2 exceeds 3d. The share left for the remnants,
// LFBAR = gamma x R x H x d/4 x (2d/3 - slab cuts + widths of rows A, B left)
// + half the strip loads, turns negative sooner: a negative LFBAR takes load
// off the AMZ, so the retreat factor climbs above the development one and, where
// the total load passes 0, changes sign. Slab cuts of at most 2/3 of the reach
// keep every one of these terms positive, hence the factor 1.5 (the gob-limited
// case needs the same margin on half the gob's extent).
double MinActiveAbutmentAngleDeg(double depth, double slabCuts) {
  constexpr double kDegreesPerRadian = 57.295779513082323;
  if (!(slabCuts > 0) || !(depth > 0)) return kMinAbutmentAngleDeg;
  return std::max(kMinAbutmentAngleDeg,
                  std::atan(kSlabCutReachFactor * slabCuts / depth) * kDegreesPerRadian);
}

double MinActiveGobExtent(double slabCuts) {
  return slabCuts > 0 ? 2 * kSlabCutReachFactor * slabCuts : 0;
}

double SlabCutsUsed(const ProjectParms& parms) {
  double cuts = 0;
  if (parms.LoadingCondition >= 2) cuts += parms.SlabcutFirstGob;
  if (parms.LoadingCondition == 3) cuts += parms.SlabcutSecondGob;
  return cuts;
}

double MinLaminatedWidth(int units) {
  // A development panel at 90 degrees is gridded in cells of exactly 1 ft
  // without a search; a narrower entry or pillar covers no cell centre and
  // vanishes from the model (its factors read 0).
  constexpr double kMinWidthFt = 1.0;
  return units == UnitSystem::kMetric ? kMinWidthFt / kFeetPerMetre : kMinWidthFt;
}

}  // namespace kovra
