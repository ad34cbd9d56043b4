// The laminated library's edge extent, by its own overburden calibration and in its own steps.
#include "app/project/laminatededgeextent.h"

#include <cmath>

#include "app/project/laminatedlimits.h"
#include "app/project/unitfactors.h"
#include "common/overburdencalibration.h"

namespace kovra {

namespace {

// The library's unit factors for a Metric case.
constexpr double kMpaPerPsi = 0.006894759086775369;
constexpr double kPsiPerFtPerNPerM3 = 4.42075025e-05;

// What the calibration reads of the record, as the library reads it.
kvnm::OverburdenInputs CalibrationOf(const ProjectParms& r, int units) {
  kvnm::OverburdenInputs c;
  const bool metric = units == UnitSystem::kMetric;
  c.entryHeightFt = CaseFeet(r.EntryHeight, units);
  c.depthFt = CaseFeet(r.DepthCover, units);
  c.unitWeightPsiPerFt = metric ? AsWrittenToCase(r.UnitWeight) * 1000.0 * kPsiPerFtPerNPerM3
                                : AsWrittenToCase(r.UnitWeight) / 12.0 / 12.0;
  c.coalStrengthPsi = metric ? AsWrittenToCase(r.CoalStrength) / kMpaPerPsi : AsWrittenToCase(r.CoalStrength);
  c.abutmentExtentFt = 5.0 * std::sqrt(c.depthFt);
  // The active panel less the bleeder rows A and B.
  double panel = 0.0;
  for (int k = 1; k < kMaxNumberEntries; ++k)
    panel += k < r.NumberEntries ? CaseFeet(r.EntryCenters[k], units) : 0.0;
  double width = panel + CaseFeet(r.EntryWidth, units);
  if (r.LeaveRowA == 1) width -= CaseFeet(r.EntryCenters[1], units);
  if (r.LeaveRowB == 1) width -= CaseFeet(r.EntryCenters[r.NumberEntries - 1], units);
  c.gobWidthFt = width;
  return c;
}

}  // namespace

std::optional<double> LaminatedEdgeExtentFt(const ProjectParms& r, int units, long* nNewtonSteps) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return std::nullopt;
  const kvnm::OverburdenInputs in = CalibrationOf(r, units);
  if (!(in.gobWidthFt > 0)) return std::nullopt;
  const kvnm::OverburdenCalibration calibration = kvnm::CalibrateOverburden(in);
  if (nNewtonSteps) *nNewtonSteps = calibration.nNewtonSteps;
  return in.depthFt * calibration.distanceFactor;
}

std::optional<double> LeastLaminatedEdgeExtentFt(const ProjectParms& r, int units) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return std::nullopt;
  const kvnm::OverburdenInputs in = CalibrationOf(r, units);
  if (!(in.gobWidthFt > 0) || !(in.depthFt > 0)) return std::nullopt;
  // The calibration's distance factor is never below 2 where it is a number at all.
  return in.depthFt * 2.0;
}

}  // namespace kovra
