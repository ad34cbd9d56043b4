// Material code letters: the one-character codes of grid cells and model elements.
//
// '1' is an open cell (no coal, no gob); 'A'..'Z' are materials 1..26 and 'a'..'z'
// materials 27..52. Material 1 ('A') is the coal, 2..2*nYZ+1 the yield-zone pairs and
// the last three the gobs (active, first side, second side).
#pragma once

#include <array>

#include "lib/solver/materialcount.h"

namespace nemba {

inline constexpr char kOpenCode = '1';
inline constexpr char kCoalCode = 'A';
// Material 2: the innermost yield-zone material, also the marked AMZ and zone coal.
inline constexpr char kMarkedCoalCode = 'B';

// The letter of material m (1..52); '0' for a number outside that range, a code
// the solver refuses rather than reads as a material.
constexpr char MaterialLetter(int m) {
  if (m >= 1 && m <= 26) return static_cast<char>('A' + (m - 1));
  if (m >= 27 && m <= kMaxMaterials) return static_cast<char>('a' + (m - 27));
  return '0';
}

// CodeLetters of a case with n materials: [1] coal, [2] active gob (material n - 2),
// [3] first side gob (n - 1), [4] second side gob (n); [0] stays NUL.
constexpr std::array<char, 5> GobCodeLetters(int materialCount) {
  return {'\0', kCoalCode, MaterialLetter(materialCount - 2), MaterialLetter(materialCount - 1),
          MaterialLetter(materialCount)};
}

}  // namespace nemba
