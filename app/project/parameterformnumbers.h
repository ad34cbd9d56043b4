// Reading and writing the numbers of the parameter form's text fields.
//
// Stand-in until the shell's shared number helpers exist; kept small and private
// to the form so that it can be swapped for them in one place.
#pragma once

#include <string>
#include <string_view>

namespace kovra::formnumbers {

// The number at the start of the text: leading blanks skipped, an optional sign,
// digits with at most one ".", an optional exponent. No number reads as 0.
// "12ft" reads 12, "abc" and "" read 0, "1e999" reads +inf.
double ReadLeadingNumber(std::string_view text);

// General number format: 15 significant digits, no trailing zeros, "0" before the
// point, scientific with "E" and a signed two-digit exponent for huge or tiny values.
std::string FormatGeneral(double value);

// The same with the 7 significant digits of a single-precision value (0.6f -> "0.6").
std::string FormatGeneralSingle(float value);

// Pattern "#.##": at most two decimals (halves to even), the point always written,
// no digit before it below 1: 900 -> "900.", 6.2053 -> "6.21", 0.5 -> ".5".
std::string FormatHashTwoDecimals(double value);

// Pattern "##0.0": one decimal (halves to even): 39.9375 -> "39.9".
std::string FormatOneDecimal(double value);

// Text with leading and trailing blanks removed.
std::string Trimmed(std::string_view text);

}  // namespace kovra::formnumbers
