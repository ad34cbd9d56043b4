#include "app/shell/wholenumber.h"

#include <utility>

namespace kovra {

WholeNumber TimesPowerOfTen(WholeNumber value, int exponent) {
  constexpr std::uint32_t kBillion = 1000000000;
  for (; exponent >= 9; exponent -= 9) value *= kBillion;
  for (; exponent > 0; --exponent) value *= 10;
  return value;
}

WholeNumber TimesPower(WholeNumber value, int base, int exponent) {
  if (base != 2) return TimesPowerOfTen(std::move(value), exponent);
  value.ShiftLeft(exponent);
  return value;
}

}  // namespace kovra
