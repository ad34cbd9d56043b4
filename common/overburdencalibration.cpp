// The overburden calibration, in the library's own steps and order: the program's
// pre-run checks and the library must reach the same extent to the last bit.
#include "common/overburdencalibration.h"

#include <cmath>

namespace kvnm {
namespace {

constexpr double kAbutmentAngleRad = 0.3665191429188092;  // 21 degrees
constexpr double kRockModulusPsi = 3000000.0;
constexpr double kCoalModulusPsi = 300000.0;
constexpr double kPlateFactor = 11.25;  // 12 (1 - 0.25^2)
constexpr double kStartThicknessFt = 300.0;
// Both loops below use 1e-7 as the convergence test and kMaxSteps as their step limit.
constexpr double kLogTolerance = 1.0000000000287557e-06;
constexpr int kMaxSteps = 1000;

// Newton's method for the yield zone width (inches); 0 when it does not converge. nSteps grows by
// the steps taken.
double YieldZoneInches(double p, double k, double s1, double h, double x, long& nSteps) {
  for (int i = 0; i < kMaxSteps; ++i) {
    ++nSteps;
    // f is the load term less the yield term; fp is its derivative in x, and each step moves x by
    // f / fp.
    const double f = (p / 2) * (1 - std::exp(-k * x)) - s1 * (0.64 * x + 1.08 * x * x / h);
    const double fp = (p / 2) * k * std::exp(-k * x) - s1 * (0.64 + 2.16 * x / h);
    const double next = x - f / fp;
    const bool converged = std::fabs(next - x) < 1e-7;
    x = next;
    if (converged) return x;
  }
  // If no step converges within kMaxSteps, the width is 0, not the last estimate.
  return 0.0;
}

}  // namespace

double LayerThicknessStep(const OverburdenInputs& in, double loadFraction, double t, double& yieldZoneWidthFt,
                          long& nNewtonSteps) {
  // Lengths are changed to inches and the unit weight to psi per inch, so the result is divided by
  // 12 to give feet.
  const double h = in.entryHeightFt * 12;
  const double a = in.abutmentExtentFt * 12;
  const double w = in.gobWidthFt * 12;
  const double depth = in.depthFt * 12;
  const double thickness = t * 12;
  const double gamma = in.unitWeightPsiPerFt / 12;
  const double s = std::sqrt(kPlateFactor);
  const double k = std::sqrt(2 * kCoalModulusPsi / (kRockModulusPsi * h * thickness / s));
  const double p = gamma * depth * loadFraction * w;
  // Newton's method starts from the current thickness in inches.
  const double x = YieldZoneInches(p, k, in.coalStrengthPsi, h, thickness, nNewtonSteps);
  const double ratio = (a - x) / std::log(0.1);
  yieldZoneWidthFt = x / 12;
  return (s * 2 * kCoalModulusPsi / (kRockModulusPsi * h)) * ratio * ratio / 12;
}

OverburdenCalibration CalibrateOverburden(const OverburdenInputs& in) {
  OverburdenCalibration c;
  const double w = in.gobWidthFt;
  const double tan21 = std::tan(kAbutmentAngleRad);
  // The case is chosen by depth over gob width: depth 600 and width 600 give 1 - tan21 ≈ 0.616;
  // depth 1000 and width 500 give 1 - 500/(4·1000·0.3839) ≈ 0.674.
  c.loadFraction = in.depthFt / w <= 1.3 ? 1 - tan21 * in.depthFt / w : 1 - w / (4 * in.depthFt * tan21);
  double yield = 0.0;
  double t = LayerThicknessStep(in, c.loadFraction, kStartThicknessFt, yield, c.nNewtonSteps);
  // If the thickness has not settled after kMaxSteps more steps, the last step's thickness and
  // yield width are kept.
  for (int i = 0; i < kMaxSteps; ++i) {
    const double next = LayerThicknessStep(in, c.loadFraction, t, yield, c.nNewtonSteps);
    const bool converged = std::fabs(next - t) < 1e-7;
    t = next;
    if (converged) break;
  }
  c.layerThicknessFt = t;
  c.yieldZoneWidthFt = yield;
  // sqrt(t²) is |t|, so the factor is |t| / sqrt(11.25).
  c.layerFactor = std::sqrt(t * t / kPlateFactor);
  double d = std::sqrt(std::log(kLogTolerance) * c.layerFactor * (-4) / std::fabs(in.depthFt));
  // A NaN fails this comparison and stays NaN, which is why the header allows "not a number".
  if (d < 2) d = 2;
  c.distanceFactor = d;
  return c;
}

}  // namespace kvnm
