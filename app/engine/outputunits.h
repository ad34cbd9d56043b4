// Output units of the traditional model's results and the rounding of printed stability factors.
#pragma once

#include "app/engine/traditionalmodel.h"

namespace kovra {

// Values of the RoundKOVRASF option.
namespace SFRounding {
constexpr int kRoundTwoDecimals = 0;
constexpr int kUnchanged = 1;
constexpr int kTruncateTwoDecimals = 2;
}  // namespace SFRounding

// Sets LoadUnitLabel and StressUnitLabel and, in an English project, converts
// the results in place: loads to tons when the model's LoadUnitsOption is 1,
// strengths to psi when `outputStrUnits` is 0. Metric results stay as computed.
// Converts in place, so it runs exactly once per calculation. Returns 0.
int ConvertOutputUnits(TraditionalModel& model, int outputStrUnits);

// A stability factor as printed: as a float, rounded to two decimals (halves to
// even) for option 0, truncated toward zero to two decimals for option 2,
// unchanged otherwise.
float RoundSF(double value, int roundKOVRASF);

}  // namespace kovra
