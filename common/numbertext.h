// Locale-independent, strict reading and writing of the numbers in the program's text files.
//
// Files use "." as the decimal mark whatever the process locale says. A number is
// [+-]digits[.digits][(e|E)[+-]digits] (".5" and "5." too), surrounded by optional blanks,
// tabs and line ends; anything else, and any value that is not finite, is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvnm {

// The value of `text`, or nothing when it is no number in the form above.
// An empty (or blank) text reads as `emptyValue` when one is given.
std::optional<double> ParseDecimal(std::string_view text, std::optional<double> emptyValue = std::nullopt);

// `text` read as a decimal number and truncated toward zero; nothing when it is no number
// or the truncated value does not fit a 32-bit integer.
std::optional<int> ParseTruncatedInt(std::string_view text, std::optional<int> emptyValue = std::nullopt);

// printf-style formatting in the "C" locale, whatever the process locale is.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kvnm
