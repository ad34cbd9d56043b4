// The vertical stress of each seam element from its convergence: the checks
// of the element codes and the material laws as the sweep evaluates them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "lib/solver/elementcode.h"
#include "lib/solver/materiallaw.h"
#include "lib/solver/seamstate.h"

namespace nemba {

// An element code that the stress calculation cannot evaluate.
struct CodeFault {
  enum class Kind {
    kNone,
    kInvalidCode,    // code '0'
    kUnknownCode,    // a character that is no material letter
    kUndefinedType,  // a letter whose material type is not 1..6
  };
  Kind kind = Kind::kNone;
  int i = 0, j = 0;
  int code = 0;  // the integer code (52 for '0', the material index for a letter)
};

// The first faulty element in sweep order, or kind kNone.
CodeFault FindCodeFault(const SeamState& seam, const MaterialTable& materials);

// Open elements closed beyond the seam thickness during a calculation.
struct OverclosureLog {
  long count = 0;
  int firstI = 0, firstJ = 0;  // first one met in sweep order
  void Add(int i, int j) {
    if (count++ == 0) firstI = i, firstJ = j;
  }
};

// Recomputes the stress of every element from its convergence. Requires
// FindCodeFault to report no fault.
void EvaluateElementStresses(SeamState& seam, const MaterialTable& materials, double seamThickness,
                             double rockModulus, OverclosureLog* overclosed);

// Law slot type of an open element: none of the material types, so that an
// undefined material entry (type 0) can never pass for an opening.
constexpr int kOpenLaw = kLinearElasticGob + 1;
constexpr int kLawSlots = kOpenElementCode + 1;

// A material law with the quotients of its parameters worked out once per
// solve. Each is the very quotient the law evaluates (p1 / p2, and b and
// p1 / b of the strain-hardening gob), so the stress keeps every bit.
struct KernelLaw {
  MaterialLaw law;
  double elasticSlope = 0;  // p1 / p2 (types 2, 3, 4)
  double gobB = 0;          // (p2 - p1) / p3 (type 5)
  double gobScale = 0;      // p1 / b (type 5)
};

// Material table widened by the open element's slot, indexed by integer code.
using LawTable = std::array<KernelLaw, kLawSlots>;

LawTable MakeLawTable(const MaterialTable& materials);

// The laws of materiallaw.h with the quotients taken from the table, tested
// in the order of how many elements of a panel model usually hold them:
// solid coal, openings, yield zones, gob.
[[gnu::always_inline]] inline double LawStress(const KernelLaw& k, double e, double previous,
                                               double rockModulus) {
  const MaterialLaw& m = k.law;
  switch (m.type) {
    case kLinearElasticCoal:
      return m.p1 * e;
    case kOpenLaw:
      return OpenElementStress(e, previous, rockModulus);
    default:
      break;
  }
  if (m.type == kElasticPlasticCoal) return e < m.p2 ? k.elasticSlope * e : m.p1 + (e - m.p2) * m.p3;
  if (m.type == kStrainSofteningCoal) {
    if (e < m.p2) return k.elasticSlope * e;
    if (e < m.p4) return m.p1 + (e - m.p2) / (m.p4 - m.p2) * (m.p3 - m.p1);
    return m.p3;
  }
  if (m.type == kStrainHardeningGob) return k.gobScale * (std::exp(k.gobB * e / m.p4) - 1.0);
  if (m.type == kBilinearHardeningGob) {
    const double eGob = e / m.p4;
    return eGob < m.p2 ? k.elasticSlope * eGob : m.p1 + (eGob - m.p2) * m.p3;
  }
  return LinearElasticGobStress(m, e);
}

// The stress of LawStress and, in `slope`, how steeply the element's next
// stress rises with its strain: the law's tangent, the open element's share
// of the rock modulus once it is overclosed, and 0 where the law softens.
[[gnu::always_inline]] inline double LawStressAndSlope(const KernelLaw& k, double e, double previous,
                                                       double rockModulus, double& slope) {
  const MaterialLaw& m = k.law;
  switch (m.type) {
    case kLinearElasticCoal:
      slope = m.p1;
      return m.p1 * e;
    case kOpenLaw:
      slope = OpenElementOverclosed(e) ? 0.1 * rockModulus : 0.0;
      return OpenElementStress(e, previous, rockModulus);
    case kStrainHardeningGob: {
      const double grown = std::exp(k.gobB * e / m.p4);
      slope = m.p1 / m.p4 * grown;
      return k.gobScale * (grown - 1.0);
    }
    default:
      break;
  }
  if (m.type == kElasticPlasticCoal) {
    slope = e < m.p2 ? k.elasticSlope : std::max(m.p3, 0.0);
  } else if (m.type == kStrainSofteningCoal) {
    slope = e < m.p2 ? k.elasticSlope : 0.0;
  } else if (m.type == kBilinearHardeningGob) {
    slope = (e / m.p4 < m.p2 ? k.elasticSlope : std::max(m.p3, 0.0)) / m.p4;
  } else {
    slope = m.p1 / m.p3;
  }
  return LawStress(k, e, previous, rockModulus);
}

}  // namespace nemba
