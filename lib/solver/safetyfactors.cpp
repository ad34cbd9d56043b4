// Element and pillar safety factors.
#include "lib/solver/safetyfactors.h"

#include <array>

#include "lib/solver/elementcode.h"

namespace nemba {
namespace {

// Three candidate strains per material and the strain 0 in front.
constexpr int kMaxCandidates = 3 * kMaterialTableSize + 1;

double YieldingCoalStress(const MaterialLaw& m, double e) {
  return m.type == kStrainSofteningCoal ? StrainSofteningCoalStress(m, e) : ElasticPlasticCoalStress(m, e);
}

bool IsEligible(const Pillar& pillar, const MaterialTable& materials) {
  for (const Element& e : pillar.Elements())
    if (!IsMaterialElementCode(e.code) || !IsYieldingCoal(materials[e.code].type)) return false;
  return true;
}

}  // namespace

double ElementStrainSafetyFactor(const MaterialLaw& material, double e) {
  return IsYieldingCoal(material.type) ? material.p2 / e : 0.0;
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

  std::array<double, kMaxCandidates> strain{};
  int nCandidates = 1;
  for (int m = 0; m < nMaterials; ++m) {
    if (count[m] == 0) continue;
    const MaterialLaw& law = materials[m];
    strain[nCandidates++] = law.p2;
    if (law.type == kStrainSofteningCoal) strain[nCandidates++] = law.p4;
    strain[nCandidates++] = 1.0;
  }
  nCandidates = SortUnique(nCandidates, strain.data());

  std::array<double, kMaxCandidates> strength{};
  for (int k = 1; k < nCandidates; ++k) {
    double sum = 0.0;
    for (int m = 0; m < nMaterials; ++m)
      if (count[m] > 0) sum += count[m] * YieldingCoalStress(materials[m], strain[k]);
    strength[k] = sum / n;
  }
  const int best = IndexOfMax(nCandidates, strength.data());

  PillarValues v;
  v.strength = strength[best];
  v.strainSafetyFactor = strain[best] / meanStrain;
  v.stressSafetyFactor = v.strainSafetyFactor >= 1.0 ? v.strength / meanStress : v.strainSafetyFactor;
  v.area = n * (elementWidth * elementWidth);
  v.load = v.area * meanStress;
  return v;
}

}  // namespace nemba
