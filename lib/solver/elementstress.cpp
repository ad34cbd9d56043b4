// Element code checks, the sweep's law table and the stresses of a whole seam.
#include "lib/solver/elementstress.h"

namespace nemba {

CodeFault FindCodeFault(const SeamState& seam, const MaterialTable& materials) {
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const int code = seam.Code(i, j);
      if (code == kOpenElementCode) continue;
      if (code == kInvalidElementCode) return {CodeFault::Kind::kInvalidCode, i, j, code};
      if (code > kOpenElementCode) return {CodeFault::Kind::kUnknownCode, i, j, code};
      if (!IsKnownMaterialType(materials[code].type)) return {CodeFault::Kind::kUndefinedType, i, j, code};
    }
  }
  return {};
}

LawTable MakeLawTable(const MaterialTable& materials) {
  LawTable laws{};
  for (int m = 0; m < kMaterialTableSize; ++m) {
    const MaterialLaw& law = materials[m];
    laws[m].law = law;
    if (law.type == kStrainSofteningCoal || law.type == kElasticPlasticCoal ||
        law.type == kBilinearHardeningGob)
      laws[m].elasticSlope = law.p1 / law.p2;
    if (law.type == kStrainHardeningGob) {
      laws[m].gobB = (law.p2 - law.p1) / law.p3;
      laws[m].gobScale = law.p1 / laws[m].gobB;
      // A final modulus equal to the initial one hardens nothing: the curve's
      // limit is the straight line of that modulus over the gob's height,
      // where the curve itself gives 0 / 0.
      if (laws[m].gobB == 0.0) laws[m].law = {kLinearElasticGob, law.p1, law.p2, law.p4, law.p4, law.p5};
    }
  }
  laws[kInvalidElementCode].law.type = -1;
  laws[kOpenElementCode].law.type = kOpenLaw;
  return laws;
}

void EvaluateElementStresses(SeamState& seam, const MaterialTable& materials, double seamThickness,
                             double rockModulus, OverclosureLog* overclosed) {
  const LawTable laws = MakeLawTable(materials);
  for (int i = 1; i <= seam.Nx(); ++i) {
    for (int j = 1; j <= seam.Ny(); ++j) {
      const double e = seam.U(i, j) / seamThickness;
      const KernelLaw& law = laws[seam.Code(i, j)];
      seam.Sigma(i, j) = LawStress(law, e, seam.Sigma(i, j), rockModulus);
      if (overclosed && law.law.type == kOpenLaw && OpenElementOverclosed(e)) overclosed->Add(i, j);
    }
  }
}

}  // namespace nemba
