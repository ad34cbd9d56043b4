// The unit converter's units as exact fractions, and conversions carried out exactly and rounded once.
#include "app/shell/unitconverter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/shell/numberformat.h"
#include "app/shell/wholenumber.h"

namespace kovra {

const std::array<ConverterQuantity, ConverterTab::kCount>& ConverterQuantities() {
  static const std::array<ConverterQuantity, ConverterTab::kCount> quantities{{
      {"Length", "Length units", {"in", "ft", "cm", "m"}},
      {"Load", "Load units", {"lbsF", "tonsF (short)", "kN", "MN", "kips"}},
      {"Load Grad", "Load gradient units", {"lbsF/in", "lbsF/ft", "kN/m", "MN/m"}},
      {"Stress", "Pressure/stress units", {"psi", "ksi", "psf", "Pa", "MPa"}},
      {"Stress Grad", "Pressure/stress gradient units", {"psi/in", "psi/ft", "Pa/m", "MPa/m"}},
  }};
  return quantities;
}

namespace {

// A unit's size in its quantity's SI unit, or a ratio of two sizes: num / den.
struct Fraction {
  WholeNumber num;
  WholeNumber den;
};

Fraction operator*(const Fraction& a, const Fraction& b) {
  return {a.num * b.num, a.den * b.den};
}

Fraction operator/(const Fraction& a, const Fraction& b) {
  return {a.num * b.den, a.den * b.num};
}

// Each unit's size in its quantity's SI unit (m, N, N/m, Pa, Pa/m), in the
// order of the tab's options, from the exact definitions.
std::array<std::vector<Fraction>, ConverterTab::kCount> MakeUnitSizes() {
  const Fraction inchM{254, 10000};
  const Fraction footM{3048, 10000};
  const Fraction poundKg{45359237, 100000000};             // avoirdupois pound
  const Fraction standardGravity{980665, 100000};          // m/s²
  const Fraction poundForceN = poundKg * standardGravity;  // 4.4482216152605 N
  const Fraction psiPa = poundForceN / (inchM * inchM);
  const Fraction one{1, 1};
  const Fraction thousand{1000, 1};
  const Fraction million{1000000, 1};
  return {{
      {inchM, footM, {1, 100}, one},
      {poundForceN, Fraction{2000, 1} * poundForceN, thousand, million, thousand * poundForceN},
      {poundForceN / inchM, poundForceN / footM, thousand, million},
      {psiPa, thousand * psiPa, poundForceN / (footM * footM), one, million},
      {psiPa / inchM, psiPa / footM, one, million},
  }};
}

const std::array<std::vector<Fraction>, ConverterTab::kCount>& UnitSizes() {
  static const std::array<std::vector<Fraction>, ConverterTab::kCount> sizes = MakeUnitSizes();
  return sizes;
}

// A finite converted value, exactly: ±num / den.
struct Exact {
  bool negative = false;
  WholeNumber num;
  WholeNumber den;
};

Exact ExactProduct(double v, const Fraction& ratio) {
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(v), &exponent);
  // Every double is a 53-bit whole number times a power of two.
  const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exponent -= 53;
  Exact x{std::signbit(v), WholeNumber(bits) * ratio.num, ratio.den};
  if (exponent >= 0)
    x.num.ShiftLeft(exponent);
  else
    x.den.ShiftLeft(-exponent);
  return x;
}

// A decimal exponent as typed, held within ±kExponentBound: a number whose
// exponent reaches that far reads as 0 or infinity anyway (a text would need
// about as many digits to bring it back into the double range).
constexpr long long kExponentBound = 1000000000;

long long ReadExponent(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  long long value = 0;
  for (const char c : text)
    if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), kExponentBound);
  return negative ? -value : value;
}

// The number the reading rule reads (NumberPart's text), exactly: its digits over
// a power of ten. Read into a double first, a value near a tie of the 15th digit
// would have its last shown digit decided by the double's own error.
Exact TypedExactly(std::string_view number) {
  Exact x;
  std::size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) x.negative = number[i++] == '-';
  std::string digits;
  long long exponent = 0;
  bool afterPoint = false;
  for (; i < number.size() && number[i] != 'e'; ++i) {
    if (number[i] == '.') {
      afterPoint = true;
      continue;
    }
    digits += number[i];
    if (afterPoint) --exponent;
  }
  if (i < number.size()) exponent += ReadExponent(number.substr(i + 1));
  // Zeros at the ends only cost arithmetic: drop them, the trailing ones into the exponent.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  for (; !digits.empty() && digits.back() == '0'; digits.pop_back()) ++exponent;
  const WholeNumber significand = FromDecimalDigits(digits);
  const WholeNumber power =
      TimesPowerOfTen(1, static_cast<int>(std::min(std::abs(exponent), kExponentBound)));
  x.num = exponent >= 0 ? significand * power : significand;
  x.den = exponent < 0 ? power : WholeNumber(1);
  return x;
}

Exact Times(const Exact& x, const Fraction& ratio) {
  return {x.negative, x.num * ratio.num, x.den * ratio.den};
}

// floor(|x| × base^scale) and how the rest compares with one half.
struct Scaled {
  std::uint64_t whole = 0;
  std::strong_ordering restToHalf = std::strong_ordering::less;
};

