// Stress-strain laws of the seam materials: the vertical stress of one element
// from its strain (closure over seam thickness).
#pragma once

#include <array>

#include "lib/solver/materialcount.h"

namespace nemba {

// Material types of the model input's material table.
enum MaterialType : int {
  kLinearElasticCoal = 1,
  kStrainSofteningCoal = 2,
  kElasticPlasticCoal = 3,
  kBilinearHardeningGob = 4,
  kStrainHardeningGob = 5,
  kLinearElasticGob = 6,
};

// One entry of the material table. The meaning of p1..p5 depends on the type:
//  1 linear elastic coal     p1 elastic modulus
//  2 strain-softening coal   p1 peak stress, p2 peak strain, p3 residual stress, p4 residual strain
//  3 elastic-plastic coal    p1 peak stress, p2 peak strain, p3 plastic modulus
//  4 bi-linear hardening gob p1 initial stress, p2 initial strain, p3 hardening modulus, p4 gob height factor
//  5 strain-hardening gob    p1 initial modulus, p2 final modulus, p3 peak stress, p4 gob height factor
//  6 linear elastic gob      p1 elastic modulus, p3 gob height factor
// A type outside 1..6 marks an entry the model did not define.
struct MaterialLaw {
  int type = 0;
  double p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;
};

constexpr int kMaterialTableSize = kMaxMaterials;
using MaterialTable = std::array<MaterialLaw, kMaterialTableSize>;

inline bool IsKnownMaterialType(int type) {
  return type >= kLinearElasticCoal && type <= kLinearElasticGob;
}
inline bool IsYieldingCoal(int type) {
  return type == kStrainSofteningCoal || type == kElasticPlasticCoal;
}

// Each law evaluates the formula exactly in the order written here; the fast
// seam kernel depends on that to give the same bits as the plain sweep.
inline double LinearElasticCoalStress(const MaterialLaw& m, double e) {
  return m.p1 * e;
}

inline double StrainSofteningCoalStress(const MaterialLaw& m, double e) {
  if (e < m.p2) return (m.p1 / m.p2) * e;
  if (e < m.p4) return m.p1 + (e - m.p2) / (m.p4 - m.p2) * (m.p3 - m.p1);
  return m.p3;
}

inline double ElasticPlasticCoalStress(const MaterialLaw& m, double e) {
  if (e < m.p2) return (m.p1 / m.p2) * e;
  return m.p1 + (e - m.p2) * m.p3;
}

inline double BilinearHardeningGobStress(const MaterialLaw& m, double e) {
  const double eGob = e / m.p4;
  if (eGob < m.p2) return (m.p1 / m.p2) * eGob;
  return m.p1 + (eGob - m.p2) * m.p3;
}

double StrainHardeningGobStress(const MaterialLaw& m, double e);

inline double LinearElasticGobStress(const MaterialLaw& m, double e) {
  return m.p1 * e / m.p3;
}

// Stress of a material of a known type (1..6) at strain e.
double MaterialStress(const MaterialLaw& m, double e);

// Open (mined) element: no stress until roof and floor meet (e > 1); beyond
// that the stress relaxes toward 0.1 (e - 1) E from its previous value.
inline bool OpenElementOverclosed(double e) {
  return e > 1.0;
}
inline double OpenElementStress(double e, double previous, double rockModulus) {
  if (e <= 1.0) return 0.0;
  return 0.9 * previous + 0.1 * (e - 1.0) * rockModulus;
}

}  // namespace nemba
