// The library's message boxes as one line on standard error.
#include "lib/solver/messagebox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nemba {
namespace {

// Each break, "\n" or "\r\n", becomes " / ", trailing breaks are dropped, and the prefix is put in
// front; ShowMessageBox prints that line plus one newline.
TEST(MessageBox, IsOneLineWithLineBreaksShownAsSlashes) {
  EXPECT_EQ(FormatMessageBoxLine("Input file must be '.KVNM'!\n"),
            "KOVRA-NEMBA: Input file must be '.KVNM'!");
  EXPECT_EQ(FormatMessageBoxLine("first\nsecond\r\nthird\n\n"), "KOVRA-NEMBA: first / second / third");
  testing::internal::CaptureStderr();
  ShowMessageBox("Error in opening OUT File - RL_PETF01\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "KOVRA-NEMBA: Error in opening OUT File - RL_PETF01\n");
}

TEST(MessageBox, GoesToTheSinkATestSets) {
  std::vector<std::string> shown;
  // With a sink set, the raw text, breaks and all, reaches the sink and stderr stays empty; the
  // old sink is put back so later tests print again.
  MessageBoxSink old = SetMessageBoxSink([&shown](std::string_view text) { shown.emplace_back(text); });
  testing::internal::CaptureStderr();
  ShowMessageBox("a\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SetMessageBoxSink(std::move(old));
  EXPECT_EQ(shown, std::vector<std::string>{"a\n"});
}

}  // namespace
}  // namespace nemba
