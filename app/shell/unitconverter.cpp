// The unit converter's units as exact fractions, and conversions carried out exactly and rounded once.
#include "app/shell/unitconverter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "app/shell/numberformat.h"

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

// A whole number of any size: 32-bit limbs, least significant first, no zero
// limb on top. Only what exact conversion needs: products, shifts, comparison
// and subtraction.
class Whole {
public:
  // Implicit, so that a fraction is written as two whole numbers.
  Whole(std::uint64_t value = 0)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {
    Trim();
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    return limbs_.empty() ? 0 : 32 * static_cast<int>(limbs_.size() - 1) + std::bit_width(limbs_.back());
  }

  Whole& operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  friend Whole operator*(const Whole& a, const Whole& b) {
    Whole product;
    if (a.IsZero() || b.IsZero()) return product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t sum = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
        product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
      product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
  }

  Whole& ShiftLeft(int bits) {
    if (IsZero() || bits <= 0) return *this;
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    if (bitShift != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - bitShift);
        limb = (limb << bitShift) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(limbShift), 0);
    return *this;
  }

  Whole& ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i)
      limbs_[i] = (limbs_[i] >> 1) | (i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0);
    Trim();
    return *this;
  }

  // Needs *this >= other.
  Whole& operator-=(const Whole& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference =
          std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
    return *this;
  }

  friend std::strong_ordering operator<=>(const Whole& a, const Whole& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
  }

private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

Whole TimesPowerOfTen(Whole value, int exponent) {
  constexpr std::uint32_t kBillion = 1000000000;
  for (; exponent >= 9; exponent -= 9) value *= kBillion;
  for (; exponent > 0; --exponent) value *= 10;
  return value;
}

// `value` times base^exponent (base 2 or 10), for exponent >= 0.
Whole TimesPower(Whole value, int base, int exponent) {
  if (base != 2) return TimesPowerOfTen(std::move(value), exponent);
  value.ShiftLeft(exponent);
  return value;
}

// A unit's size in its quantity's SI unit, or a ratio of two sizes: num / den.
struct Fraction {
  Whole num;
  Whole den;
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
  Whole num;
  Whole den;
};

Exact ExactProduct(double v, const Fraction& ratio) {
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(v), &exponent);
  // Every double is a 53-bit whole number times a power of two.
  const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exponent -= 53;
  Exact x{std::signbit(v), Whole(bits) * ratio.num, ratio.den};
  if (exponent >= 0)
    x.num.ShiftLeft(exponent);
  else
    x.den.ShiftLeft(-exponent);
  return x;
}

// floor(|x| × base^scale) and how the rest compares with one half.
struct Scaled {
  std::uint64_t whole = 0;
  std::strong_ordering restToHalf = std::strong_ordering::less;
};

// Needs |x| × base^scale below 2^62, so that the quotient is found bit by bit.
Scaled Scale(const Exact& x, int base, int scale) {
  Whole rest = scale >= 0 ? TimesPower(x.num, base, scale) : x.num;
  const Whole den = scale < 0 ? TimesPower(x.den, base, -scale) : x.den;
  Scaled scaled;
  const int top = std::max(rest.BitLength() - den.BitLength(), 0);
  Whole step = den;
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
  const double v = ReadNumber(input);
  std::vector<std::string> texts;
  for (const Fraction& to : *sizes)
    texts.push_back(std::isfinite(v)
                        ? ShownText(ExactProduct(v, (*sizes)[static_cast<std::size_t>(unit)] / to))
                        : std::string("Overflow"));
  return texts;
}

}  // namespace kovra
