// Stress-strain laws of the seam materials.
#include "lib/solver/materiallaw.h"

#include <cmath>

namespace nemba {

double StrainHardeningGobStress(const MaterialLaw& m, double e) {
  const double b = (m.p2 - m.p1) / m.p3;
  // A final modulus equal to the initial one hardens nothing: the curve's limit
  // is the straight line of that modulus, where the formula gives 0 / 0.
  if (b == 0.0) return m.p1 * e / m.p4;
  return (m.p1 / b) * (std::exp(b * e / m.p4) - 1.0);
}

double MaterialStress(const MaterialLaw& m, double e) {
  switch (m.type) {
    case kLinearElasticCoal:
      return LinearElasticCoalStress(m, e);
    case kStrainSofteningCoal:
      return StrainSofteningCoalStress(m, e);
    case kElasticPlasticCoal:
      return ElasticPlasticCoalStress(m, e);
    case kBilinearHardeningGob:
      return BilinearHardeningGobStress(m, e);
    case kStrainHardeningGob:
      return StrainHardeningGobStress(m, e);
    case kLinearElasticGob:
      return LinearElasticGobStress(m, e);
    default:
      return 0.0;
  }
}

}  // namespace nemba
