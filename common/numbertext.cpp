// Strict decimal parsing with from_chars and printf formatting in the "C" locale.
#include "common/numbertext.h"

#include <locale.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace kvnm {
namespace {

// Only space, tab, carriage return and line feed count as blanks, so a form feed or vertical tab
// stays in the text and then fails the syntax check.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Returns the index of the first non-digit at or after i, or text.size(); the cast keeps isdigit
// from seeing a negative char.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Accepts exactly [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit.
bool HasDecimalSyntax(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(text, i);
  // Integer and fraction digits are counted together, so ".5" and "5." pass while "." or "-" alone
  // returns false below.
  std::size_t nDigits = i - intStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracStart = ++i;
    i = SkipDigits(text, i);
    nDigits += i - fracStart;
  }
  if (nDigits == 0) return false;
  // An exponent mark needs at least one digit after its optional sign: "1e" and "1e+" are refused.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    i = SkipDigits(text, i);
    if (i == expStart) return false;
  }
  // Any leftover character, such as a second '.', a letter or an inner blank, leaves i short of
  // the end and refuses the text.
  return i == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, std::optional<double> emptyValue) {
  text = Trim(text);
  if (text.empty()) return emptyValue;
  // The syntax check runs first so that "inf", "nan" and similar words, which from_chars would
  // read, never reach it.
  if (!HasDecimalSyntax(text)) return std::nullopt;
  // from_chars refuses a leading '+'.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value out of range such as "1e999" comes back as an error; the finiteness test refuses
  // anything non-finite that gets past that.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseTruncatedInt(std::string_view text, std::optional<int> emptyValue) {
  // Blankness is tested here because ParseDecimal below gets no emptyValue and would refuse a
  // blank text.
  if (Trim(text).empty()) return emptyValue;
  const std::optional<double> value = ParseDecimal(text);
  if (!value) return std::nullopt;
  const double truncated = std::trunc(*value);
  // The range test comes after truncation: "2147483647.9" truncates to 2147483647 and is kept,
  // while "2147483648" is refused.
  if (truncated < -2147483648.0 || truncated > 2147483647.0) return std::nullopt;
  return static_cast<int>(truncated);
}

std::string FormatC(const char* format, ...) {
  // The "C" locale is made once, on the first call, and uselocale switches only the calling
  // thread.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const locale_t previous = uselocale(cLocale);
  va_list args;
  va_start(args, format);
  va_list copy;
  // vsnprintf uses up a va_list, so the length pass gets a copy and the writing pass keeps the
  // original.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result;
  // A length of 0 or below leaves the result empty.
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    result.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
  uselocale(previous);
  return result;
}

}  // namespace kvnm
