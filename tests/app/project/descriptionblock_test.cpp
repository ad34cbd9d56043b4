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

}  // namespace
}  // namespace kovra
