// The number patterns, the general format and the number-reading rule.
#include "app/shell/numberformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kovra {
namespace {

// One row gives a value, a report pattern and the exact text expected.
struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Formats) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " in " << c.pattern;
}

// '0' forces a digit and '#' drops it, so 7 in "000" is "007" and 0.5 in "#.##" is ".5"; "E-00"
// writes no sign on a positive exponent. The ties fit rounding the value's 15-digit decimal form
// half to even: 1.015 reads 1.01500000000000, a tie, and goes to 1.02, while 1.005 goes to 1.00.
INSTANTIATE_TEST_SUITE_P(
    ReportPatterns, PatternTest,
    ::testing::Values(
        // whole numbers, halves to even
        PatternCase{2.5, "0", "2"}, PatternCase{3.5, "0", "4"}, PatternCase{-2.5, "0", "-2"},
        PatternCase{1234.4, "##0", "1234"}, PatternCase{0.4, "##0", "0"}, PatternCase{0.4, "#0", "0"},
        PatternCase{-0.4, "0", "0"}, PatternCase{7, "000", "007"}, PatternCase{1234, "000", "1234"},
        PatternCase{12.6, "#0", "13"},
        // fixed decimals
        PatternCase{2.5, "##0.00", "2.50"}, PatternCase{0.125, "0.00", "0.12"},
        PatternCase{0.375, "0.00", "0.38"}, PatternCase{1.015, "0.00", "1.02"},
        PatternCase{1.005, "#0.00", "1.00"}, PatternCase{0.05, "##0.0", "0.0"},
        PatternCase{0.15, "##0.0", "0.2"}, PatternCase{12345.66, "###0.0", "12345.7"},
        PatternCase{2.0004999, "##0.000", "2.000"}, PatternCase{9.9996, "##0.000", "10.000"},
        PatternCase{-0.001, "0.00", "0.00"}, PatternCase{-3.14159, "##0.00", "-3.14"},
        PatternCase{1528.571428571, "0.00", "1528.57"},
        // up to two decimals, point always written
        PatternCase{900, "#.##", "900."}, PatternCase{6.205283178097832, "#.##", "6.21"},
        PatternCase{25.446482633742956, "#.##", "25.45"}, PatternCase{0.5, "#.##", ".5"},
        PatternCase{0, "#.##", "0."}, PatternCase{162.1, "#.##", "162.1"},
        // scientific
        PatternCase{12345.6, "#.00E+00", "1.23E+04"}, PatternCase{0.05, "#.00E+00", "5.00E-02"},
        PatternCase{9.996e5, "#.00E+00", "1.00E+06"}, PatternCase{-6.7515e8, "#.00E+00", "-6.75E+08"},
        PatternCase{0, "#.00E+00", "0.00E+00"}, PatternCase{1.5e123, "#.00E+00", "1.50E+123"},
        PatternCase{12345.6, "0.00E+00", "1.23E+04"}, PatternCase{12345.6, "0.00E-00", "1.23E04"}));

TEST(FormatSingleTest, RoundsTheSevenDigitsASingleHolds) {
  EXPECT_EQ(FormatSingle(2.675f, "0.00"), "2.68");  // 2.675 as a single is 2.67499995...
  EXPECT_EQ(FormatNumber(2.675f, "0.00"), "2.67");  // its 15 digits are below the half
  // 40.3f is not exact as a single, but its seven digits read 40.30000, which rounds cleanly to
  // "40.3".
  EXPECT_EQ(FormatSingle(40.3f, "##0.0"), "40.3");
}

struct GeneralCase {
  double value;
  const char* expected;
};

class GeneralFormatTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormatTest, Formats) {
  EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().expected) << GetParam().value;
}

