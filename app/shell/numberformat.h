// The one number formatter and number reader of the program.
//
// Every number the program shows or writes goes through these functions, so the
// decimal mark is always "." whatever the desktop's locale, and every pattern
// rounds the same way:
//
//  * A value is first taken to 15 significant decimal digits (7 for a single),
//    the digits a user sees of it; rounding to a pattern's decimals then sends an
//    exact half to the even neighbour. So 0.125 in "0.00" gives "0.12", 1.015
//    gives "1.02", 2.5 in "0" gives "2" and 3.5 gives "4".
//  * A result that rounds to zero is written without a minus sign.
//
// Patterns (FormatNumber / FormatSingle):
//   "0", "#0", "##0", "000"            whole number; each "0" is a digit always written
//   "0.00", "#0.00", "##0.00", "##0.0", "###0.0", "##0.000"
//                                      fixed decimals, at least one integer digit
//   "#.##"                             up to two decimals, trailing zeros dropped, the
//                                      point always written, no "0" before it:
//                                      900 -> "900.", 0.5 -> ".5", 6.2053 -> "6.21",
//                                      0 -> "0."
//   "#.00E+00", "0.00E+00"             scientific: one mantissa digit, two decimals,
//                                      "E", the exponent's sign always ("E-" writes it
//                                      only when negative), at least two exponent
//                                      digits: 12345.6 -> "1.23E+04", 0 -> "0.00E+00"
// A pattern is any mix of "#"/"0" integer places, an optional "." with "0"
// (always written) and "#" (written when not zero) decimal places, and an
// optional exponent part.
//
// General format (FormatGeneral / FormatGeneralSingle), the form of a number shown
// without a pattern: up to 15 (7) significant digits, trailing zeros dropped, no
// point for a whole number, "0" before the point of a value below 1; scientific
// ("1E+15", "8.33333333333333E-02") when the magnitude reaches 1E+15 (1E+07 for a
// single) or the plain form would need more than 15 (7) digits after the point.
#pragma once

#include <string>
#include <string_view>

namespace kovra {

// Significant digits of the general format.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

std::string FormatNumber(double value, std::string_view pattern);
// The same for a value held in single precision: its 7 digits are the digits rounded.
std::string FormatSingle(float value, std::string_view pattern);

std::string FormatGeneral(double value);
std::string FormatGeneralSingle(float value);
// General format with a chosen number of significant digits (1..17).
std::string FormatGeneralDigits(double value, int significantDigits);

// The number-reading rule: blanks, tabs and line feeds anywhere are ignored; the
// longest leading part that forms a number (optional sign, digits, at most one
// ".", optional exponent "E"/"e" with optional sign) is read; "." is the only
// decimal mark; a text with no number reads as 0 ("12abc" -> 12, "1,5" -> 1,
// "2 000" -> 2000). A magnitude beyond the double range reads as +-infinity.
double ReadNumber(std::string_view text);

// The number that rule reads, as text: sign, digits and point as typed, an
// exponent (with at least one digit) as "e", blanks left out; "" when the text
// holds no number. For readers that need the typed digits themselves.
std::string NumberPart(std::string_view text);

// Rounds to a number of decimals (0..15), halves to even, on the value's
// 15 significant digits (the same rule the patterns use).
double RoundHalfEven(double value, int decimals);

// A fraction converted to a whole number, an exact half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Infinite or NaN gives 0.
double ToWholeHalfEven(double value);

}  // namespace kovra
