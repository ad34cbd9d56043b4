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

// "JOSÉ”" and "Ñ–3" fit Windows-1252, but their bytes (C9 94, D1 96) are also
// valid UTF-8 and reopened as other characters; they are now saved in UTF-8.
// Old Windows-1252 files still open.
TEST(TextEncodingTest, SavedTextReopensUnchanged) {
  for (const std::string title : {"JOS\xC3\x89\xE2\x80\x9D", "\xC3\x91\xE2\x80\x93\x33",
                                  "Caf\xC3\xA9 \xC3\x89t\xC3\xA9", "\xC3\x82\xC2\xA9", "plain"}) {
    const std::string text = "KOVRA_603\r\n 0 \r\n" + title + "\r\n";
    EXPECT_EQ(DecodeProjectText(EncodeProjectText(text)), text) << title;
  }
  EXPECT_EQ(EncodeProjectText("JOS\xC3\x89\xE2\x80\x9D"), "JOS\xC3\x89\xE2\x80\x9D");
  EXPECT_EQ(EncodeProjectText("Caf\xC3\xA9 \xC3\x89t\xC3\xA9"), "Caf\xE9 \xC9t\xE9");  // stays Windows-1252
  EXPECT_EQ(DecodeProjectText("Seam \xD1\xE9\x96"), "Seam \xC3\x91\xC3\xA9\xE2\x80\x93");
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
