// Element and pillar safety factors, pillar strength, area and load.
#pragma once

#include "lib/solver/materiallaw.h"
#include "lib/solver/pillar.h"
#include "lib/solver/seamstate.h"

namespace nemba {

// Strain safety factor of one element at strain e: peak strain over strain for
// yielding coal (types 2 and 3; infinite at zero strain), 0 for every other
// material. Requires a material code (0..51).
double ElementStrainSafetyFactor(const MaterialLaw& material, double e);

// What a pillar stores on each of its elements.
struct PillarValues {
  double stressSafetyFactor = 0;
  double strainSafetyFactor = 0;
  double strength = 0;  // stress unit
  double area = 0;      // length unit squared
  double load = 0;      // stress x area
};

// Values of one pillar from the seam's final convergence and stress. A pillar
// that holds any element other than yielding coal (types 2 and 3) gets zeros.
// nMaterials: materials of the model (1..52).
PillarValues EvaluatePillar(const Pillar& pillar, const SeamState& seam, const MaterialTable& materials,
                            int nMaterials, double elementWidth, double seamThickness);

}  // namespace nemba
