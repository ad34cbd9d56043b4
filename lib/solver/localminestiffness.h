// Local mine stiffness: how much the mean stress on a pillar's area drops per
// unit of extra convergence when the pillar is mined out (mine stiffness),
// against the steepest drop of the pillar's own mean stress-strain curve
// (pillar stiffness). The solution driver mines each pillar in turn and
// re-solves; these are the pillar measures and the report table.
#pragma once

#include <cstdio>

#include "lib/solver/materiallaw.h"
#include "lib/solver/pillar.h"
#include "lib/solver/seamstate.h"

namespace nemba {

class CModelDat;

// Mean stress and mean convergence (not divided by the thickness) of a pillar.
struct PillarMeans {
  double stress = 0.0;
  double displacement = 0.0;
};
PillarMeans PillarAverage(const Pillar& pillar, const SeamState& seam);

struct PillarCurve {
  bool allCoal = false;  // false when an element is not coal (types 1..3): nothing else is filled
  PillarMeans means;
  // Smallest slope between consecutive points of the pillar's mean
  // stress-strain curve, divided by the seam thickness: stress per length.
  // The points are strain 0 and the peak and residual strains of its yielding
  // coal (and 1.0); 0 when the curve has no second point (linear coal only).
  double stiffness = 0.0;
};
// nMaterials: materials of the model (1..52); seamThickness above 0.
PillarCurve PillarStressDisp(const Pillar& pillar, const SeamState& seam, const MaterialTable& materials,
                             int nMaterials, double seamThickness);

// "LOCAL MINE STIFFNESS CALCULATION FOR STEP" and one row per LMS pillar.
void PrintLmsTable(const CModelDat& model, int step, std::FILE* report);

}  // namespace nemba
