// Element and pillar safety factors, pillar strength, area and load.
#pragma once

#include <array>

#include "lib/solver/materiallaw.h"
#include "lib/solver/pillar.h"
#include "lib/solver/seamstate.h"

namespace nemba {

// Strain safety factor of one element at strain e: peak strain over strain for
// yielding coal (types 2 and 3; infinite at zero strain), 0 for every other
// material. Requires a material code (0..51).
double ElementStrainSafetyFactor(const MaterialLaw& material, double e);

// Three candidate strains per material and the strain 0 in front.
inline constexpr int kMaxPillarCurvePoints = 3 * kMaterialTableSize + 1;

// The mean stress-strain curve of a pillar's materials at its candidate
// strains: 0, then the peak strain, residual strain (strain-softening coal)
// and 1.0 of every yielding coal material it holds, sorted and unique; the
// stress at each is the element-count-weighted mean of the materials' laws
// (0 at strain 0). count: elements per material; nElements their sum.
struct PillarStrengthCurve {
  int nPoints = 1;
  std::array<double, kMaxPillarCurvePoints> strain{}, stress{};
};
PillarStrengthCurve MeanStressStrainCurve(const std::array<int, kMaterialTableSize>& count, int nElements,
                                          const MaterialTable& materials, int nMaterials);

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
