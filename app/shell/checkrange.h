// The clamp of numeric settings: a value outside its range takes the lower bound.
#pragma once

namespace kovra {

// The 16-bit Integer range of the settings' whole numbers.
constexpr double kIntegerMin = -32768;
constexpr double kIntegerMax = 32767;

// When the value lies below `lower`, above `upper` or beyond the Integer range
// (or is not a number), it becomes `lower`. Returns the value as an Integer.
inline int CheckRange(double& value, double lower, double upper) {
  if (!(value >= lower && value <= upper && value >= kIntegerMin && value <= kIntegerMax)) value = lower;
  return static_cast<int>(value);
}

}  // namespace kovra