// The rows fit rounding to 15 significant digits and writing plain only when no more than 15 digit
// places are needed. 1e-15 takes exactly 15 places, but 1/12 as 0.0833333333333333 takes 16, so it
// goes to E-02, and 1e15 goes to E+15. 0.1+0.2 prints "0.3" because the 15 digits drop the binary
// error.
INSTANTIATE_TEST_SUITE_P(
    FifteenDigits, GeneralFormatTest,
    ::testing::Values(GeneralCase{0, "0"}, GeneralCase{-0.0, "0"}, GeneralCase{0.5, "0.5"},
                      GeneralCase{7.5, "7.5"}, GeneralCase{600, "600"}, GeneralCase{0.28, "0.28"},
                      GeneralCase{-2.5, "-2.5"}, GeneralCase{1e15, "1E+15"},
                      GeneralCase{999999999999999, "999999999999999"},
                      GeneralCase{123456789012345.6, "123456789012346"}, GeneralCase{1e-5, "0.00001"},
                      GeneralCase{1e-15, "0.000000000000001"}, GeneralCase{1.23e-14, "1.23E-14"},
                      GeneralCase{1e20, "1E+20"}, GeneralCase{1.0 / 12.0, "8.33333333333333E-02"},
                      GeneralCase{30.48, "30.48"}, GeneralCase{0.0254, "0.0254"},
                      GeneralCase{1.0 / 0.0254, "39.3700787401575"},
                      GeneralCase{4.44822048939322e-3, "4.44822048939322E-03"},
                      GeneralCase{6894.757293, "6894.757293"}, GeneralCase{1000000, "1000000"},
                      GeneralCase{-17236.8932325, "-17236.8932325"}, GeneralCase{0.1 + 0.2, "0.3"}));

TEST(GeneralFormatSingleTest, KeepsSevenDigits) {
  EXPECT_EQ(FormatGeneralSingle(0.6f), "0.6");
  EXPECT_EQ(FormatGeneralSingle(40.3f), "40.3");
  EXPECT_EQ(FormatGeneral(40.3f), "40.2999992370605");  // why the single form exists
  // Eight whole digits exceed the seven a single keeps, so the value is written in scientific form
  // with seven significant digits.
  EXPECT_EQ(FormatGeneralSingle(12345678.0f), "1.234568E+07");
  EXPECT_EQ(FormatGeneralSingle(0.5f), "0.5");
}

struct ReadCase {
  const char* text;
  double expected;
};

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheLeadingNumber) {
  EXPECT_EQ(ReadNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Leading and trailing whitespace are skipped, and so is a space inside the digits ("2 000" is
// 2000). The first character that cannot continue the number ends it, as the comma in "1,5" does.
// An incomplete exponent ("1e", "1e+") leaves the mantissa, text with no digits gives 0, and
// "1e-400" underflows to 0.
INSTANTIATE_TEST_SUITE_P(LeadingNumberRule, ReadNumberTest,
                         ::testing::Values(ReadCase{"12abc", 12}, ReadCase{"abc", 0}, ReadCase{"", 0},
                                           ReadCase{"   ", 0}, ReadCase{"1,5", 1}, ReadCase{"2 000", 2000},
                                           ReadCase{" -2.5 ", -2.5}, ReadCase{"+7", 7}, ReadCase{".5", 0.5},
                                           ReadCase{"5.", 5}, ReadCase{"1.2.3", 1.2}, ReadCase{"1e3", 1000},
                                           ReadCase{"1E-2x", 0.01}, ReadCase{"1e", 1}, ReadCase{"1e+", 1},
                                           ReadCase{"-", 0}, ReadCase{"-.", 0}, ReadCase{"\t4096\n", 4096},
                                           ReadCase{"10.5", 10.5}, ReadCase{"1e-400", 0}));

// Overflow is not clamped: the result is a signed infinity, which callers must handle themselves.
TEST(ReadNumberTest, HugeExponentIsInfinite) {
  EXPECT_EQ(ReadNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(RoundingTest, HalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
  // 0.135 is not exact in binary, yet it rounds as a decimal tie to the even 0.14, in line with
  // 0.125 going to 0.12; -1.015 ties the same way on its magnitude.
  EXPECT_EQ(RoundHalfEven(0.135, 2), 0.14);
  EXPECT_EQ(RoundHalfEven(-1.015, 2), -1.02);
  EXPECT_EQ(RoundHalfEven(2.5, 0), 2);
  EXPECT_EQ(ToWholeHalfEven(10.5), 10);
  EXPECT_EQ(ToWholeHalfEven(11.5), 12);
  EXPECT_EQ(ToWholeHalfEven(-2.5), -2);
  // NaN has no nearest whole number and yields 0.
  EXPECT_EQ(ToWholeHalfEven(std::nan("")), 0);
}

}  // namespace
}  // namespace kovra
