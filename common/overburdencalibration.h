// The laminated model's overburden calibration: the lamination thickness that
// makes a plate over the panel's gob carry the abutment load, and the distance
// factor (how many depths of cover the model reaches beyond the panel) that
// follows from it. The library sizes its model with it; the program repeats it
// to refuse, before a run, a layout the model's extent cannot hold.
#pragma once

namespace kvnm {

// What the calibration reads, in the library's units.
struct OverburdenInputs {
  double entryHeightFt = 0;
  double depthFt = 0;
  double unitWeightPsiPerFt = 0;
  double coalStrengthPsi = 0;
  double abutmentExtentFt = 0;  // 5 sqrt(depth)
  double gobWidthFt = 0;        // the active panel less bleeder rows A and B; positive
};

struct OverburdenCalibration {
  double loadFraction = 0;
  double layerThicknessFt = 0;
  double yieldZoneWidthFt = 0;
  double layerFactor = 0;
  double distanceFactor = 0;  // at least 2, or not a number
  // The Newton steps of the yield zone the calibration took in all: its work, from a few hundred
  // to about a million (every lamination step to its limit).
  long nNewtonSteps = 0;
};

// One step of the lamination-thickness iteration: the new thickness (ft) from
// thickness t (ft); yieldZoneWidthFt receives the yield zone width, and nNewtonSteps grows by
// the Newton steps the yield zone took.
double LayerThicknessStep(const OverburdenInputs& in, double loadFraction, double t, double& yieldZoneWidthFt,
                          long& nNewtonSteps);

// The whole calibration, iterated from 300 ft until the thickness settles.
OverburdenCalibration CalibrateOverburden(const OverburdenInputs& in);

}  // namespace kvnm
