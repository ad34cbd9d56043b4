// Turns the 52 text fields of one case line into CaseInputs: units, checks, defaults, derived sizes.
#pragma once

#include <string>
#include <vector>

#include "lib/builder/caseinputs.h"

namespace nemba {

// Metres to feet; MPa to psi (divide); kN/m3 to psi per foot of depth (multiply after x1000).
inline constexpr double kFeetPerMetre = 3.28083989501312;
inline constexpr double kMpaPerPsi = 0.006894759086775369;
inline constexpr double kPsiPerFtPerNPerM3 = 4.42075025e-05;

struct CaseParseResult {
  int code = 0;         // 0 accepted, else the code of the first failed check
  std::string message;  // that check's message line (empty when accepted)
};

// Parses `fields` into `inputs`. A metric case (column 38 = 1) is converted to feet and psi,
// the English unit weight from pcf to psi per foot. On failure the fields read before the
// failed check stay in `inputs`. Besides the design's checks, it refuses a line without
// exactly 52 fields ("...KOVRA_RI0 - Number of Fields, %d of 52\n", code 100), a numeric
// column that holds no number or a non-finite one ("...KOVRA_RI0b - Not a Number, Column %d\n",
// code = the column), bleeder-row flags other than 0 or 1 (RI45c, code 45), a user-grid flag
// other than 0 or 1 (RI51c, code 51), a user grid size that is not positive (RI52c, code 51)
// and, last, a length or strength beyond 1e100 (after conversion; derived sizes too), which no
// later stage can draw ("...KOVRA_RI0c - Number Too Large, Column %d\n", code = the column).
CaseParseResult ParseCaseRecord(const std::vector<std::string>& fields, CaseInputs& inputs);

// value rounded to `decimals` decimals, halves away from zero.
double RoundHalfAway(double value, int decimals);

}  // namespace nemba
