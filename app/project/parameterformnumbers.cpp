// Number reading and formatting for the parameter form's text fields.
#include "app/project/parameterformnumbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kovra::formnumbers {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest prefix of `text` (from `at`) that forms a number, or "" when none.
std::string LeadingNumberText(std::string_view text, std::size_t at) {
  // start keeps the position of the sign, so the returned text includes it.
  const std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A sign or point with no digit, such as "-" or ".", is no number.
  if (digits == 0) return {};
  std::size_t end = at;
  // The exponent is kept only when at least one digit follows the 'e' and its optional sign, so
  // "3e" and "3e+" both stay "3".
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exp = at + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < text.size() && IsDigit(text[exp])) {
      while (exp < text.size() && IsDigit(text[exp])) ++exp;
      end = exp;
    }
  }
  return std::string(text.substr(start, end - start));
}

// Writes printf's exponent ("e+20", "e-05") as the general format does ("E+20", "E-05").
std::string WithCapitalExponent(std::string text) {
  const auto e = text.find('e');
  if (e != std::string::npos) text[e] = 'E';
  // A value printed as "-0" is shown as "0".
  if (text == "-0") return "0";
  return text;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const std::string number = LeadingNumberText(text, at);
  if (number.empty()) return 0.0;
  // strtod parses only the extracted prefix, so trailing text such as "ft" never reaches it.
  return std::strtod(number.c_str(), nullptr);
}

std::string FormatGeneral(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return WithCapitalExponent(buffer);
}

std::string FormatGeneralSingle(float value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return WithCapitalExponent(buffer);
}

std::string FormatHashTwoDecimals(double value) {
  if (!std::isfinite(value)) return FormatGeneral(value);
  // Rounding happens before printing so that halves go to even: 0.125 * 100 = 12.5 rounds to 12
  // and prints "0.12", shown as ".12".
  const double rounded = std::nearbyint(value * 100.0) / 100.0;  // ties to even
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  // A value that rounds to negative zero prints "-0.00" and reaches "-." after the steps above, so
  // it is written as ".".
  if (text == "-.") text = ".";
  return text;
}

std::string FormatOneDecimal(double value) {
  // Non-finite values give empty text here, whereas FormatHashTwoDecimals falls back to the
  // general format.
  if (!std::isfinite(value)) return {};
  const double rounded = std::nearbyint(value * 10.0) / 10.0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  // -0.04 rounds to negative zero and prints "-0.0", which is shown as "0.0".
  return std::string(buffer) == "-0.0" ? "0.0" : buffer;
}

std::string Trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace kovra::formnumbers
