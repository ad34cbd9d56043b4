// Reflow of the project description before it is saved.
#include "app/project/descriptionblock.h"

#include <gtest/gtest.h>

#include <string>

namespace kovra {
namespace {

TEST(WrapProjectDescriptionTest, DropsBlankLinesAndTheLastLineBreak) {
  EXPECT_EQ(WrapProjectDescription("one\r\n   \r\n\r\ntwo\r\n"), "one\r\ntwo");
  EXPECT_EQ(WrapProjectDescription(" \r\n \r\n"), "");
  EXPECT_EQ(WrapProjectDescription("  lead"), "  lead");  // leading blanks belong to the line
}

// Found by fuzzing: a long line ending in a blank at a piece boundary left a
// piece of blanks only, which reading drops, so the reopened file saved
// differently. Wrapping twice now gives what wrapping once gave.
TEST(WrapProjectDescriptionTest, LeavesNoPieceOfBlanksOnly) {
  const std::string a60(60, 'a');
  EXPECT_EQ(WrapProjectDescription(a60 + a60 + " "), a60 + "\r\n" + a60);
  for (const std::string& line : {a60 + a60 + " ", std::string(59, 'b') + "  " + a60, "x " + a60 + "    "}) {
    const std::string once = WrapProjectDescription(line);
    EXPECT_EQ(WrapProjectDescription(once), once) << line;
  }
}

}  // namespace
}  // namespace kovra
