// Number patterns, the general number format and the number-reading rule.
#include "app/shell/numberformat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace kovra {

namespace {

// A finite value as decimal digits: value = d[0].d[1]d[2]... x 10^exponent.
// digits is empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Rounds the magnitude to exactly significantDigits digits with to_chars' scientific form (its
// precision counts digits after the point, hence the minus one), so the digit string may end in
// zeros: 0.125 at 15 digits gives "1.25000000000000e-01", digits "125000000000000", exponent -1.
// Zero and non-finite values keep empty digits and exponent 0, with only the sign set.
Decimal ToDecimal(double value, int significantDigits) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return d;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::scientific, significantDigits - 1);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  // from_chars reads no leading '+', so that sign of the exponent is stepped over; a '-' is read
  // with the number.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
  return d;
}

void DropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps the digits up to index `last` (may be -1: the first digit is just below
// the kept place), rounding the rest away with halves to even.
void RoundAtIndex(Decimal& d, int last) {
  const int count = static_cast<int>(d.digits.size());
  if (last >= count - 1) return;
  // Two or more places below the kept place the value is under a tenth of a unit there, so it
  // rounds to zero; the exponent is then below -1, so ToFixed writes an empty integer part and
  // all-zero decimals.
  if (last < -1) {
    d.digits.clear();
    return;
  }
  // A leading 0 becomes the kept digit so the half test below can round up into it: 0.6 with no
  // decimals gives digits "06", exponent 0, then "1".
  if (last == -1) {
    d.digits.insert(d.digits.begin(), '0');
    ++d.exponent;
    last = 0;
  }
  const char next = d.digits[static_cast<std::size_t>(last) + 1];
  const bool restNonZero =
      std::any_of(d.digits.begin() + last + 2, d.digits.end(), [](char c) { return c != '0'; });
  const bool lastOdd = (d.digits[static_cast<std::size_t>(last)] - '0') % 2 == 1;
  // Ties go to even: 0.125 to two decimals keeps "12" because the next digit is 5, nothing nonzero
  // follows and 2 is even; 1.015 gives "102" because 1 is odd.
  const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
  d.digits.resize(static_cast<std::size_t>(last) + 1);
  if (up) {
    // The carry turns trailing 9s into 0s; when every kept digit was 9 a new leading 1 raises the
    // exponent: 9.96 to one decimal gives "100" with exponent 1, trimmed to "1", that is 10.
    int i = last;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  DropTrailingZeros(d);
  // An all-zero result takes the same zero form ToDecimal gives: empty digits, exponent 0.
  if (d.digits.empty()) d.exponent = 0;
}

// Integer and fraction digits of a rounded decimal with `decimals` places.
struct FixedParts {
  bool negative = false;
  std::string integer;   // no leading zeros; empty for a zero integer part
  std::string fraction;  // exactly `decimals` digits
};

FixedParts ToFixed(Decimal d, int decimals) {
  // The digit at place 10^-decimals has index exponent + decimals, so rounding there leaves only
  // the wanted places. Places outside the digit string are filled with '0' on both sides: leading
  // zeros for negative exponents, trailing ones for values such as 1200 (digits "12", exponent 3).
  RoundAtIndex(d, d.exponent + decimals);
  FixedParts parts;
  // A value that rounded to zero gets no minus sign.
  parts.negative = d.negative && !d.digits.empty();
  const int count = static_cast<int>(d.digits.size());
  for (int place = d.exponent; place >= 0; --place) {
    const int index = d.exponent - place;
    parts.integer += index < count ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  for (int place = -1; place >= -decimals; --place) {
    const int index = d.exponent - place;
    parts.fraction += index >= 0 && index < count ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  return parts;
}

std::string ExponentText(int exponent, bool alwaysSign, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  // A negative exponent always shows its sign; alwaysSign only decides the '+'. ExponentText(4,
  // true, 2) gives "+04".
  if (exponent < 0) return "-" + digits;
  return alwaysSign ? "+" + digits : digits;
}

struct Pattern {
  int integerZeros = 0;
  int integerPlaces = 0;
  bool point = false;
  int fractionZeros = 0;
  int fractionPlaces = 0;
  bool scientific = false;
  bool exponentAlwaysSigned = false;
  int exponentDigits = 0;
};

// Parsing stops silently at any unexpected character, and an exponent part counts only when 'E' or
// 'e' is directly followed by a sign. "#.00E+00" gives one integer place with no zeros, two
// fraction places that are both zeros, an always-signed exponent and two exponent digits; only
// '0's count as exponent digits.
Pattern ParsePattern(std::string_view text) {
  Pattern p;
  std::size_t i = 0;
  for (; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i) {
    ++p.integerPlaces;
    if (text[i] == '0') ++p.integerZeros;
  }
  if (i < text.size() && text[i] == '.') {
    p.point = true;
    for (++i; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i) {
      ++p.fractionPlaces;
      if (text[i] == '0') ++p.fractionZeros;
    }
  }
  if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e') &&
      (text[i + 1] == '+' || text[i + 1] == '-')) {
    p.scientific = true;
    p.exponentAlwaysSigned = text[i + 1] == '+';
    for (i += 2; i < text.size() && (text[i] == '#' || text[i] == '0'); ++i)
      if (text[i] == '0') ++p.exponentDigits;
  }
  return p;
}

std::string FormatFixed(const Decimal& value, const Pattern& p) {
  FixedParts parts = ToFixed(value, p.fractionPlaces);
  std::string fraction = parts.fraction;
  while (static_cast<int>(fraction.size()) > p.fractionZeros && fraction.back() == '0') fraction.pop_back();
  std::string integer = parts.integer;
  // Integer zeros pad on the left: 7 in "000" gives "007".
  if (static_cast<int>(integer.size()) < p.integerZeros)
    integer.insert(0, static_cast<std::size_t>(p.integerZeros) - integer.size(), '0');
  std::string text = parts.negative ? "-" : "";
  text += integer;
  if (p.point) text += "." + fraction;
  if (text.empty() || text == "-") text = "0";  // a pattern of "#" alone still shows a zero
  return text;
}

std::string FormatScientific(Decimal value, const Pattern& p) {
  // The mantissa keeps at least one integer digit and is rounded to mantissaInteger +
  // fractionPlaces significant digits; the written exponent is lowered by the extra integer
  // digits. 12345.6 in "#.00E+00" keeps "123" and gives "1.23E+04"; in "00.0E+00" it gives
  // "12.3E+03".
  const int mantissaInteger = std::max(1, p.integerPlaces);
  RoundAtIndex(value, mantissaInteger - 1 + p.fractionPlaces);
  // Zero has no exponent of its own; this one makes the written exponent 0, as in "0.00E+00".
  if (value.digits.empty()) value.exponent = mantissaInteger - 1;
  std::string digits = value.digits;
  digits.resize(static_cast<std::size_t>(mantissaInteger + p.fractionPlaces), '0');
  std::string fraction = digits.substr(static_cast<std::size_t>(mantissaInteger));
  while (static_cast<int>(fraction.size()) > p.fractionZeros && fraction.back() == '0') fraction.pop_back();
  std::string text = value.negative && !value.digits.empty() ? "-" : "";
  text += digits.substr(0, static_cast<std::size_t>(mantissaInteger));
  if (p.point) text += "." + fraction;
  text += "E" + ExponentText(value.exponent - (mantissaInteger - 1), p.exponentAlwaysSigned,
                             std::max(1, p.exponentDigits));
  return text;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

std::string FormatWithDigits(double value, std::string_view patternText, int significantDigits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const Pattern pattern = ParsePattern(patternText);
  // FormatSingle arrives with 7 digits, so a widened float is rounded to the 7 digits a single
  // shows, not to its binary tail.
  const Decimal decimal = ToDecimal(value, significantDigits);
  return pattern.scientific ? FormatScientific(decimal, pattern) : FormatFixed(decimal, pattern);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  return FormatWithDigits(value, pattern, kDoubleDigits);
}

std::string FormatSingle(float value, std::string_view pattern) {
  return FormatWithDigits(value, pattern, kSingleDigits);
}

std::string FormatGeneralDigits(double value, int significantDigits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  significantDigits = std::clamp(significantDigits, 1, 17);
  Decimal d = ToDecimal(value, significantDigits);
  DropTrailingZeros(d);
  if (d.digits.empty()) return "0";
  const std::string sign = d.negative ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  const int placesAfterPoint = std::max(0, count - 1 - d.exponent);
  // Scientific when the magnitude reaches 10^significantDigits or the plain form needs more places
  // after the point than there are significant digits. For 1/12 at 15 digits the digits are
  // "833333333333333" with exponent -2: 16 places, so "8.33333333333333E-02". 1E15 has exponent 15
  // and gives "1E+15".
  if (d.exponent >= significantDigits || placesAfterPoint > significantDigits) {
    std::string text = sign + d.digits.substr(0, 1);
    if (count > 1) text += "." + d.digits.substr(1);
    return text + "E" + ExponentText(d.exponent, true, 2);
  }
  // placesAfterPoint already covers every digit, so ToFixed rounds nothing here and only lays the
  // digits out: 0.001 gives an empty integer part, written "0", and fraction "001".
  const FixedParts parts = ToFixed(d, placesAfterPoint);
  std::string text = sign + (parts.integer.empty() ? "0" : parts.integer);
  if (!parts.fraction.empty()) text += "." + parts.fraction;
  return text;
}

std::string FormatGeneral(double value) {
  return FormatGeneralDigits(value, kDoubleDigits);
}

std::string FormatGeneralSingle(float value) {
  return FormatGeneralDigits(value, kSingleDigits);
}

std::string NumberPart(std::string_view text) {
  std::string compact;
  // Only blanks, tabs and line feeds are removed, so a carriage return or any other character ends
  // the number.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') compact += c;

  std::size_t i = 0;
  std::string number;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  bool digits = false;
  for (; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i, digits = true)
    number += compact[i];
  if (i < compact.size() && compact[i] == '.') {
    number += compact[i++];
    for (; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i, digits = true)
      number += compact[i];
  }
  // A sign or point with no digit holds no number: "-", "." and "+.e5" all give "".
  if (!digits) return "";
  if (i < compact.size() && (compact[i] == 'E' || compact[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    bool exponentDigits = false;
    for (; j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]));
         ++j, exponentDigits = true)
      exponent += compact[j];
    // An "e" without digits is not part of the number: "12e" and "12e+" both give "12".
    if (exponentDigits) number += exponent;
  }
  return number;
}

double ReadNumber(std::string_view text) {
  const std::string number = NumberPart(text);
  if (number.empty()) return 0;
  const bool negative = number[0] == '-';
  // The sign is taken off and put back afterwards because from_chars does not accept a leading
  // '+'.
  const char* first = number.data() + (number[0] == '+' || negative ? 1 : 0);
  double value = 0;
  const auto result = std::from_chars(first, number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched: tell overflow from underflow by the exponent.
    const std::size_t e = number.find('e');
    const bool underflow = e != std::string::npos && number[e + 1] == '-';
    // So "1e-400" reads as 0 and "-1e400" as minus infinity.
    value = underflow ? 0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // Rounds the 15-digit decimal form, not the binary value: 2.675, stored just below 2.675, reads
  // as "267500000000000" and goes up to 2.68 because 7 is odd. The rounded digits are written as
  // text and parsed back into the double nearest that decimal.
  const FixedParts parts = ToFixed(ToDecimal(value, kDoubleDigits), std::clamp(decimals, 0, 15));
  std::string text = (parts.negative ? "-" : "") + (parts.integer.empty() ? "0" : parts.integer);
  if (!parts.fraction.empty()) text += "." + parts.fraction;
  double result = 0;
  const char* first = text.data() + (parts.negative ? 1 : 0);
  std::from_chars(first, text.data() + text.size(), result);
  // A result that rounded to zero has no sign, so it comes back as +0.
  return parts.negative ? -result : result;
}

double ToWholeHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  return std::nearbyint(value);  // the default rounding mode sends halves to even
}

}  // namespace kovra