// Needs |x| × base^scale below 2^62, so that the quotient is found bit by bit.
Scaled Scale(const Exact& x, int base, int scale) {
  WholeNumber rest = scale >= 0 ? TimesPower(x.num, base, scale) : x.num;
  const WholeNumber den = scale < 0 ? TimesPower(x.den, base, -scale) : x.den;
  Scaled scaled;
  const int top = std::max(rest.BitLength() - den.BitLength(), 0);
  WholeNumber step = den;
  step.ShiftLeft(top);
  for (int bit = top; bit >= 0; --bit, step.ShiftRightOne()) {
    if (step <= rest) {
      rest -= step;
      scaled.whole |= std::uint64_t{1} << bit;
    }
  }
  rest.ShiftLeft(1);
  scaled.restToHalf = rest <=> den;
  return scaled;
}

std::uint64_t RoundedHalfEven(const Scaled& scaled) {
  const bool up = scaled.restToHalf > 0 || (scaled.restToHalf == 0 && (scaled.whole & 1) != 0);
  return scaled.whole + (up ? 1 : 0);
}

// |x| lies in [2^(n-1), 2^(n+1)) for this n.
int BinaryMagnitude(const Exact& x) {
  return x.num.BitLength() - x.den.BitLength();
}

double NearestDouble(const Exact& x) {
  if (x.num.IsZero()) return x.negative ? -0.0 : 0.0;
  constexpr int kMantissaBits = std::numeric_limits<double>::digits;
  constexpr int kLowestExponent = kMantissaBits - std::numeric_limits<double>::min_exponent;  // 1074
  // 53 bits of the value, or fewer where the doubles below DBL_MIN keep fewer.
  int scale = std::min(kMantissaBits - BinaryMagnitude(x), kLowestExponent);
  Scaled scaled = Scale(x, 2, scale);
  if (scaled.whole >> kMantissaBits != 0) scaled = Scale(x, 2, --scale);
  const double magnitude = std::ldexp(static_cast<double>(RoundedHalfEven(scaled)), -scale);
  return x.negative ? -magnitude : magnitude;
}

constexpr int kShownDigits = 15;
constexpr std::uint64_t kLowestShown = 100000000000000;  // 10^14: 15 digits

// The general format of ±digits × 10^(exponent - 14). Where a double holds all
// 15 digits, the one number formatter writes them back unchanged from the
// double nearest them. Below the normal doubles it would not; there the
// general format is always scientific and is written here.
std::string GeneralText(bool negative, std::uint64_t digits, int exponent) {
  const std::string sign = negative ? "-" : "";
  std::string text = std::to_string(digits);
  if (exponent < std::numeric_limits<double>::min_exponent10) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.size() > 1) text.insert(1, ".");
    return sign + text + "E-" + std::to_string(-exponent);
  }
  text += "e" + std::to_string(exponent - (kShownDigits - 1));
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || !std::isfinite(value)) return "Overflow";
  return FormatGeneral(negative ? -value : value);
}

std::string ShownText(const Exact& x) {
  if (x.num.IsZero()) return "0";
  // A first guess of the decimal scale that puts |x| among the 15-digit wholes;
  // the magnitude from the bit lengths is off by at most one decade.
  int scale = (kShownDigits - 1) - static_cast<int>(std::floor((BinaryMagnitude(x) - 1) * std::log10(2.0)));
  Scaled scaled = Scale(x, 10, scale);
  while (scaled.whole >= 10 * kLowestShown) scaled = Scale(x, 10, --scale);
  while (scaled.whole < kLowestShown) scaled = Scale(x, 10, ++scale);
  std::uint64_t digits = RoundedHalfEven(scaled);
  if (digits == 10 * kLowestShown) {
    digits = kLowestShown;
    --scale;
  }
  return GeneralText(x.negative, digits, (kShownDigits - 1) - scale);
}

const std::vector<Fraction>* TabSizes(int tab) {
  return tab >= 0 && tab < ConverterTab::kCount ? &UnitSizes()[static_cast<std::size_t>(tab)] : nullptr;
}

}  // namespace

std::vector<double> ConvertUnits(int tab, int unit, double v) {
  const std::vector<Fraction>* sizes = TabSizes(tab);
  if (!sizes) return {};
  if (unit < 0 || unit >= static_cast<int>(sizes->size())) unit = 0;
  std::vector<double> values;
  for (const Fraction& to : *sizes)
    values.push_back(
        std::isfinite(v) ? NearestDouble(ExactProduct(v, (*sizes)[static_cast<std::size_t>(unit)] / to)) : v);
  return values;
}

std::vector<std::string> ConvertUnitsText(int tab, int unit, std::string_view input) {
  const std::vector<Fraction>* sizes = TabSizes(tab);
  if (!sizes) return {};
  if (unit < 0 || unit >= static_cast<int>(sizes->size())) unit = 0;
  // The double read from the text decides, as everywhere else, which texts are
  // numbers too large for a double (shown as "Overflow") or too small (read as 0).
  const double v = ReadNumber(input);
  if (!std::isfinite(v)) return std::vector<std::string>(sizes->size(), "Overflow");
  const Exact typed = v == 0 ? Exact{} : TypedExactly(NumberPart(input));
  std::vector<std::string> texts;
  for (const Fraction& to : *sizes)
    texts.push_back(ShownText(Times(typed, (*sizes)[static_cast<std::size_t>(unit)] / to)));
  return texts;
}

}  // namespace kovra
