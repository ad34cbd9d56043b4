// Strict, locale-independent number reading and "C"-locale formatting.
#include "common/numbertext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace kvnm {
namespace {

// One table row: the text handed to ParseDecimal and the result it must give, where std::nullopt
// means the text is refused.
struct DecimalCase {
  const char* text;
  std::optional<double> value;
};

class DecimalText : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, IsReadOrRefused) {
  // Comparing whole optionals checks refusal and value together, so a refused text must give
  // nullopt rather than 0.
  EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value);
}

// Accepted: a leading blank, a trailing carriage return, a '+' sign, and no digit on one side of
// the point. Refused: trailing letters, nan, inf, hex, a decimal comma, an overflow such as 1e999,
// a lone sign and an exponent without digits.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalText,
                         testing::Values(DecimalCase{"6", 6.0}, DecimalCase{" 0", 0.0},
                                         DecimalCase{"-1.5", -1.5}, DecimalCase{"+2", 2.0},
                                         DecimalCase{".5", 0.5}, DecimalCase{"5.", 5.0},
                                         DecimalCase{"1e3", 1000.0}, DecimalCase{"2.5E-1\r", 0.25},
                                         DecimalCase{"12abc", std::nullopt}, DecimalCase{"nan", std::nullopt},
                                         DecimalCase{"inf", std::nullopt}, DecimalCase{"0x10", std::nullopt},
                                         DecimalCase{"1,5", std::nullopt}, DecimalCase{"1e999", std::nullopt},
                                         DecimalCase{"-", std::nullopt}, DecimalCase{"1e", std::nullopt}));

TEST(DecimalTextEmpty, ReadsAsTheGivenValueOrIsRefused) {
  // Text of blanks only reads as the given default, while empty text with no default is refused.
  EXPECT_EQ(ParseDecimal("  ", 0.0), 0.0);
  EXPECT_EQ(ParseDecimal(""), std::nullopt);
}

TEST(TruncatedInt, TruncatesTowardZeroAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(ParseTruncatedInt("10.9"), 10);
  // -3.7 gives -3, not the floor -4. 1e12 is refused because it exceeds 2147483647.
  EXPECT_EQ(ParseTruncatedInt("-3.7"), -3);
  EXPECT_EQ(ParseTruncatedInt("2147483647"), 2147483647);
  EXPECT_EQ(ParseTruncatedInt("1e12"), std::nullopt);
  EXPECT_EQ(ParseTruncatedInt("seven"), std::nullopt);
  EXPECT_EQ(ParseTruncatedInt("", 0), 0);
}

TEST(FormatC, UsesADecimalPointUnderAnyLocale) {
  // The locale name is copied into a string because a later setlocale call may overwrite the
  // buffer it returns. The locale is restored before the skip so that later tests keep it.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  const bool haveCommaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(FormatC("%f|%.2f|%i", 1.5, 2.0, 7), "1.500000|2.00|7");
  EXPECT_EQ(ParseDecimal("1.5"), 1.5);
  std::setlocale(LC_NUMERIC, old.c_str());
  if (!haveCommaLocale) GTEST_SKIP() << "no de_DE locale installed; checked in the C locale only";
}

}  // namespace
}  // namespace kvnm
