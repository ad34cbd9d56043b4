// Element and pillar safety factors.
#include "lib/solver/safetyfactors.h"

#include <array>

#include "lib/solver/elementcode.h"

namespace nemba {
namespace {

// A pillar qualifies only when each of its elements holds a material code whose law is yielding
// coal. The code check comes first, so materials is never indexed by a non-material code. A single
// element of any other kind makes EvaluatePillar return all zeros.
bool IsEligible(const Pillar& pillar, const MaterialTable& materials) {
  for (const Element& e : pillar.Elements())
    if (!IsMaterialElementCode(e.code) || !IsYieldingCoal(materials[e.code].type)) return false;
  return true;
}

}  // namespace

double ElementStrainSafetyFactor(const MaterialLaw& material, double e) {
  return IsYieldingCoal(material.type) ? material.p2 / e : 0.0;
}

PillarStrengthCurve MeanStressStrainCurve(const std::array<int, kMaterialTableSize>& count, int nElements,
                                          const MaterialTable& materials, int nMaterials) {
  PillarStrengthCurve curve;
  for (int m = 0; m < nMaterials; ++m) {
    const MaterialLaw& law = materials[m];
    if (count[m] == 0 || !IsYieldingCoal(law.type)) continue;
    // Each yielding material that the pillar holds adds its peak strain p2, then p4 for
    // strain-softening coal, then 1.0. SortUnique then removes strains that several materials
    // share.
    curve.strain[curve.nPoints++] = law.p2;
    if (law.type == kStrainSofteningCoal) curve.strain[curve.nPoints++] = law.p4;
    curve.strain[curve.nPoints++] = 1.0;
  }
  curve.nPoints = SortUnique(curve.nPoints, curve.strain.data());
  // k starts at 1, so point 0 keeps strain 0 and stress 0 from the zeroed arrays.
  for (int k = 1; k < curve.nPoints; ++k) {
    double sum = 0.0;
    for (int m = 0; m < nMaterials; ++m)
      if (count[m] > 0) sum += count[m] * MaterialStress(materials[m], curve.strain[k]);
    // Element-count-weighted mean: with 3 elements of a law at 10 and 1 of a law at 6, the result
    // is (30 + 6) / 4 = 9.
    curve.stress[k] = sum / nElements;
  }
  return curve;
}

PillarValues EvaluatePillar(const Pillar& pillar, const SeamState& seam, const MaterialTable& materials,
                            int nMaterials, double elementWidth, double seamThickness) {
  if (!IsEligible(pillar, materials)) return {};
  const int n = pillar.Count();
  std::array<int, kMaterialTableSize> count{};
  double stressSum = 0.0, strainSum = 0.0;
  for (const Element& e : pillar.Elements()) {
    ++count[e.code];
    stressSum += seam.Sigma(e.i, e.j);
    strainSum += seam.U(e.i, e.j) / seamThickness;
  }
  const double meanStress = stressSum / n;
  const double meanStrain = strainSum / n;

  const PillarStrengthCurve curve = MeanStressStrainCurve(count, n, materials, nMaterials);
  const int best = IndexOfMax(curve.nPoints, curve.stress.data());

  PillarValues v;
  v.strength = curve.stress[best];
  v.strainSafetyFactor = curve.strain[best] / meanStrain;
  // A strain factor below 1 means the pillar is strained past its peak, so the stress factor takes
  // that value instead of strength over mean stress.
  v.stressSafetyFactor = v.strainSafetyFactor >= 1.0 ? v.strength / meanStress : v.strainSafetyFactor;
  v.area = n * (elementWidth * elementWidth);
  v.load = v.area * meanStress;
  return v;
}

}  // namespace nemba
