// Padding, trimming, line splitting, word wrapping, dot-decimal numbers and the version text.
#include "app/shell/texthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra {
namespace {

// Returns piece concatenated times times; zero or a negative count gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Each pad only adds characters: a text already wider than the width comes back unchanged.
TEST(PaddingTest, PadsAndNeverCuts) {
  EXPECT_EQ(PadLeft("12.5", 8), "    12.5");
  EXPECT_EQ(PadLeft("0123456789", 8), "0123456789");
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", 5), "abcdef");
  // PadDots fills to the width with dots: 11 characters plus 29 dots make 40.
  EXPECT_EQ(PadDots("Panel Width", 40), "Panel Width" + std::string(29, '.'));
  EXPECT_EQ(PadDots(std::string(45, 'x'), 40), std::string(45, 'x'));
  EXPECT_EQ(PadVar("3.14", 6), "  3.14");
  // The numeric PadVar writes the shortest form, so 7.5 becomes the three characters 7.5 behind
  // three blanks.
  EXPECT_EQ(PadVar(7.5, 6), "   7.5");
  EXPECT_EQ(PadLeft("µm", 4), "  µm");  // counted in characters, not bytes
}

// One ShortenText example: input text, line width and exact expected output.
struct ShortenCase {
  std::string text;
  int width;
  std::string expected;
};

class ShortenTextTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenTextTest, Wraps) {
  EXPECT_EQ(ShortenText(GetParam().text, GetParam().width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortenTextTest,
    ::testing::Values(
        ShortenCase{"a text longer than twenty characters", 20, "a text longer than twenty characters"},
        ShortenCase{"", 70, "\r\n"}, ShortenCase{"short", 70, "short\r\n"},
        ShortenCase{
            "Warning: the barrier pillar stability factor is below the value recommended by the "
            "case history data base.",
            30,
            "Warning: the barrier pillar\r\nstability factor is below the\r\nvalue recommended by the "
            "case\r\nhistory data base.\r\n"},
        ShortenCase{std::string(75, 'A') + " tail", 70, "..." + std::string(62, 'A') + " tail\r\n"},
        ShortenCase{"short words then " + std::string(80, 'X') + " end", 25,
                    "short words then\r\n..." + std::string(18, 'X') + " end\r\n"},
        // a break exactly at the width, and blanks around the break dropped
        ShortenCase{Repeat("abcd ", 6), 25, "abcd abcd abcd abcd abcd\r\nabcd\r\n"}));

// One WrapLine example: the line before wrapping and the exact result.
struct WrapCase {
  std::string line;
  std::string expected;
};

class WrapLineTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLineTest, BreaksAtSixty) {
  // WrapLine changes its argument in place.
  std::string line = GetParam().line;
  WrapLine(line);
  EXPECT_EQ(line, GetParam().expected);
}

// Numbers below 10 get a leading zero, so every word is six characters for numbers up to 99.
std::string Words(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    if (!text.empty()) text += ' ';
    text += (i < 10 ? "word0" : "word") + std::to_string(i);
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WrapLineTest,
    ::testing::Values(WrapCase{Words(1, 18), Words(1, 8) + " \r\n" + Words(9, 16) + " \r\n" + Words(17, 18)},
                      WrapCase{std::string(61, 'B'), std::string(60, 'B') + "\r\nB"},
                      WrapCase{std::string(60, 'p') + std::string(44, 'q') + " " + std::string(10, 'r'),
                               std::string(60, 'p') + "\r\n" + std::string(44, 'q') + " \r\n" +
                                   std::string(10, 'r')},
                      WrapCase{"", ""}, WrapCase{"short line", "short line"}));

// A one-megabyte description line (the case that took a minute to wrap): every
// piece holds at most 60 characters, breaks fall on the blanks the rule picks,
// and nothing is lost or added besides the line breaks. The same line through
// the report wrap keeps every word in order.
TEST(LongTextWrap, MegabyteLineWrapsWholeAndInOrder) {
  // Every seventh word starts with a two-byte sequence, and 150 blank-free characters at the end
  // force hard cuts.
  std::string line;
  for (int i = 0; line.size() < 1'000'000; ++i)
    line += (i % 7 == 0 ? "\xC3\x89" : "w") + std::to_string(i) + ' ';
  line += std::string(150, 'x');
  std::string wrapped = line;
  WrapLine(wrapped);
  std::string rejoined;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = wrapped.find("\r\n", start);
    const std::string piece =
        wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Pieces are measured with TextLength rather than size(), so multibyte words are counted the
    // way the wrap counts them.
    EXPECT_LE(TextLength(piece), kDescriptionWrapWidth);
    rejoined += piece;
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // Removing only the CRLF breaks must give back the exact original, so WrapLine adds nothing else
  // and drops no blank.
  EXPECT_EQ(rejoined, line);

  const std::string report = ShortenText(line.substr(0, 200'000), kReportWrapWidth);
  std::string words;
  for (char c : report) words += (c == '\r' || c == '\n') ? ' ' : c;
  std::string original = line.substr(0, 200'000);
  auto squeeze = [](const std::string& t) {
    std::string out;
    for (char c : t)
      if (c != ' ') out += c;
    return out;
  };
  // Blanks and line breaks are removed from both sides before comparing, because ShortenText drops
  // blanks around its breaks.
  EXPECT_EQ(squeeze(words), squeeze(original));
}

// Blanks are spaces only; profile files and file items drop tabs as well.
TEST(TrimTest, BlanksAreSpacesOnlyAndTabsTrimSeparately) {
  // Only spaces are trimmed, so the inner tab stays and the result ends with it.
  EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
  EXPECT_EQ(TrimSpacesAndTabs(" \t a b \t "), "a b");
  EXPECT_EQ(TrimSpacesAndTabs(" \t "), "");
  EXPECT_EQ(TrimSpacesAndTabs(""), "");
}

TEST(TextLinesTest, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
  using Lines = std::vector<std::string>;
  // Empty text gives no lines, and a final LF does not add an empty last line.
  EXPECT_EQ(TextLines(""), Lines{});
  EXPECT_EQ(TextLines("a\r\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(TextLines("a\n\nlast"), (Lines{"a", "", "last"}));
  EXPECT_EQ(TextLines("a\rb\r\r\n"), (Lines{"a\rb\r"}));  // only the CR before the LF ends a line
}

TEST(ToDotDecimalTest, WritesAFullStop) {
  // The shortest form is written: 600.0 becomes 600 with no fraction.
  EXPECT_EQ(ToDotDecimal(2.5), "2.5");
  EXPECT_EQ(ToDotDecimal(600.0), "600");
  EXPECT_EQ(ToDotDecimalSingle(0.6f), "0.6");
  // The string overload replaces only the first comma.
  EXPECT_EQ(ToDotDecimal(std::string("1,5,7")), "1.5,7");
}

TEST(VersionStringTest, RevisionHasTwoDigits) {
  // With dots the revision is padded to two digits; without dots the parts are run together, so 1,
  // 2, 5 gives 1205.
  EXPECT_EQ(VersionString(true, {1, 0, 12}), "1.0.12");
  EXPECT_EQ(VersionString(false, {1, 0, 12}), "1012");
  EXPECT_EQ(VersionString(true, {1, 2, 5}), "1.2.05");
  EXPECT_EQ(VersionString(false, {1, 2, 5}), "1205");
}

}  // namespace
}  // namespace kovra
