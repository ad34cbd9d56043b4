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

}  // namespace kovra
