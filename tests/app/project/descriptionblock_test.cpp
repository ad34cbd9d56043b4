// Reflow of the project description to 60 columns.
#include "app/project/descriptionblock.h"

#include <gtest/gtest.h>

#include <string>

namespace kovra {
namespace {

TEST(WrapLineTest, SixtyOneCharactersWithoutBlankGiveSixtyAndOne) {
  const std::string line(61, 'x');
  EXPECT_EQ(WrapLine(line), std::string(60, 'x') + "\r\n" + "x");
}

TEST(WrapLineTest, BreaksAfterTheLastBlankBetweenColumnsFortyAndSixty) {
  // blank at column 50: the first piece keeps it at its end
  const std::string line = std::string(49, 'a') + " " + std::string(20, 'b');
  EXPECT_EQ(WrapLine(line), std::string(49, 'a') + " \r\n" + std::string(20, 'b'));
}

TEST(WrapLineTest, ShortRemainingPieceWithABlankPastFortyIsBrokenAgain) {
  // 60 'a' then a 50-character piece with a blank at its column 45
  const std::string tail = std::string(44, 'b') + " " + std::string(5, 'c');
  const std::string line = std::string(60, 'a') + tail;
  EXPECT_EQ(WrapLine(line), std::string(60, 'a') + "\r\n" + std::string(44, 'b') + " \r\n" + "ccccc");
}

TEST(WrapProjectDescriptionTest, DropsBlankLinesAndTheLastLineBreak) {
  EXPECT_EQ(WrapProjectDescription("one\r\n   \r\n\r\ntwo\r\n"), "one\r\ntwo");
  EXPECT_EQ(WrapProjectDescription(" \r\n \r\n"), "");
  EXPECT_EQ(WrapProjectDescription("  lead"), "  lead");  // leading blanks belong to the line
}

}  // namespace
}  // namespace kovra
