// Project file text on disk: Windows-1252 where it fits, UTF-8 otherwise.
#include "app/project/textencoding.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(TextEncodingTest, Windows1252FileReadsAsUtf8AndIsWrittenBackByteForByte) {
  const std::string cp1252 = "Caf\xE9 \x80 \x96 Seam";  // é, euro sign, en dash
  const std::string utf8 = DecodeProjectText(cp1252);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 Seam");
  EXPECT_EQ(EncodeProjectText(utf8), cp1252);
}

TEST(TextEncodingTest, TextOutsideWindows1252StaysUtf8BothWays) {
  const std::string utf8 = "Mine \xE7\x85\xA4 Caf\xC3\xA9";  // a CJK character and é
  EXPECT_EQ(EncodeProjectText(utf8), utf8);
  EXPECT_EQ(DecodeProjectText(utf8), utf8);
}

TEST(TextEncodingTest, ByteOrderMarkIsNoPartOfTheTag) {
  EXPECT_EQ(DecodeProjectText("\xEF\xBB\xBFKOVRA_603\r\n"), "KOVRA_603\r\n");
}

TEST(TextEncodingTest, AsciiIsUnchanged) {
  EXPECT_EQ(DecodeProjectText("KOVRA_603\r\n"), "KOVRA_603\r\n");
  EXPECT_EQ(EncodeProjectText("KOVRA_603\r\n"), "KOVRA_603\r\n");
}

}  // namespace
}  // namespace kovra
