// Local mine stiffness: pillar averages, pillar stiffness and the report table.
#include "lib/solver/localminestiffness.h"

#include <algorithm>
#include <array>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/elementcode.h"
#include "lib/solver/safetyfactors.h"

namespace nemba {
namespace {

// Coal here means types 1, 2 and 3 only; any gob type, or an entry the model never defined, fails
// the test.
bool IsCoal(int type) {
  return type == kLinearElasticCoal || IsYieldingCoal(type);
}

}  // namespace

// Requires a pillar with at least one element, since both sums are divided by its count;
// convergences are averaged as they are, not divided by the seam thickness.
PillarMeans PillarAverage(const Pillar& pillar, const SeamState& seam) {
  double stressSum = 0.0, displacementSum = 0.0;
  for (const Element& e : pillar.Elements()) {
    stressSum += seam.Sigma(e.i, e.j);
    displacementSum += seam.U(e.i, e.j);
  }
  const int n = pillar.Count();
  return {stressSum / n, displacementSum / n};
}

PillarCurve PillarStressDisp(const Pillar& pillar, const SeamState& seam, const MaterialTable& materials,
                             int nMaterials, double seamThickness) {
  PillarCurve curve;
  // Element counts per material, indexed by integer code, from which the pillar's mean
  // stress-strain curve is built.
  std::array<int, kMaterialTableSize> count{};
  for (const Element& e : pillar.Elements()) {
    // Stops at the first open, invalid or non-coal element and returns a curve with allCoal false
    // and nothing else filled.
    if (!IsMaterialElementCode(e.code) || !IsCoal(materials[e.code].type)) return curve;
    ++count[e.code];
  }
  curve.allCoal = true;
  curve.means = PillarAverage(pillar, seam);

  const PillarStrengthCurve points = MeanStressStrainCurve(count, pillar.Count(), materials, nMaterials);
  if (points.nPoints < 2) return curve;
  // Starts from the first segment's slope and keeps the least over every later segment, so a
  // softening segment's negative slope wins. Example: points (0, 0), (0.004, 1000), (0.02, 500)
  // give slopes 250000 and -31250; with seam thickness 5 the stiffness is -6250.
  double smallest = (points.stress[1] - points.stress[0]) / (points.strain[1] - points.strain[0]);
  for (int k = 1; k + 1 < points.nPoints; ++k)
    smallest = std::min(
        smallest, (points.stress[k + 1] - points.stress[k]) / (points.strain[k + 1] - points.strain[k]));
  curve.stiffness = smallest / seamThickness;
  return curve;
}

void PrintLmsTable(const CModelDat& m, int step, std::FILE* report) {
  std::fprintf(report, "  LOCAL MINE STIFFNESS CALCULATION FOR STEP %3i\n", step);
  std::fputs(
      "  PILLAR    X      Y        INITIAL         FINAL     INITIAL       FINAL         MINE         "
      "PILLAR\n",
      report);
  std::fputs(
      "    NO.   INDEX  INDEX      STRESS          STRESS     DISP.        DISP.       STIFFNESS     "
      "STIFFNESS\n",
      report);
  // LMS pillars sit at lmsPillars[1..nLmsPillars]; stresses and stiffnesses print with no
  // decimals, displacements with three.
  for (int k = 1; k <= m.nLmsPillars; ++k) {
    const LmsPillar& p = m.lmsPillars[k];
    std::fprintf(report, "  %3i   %6i %6i %12.0f %12.0f %12.3f %12.3f  %12.0f %12.0f \n", k, p.i, p.j,
                 p.initialStress, p.finalStress, p.initialDisplacement, p.finalDisplacement, p.mineStiffness,
                 p.pillarStiffness);
  }
  std::fputs("\n", report);
}

}  // namespace nemba
