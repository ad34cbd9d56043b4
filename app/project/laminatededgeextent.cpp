// The laminated library's edge extent, by its own overburden calibration and in its own steps.
#include "app/project/laminatededgeextent.h"

#include <cmath>

#include "app/project/laminatedlimits.h"
#include "app/project/unitfactors.h"

namespace kovra {

namespace {

// The library's constants.
constexpr double kAbutmentAngleRad = 0.3665191429188092;  // 21 degrees
constexpr double kRockModulusPsi = 3000000.0;
constexpr double kCoalModulusPsi = 300000.0;
constexpr double kPlateFactor = 11.25;
constexpr double kStartThicknessFt = 300.0;
constexpr double kLogTolerance = 1.0000000000287557e-06;
constexpr int kMaxSteps = 1000;
constexpr double kMpaPerPsi = 0.006894759086775369;
constexpr double kPsiPerFtPerNPerM3 = 4.42075025e-05;

// What the calibration reads, in the library's units (ft, psi, psi per ft).
struct Calibration {
  double height = 0;
  double depth = 0;
  double unitWeight = 0;
  double coalStrength = 0;
  double abutmentExtent = 0;
  double gobWidth = 0;
};

Calibration CalibrationOf(const ProjectParms& r, int units) {
  Calibration c;
  const bool metric = units == UnitSystem::kMetric;
  c.height = CaseFeet(r.EntryHeight, units);
  c.depth = CaseFeet(r.DepthCover, units);
  c.unitWeight = metric ? AsWrittenToCase(r.UnitWeight) * 1000.0 * kPsiPerFtPerNPerM3
                        : AsWrittenToCase(r.UnitWeight) / 12.0 / 12.0;
  c.coalStrength = metric ? AsWrittenToCase(r.CoalStrength) / kMpaPerPsi : AsWrittenToCase(r.CoalStrength);
  c.abutmentExtent = 5.0 * std::sqrt(c.depth);
  // The active panel less the bleeder rows A and B.
  double panel = 0.0;
  for (int k = 1; k < kMaxNumberEntries; ++k)
    panel += k < r.NumberEntries ? CaseFeet(r.EntryCenters[k], units) : 0.0;
  double width = panel + CaseFeet(r.EntryWidth, units);
  if (r.LeaveRowA == 1) width -= CaseFeet(r.EntryCenters[1], units);
  if (r.LeaveRowB == 1) width -= CaseFeet(r.EntryCenters[r.NumberEntries - 1], units);
  c.gobWidth = width;
  return c;
}

// Newton's method for the yield zone width (inches); 0 when it does not converge.
double YieldZoneInches(double p, double k, double s1, double h, double x) {
  for (int i = 0; i < kMaxSteps; ++i) {
    const double f = (p / 2) * (1 - std::exp(-k * x)) - s1 * (0.64 * x + 1.08 * x * x / h);
    const double fp = (p / 2) * k * std::exp(-k * x) - s1 * (0.64 + 2.16 * x / h);
    const double next = x - f / fp;
    const bool converged = std::fabs(next - x) < 1e-7;
    x = next;
    if (converged) return x;
  }
  return 0.0;
}

double LayerThickness(const Calibration& c, double loadFraction, double t) {
  const double h = c.height * 12;
  const double a = c.abutmentExtent * 12;
  const double w = c.gobWidth * 12;
  const double depth = c.depth * 12;
  const double thickness = t * 12;
  const double gamma = c.unitWeight / 12;
  const double s = std::sqrt(kPlateFactor);
  const double k = std::sqrt(2 * kCoalModulusPsi / (kRockModulusPsi * h * thickness / s));
  const double p = gamma * depth * loadFraction * w;
  const double x = YieldZoneInches(p, k, c.coalStrength, h, thickness);
  const double ratio = (a - x) / std::log(0.1);
  return (s * 2 * kCoalModulusPsi / (kRockModulusPsi * h)) * ratio * ratio / 12;
}

}  // namespace

std::optional<double> LaminatedEdgeExtentFt(const ProjectParms& r, int units) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return std::nullopt;
  const Calibration c = CalibrationOf(r, units);
  if (!(c.gobWidth > 0)) return std::nullopt;
  const double tan21 = std::tan(kAbutmentAngleRad);
  const double w = c.gobWidth;
  const double loadFraction = c.depth / w <= 1.3 ? 1 - tan21 * c.depth / w : 1 - w / (4 * c.depth * tan21);
  double t = LayerThickness(c, loadFraction, kStartThicknessFt);
  for (int i = 0; i < kMaxSteps; ++i) {
    const double next = LayerThickness(c, loadFraction, t);
    const bool converged = std::fabs(next - t) < 1e-7;
    t = next;
    if (converged) break;
  }
  const double layerFactor = std::sqrt(t * t / kPlateFactor);
  double d = std::sqrt(std::log(kLogTolerance) * layerFactor * (-4) / std::fabs(c.depth));
  if (d < 2) d = 2;
  return c.depth * d;
}

}  // namespace kovra
