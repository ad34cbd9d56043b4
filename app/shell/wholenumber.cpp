/*
 * Builds exact whole numbers from strings of decimal digits and scales them by powers of ten or
 * two, using the in-place limb arithmetic of WholeNumber.
 */
#include "app/shell/wholenumber.h"

#include <utility>

namespace kovra {

WholeNumber FromDecimalDigits(std::string_view digits) {
  WholeNumber value;
  // Nine digits at a time: each step is one product and one sum over the limbs.
  constexpr std::size_t kChunk = 9;
  // Each chunk is at most 999999999, which fits in 32 bits. The shorter last chunk scales by its
  // own length: "1234567890123" gives 123456789 × 10^4 + 123.
  for (std::size_t at = 0; at < digits.size(); at += kChunk) {
    const std::string_view chunk = digits.substr(at, kChunk);
    std::uint32_t chunkValue = 0;
    for (const char digit : chunk) chunkValue = chunkValue * 10 + static_cast<std::uint32_t>(digit - '0');
    value = TimesPowerOfTen(std::move(value), static_cast<int>(chunk.size()));
    value += chunkValue;
  }
  return value;
}

WholeNumber TimesPowerOfTen(WholeNumber value, int exponent) {
  constexpr std::uint32_t kBillion = 1000000000;
  for (; exponent >= 9; exponent -= 9) value *= kBillion;
  for (; exponent > 0; --exponent) value *= 10;
  return value;
}

WholeNumber TimesPower(WholeNumber value, int base, int exponent) {
  // Any base other than 2 is treated as 10.
  if (base != 2) return TimesPowerOfTen(std::move(value), exponent);
  value.ShiftLeft(exponent);
  return value;
}

}  // namespace kovra
