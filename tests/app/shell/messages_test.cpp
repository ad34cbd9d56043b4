// Message boxes and the numbered history log.
#include "app/shell/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

class MessagesTest : public ::testing::Test {
protected:
  // History logging is turned on for every test; HistoryOffLogsNothing turns it back off.
  MessagesTest() : messages(presenter) { messages.DisplayHistoryWin = 1; }
  RecordingPresenter presenter;
  Messages messages;
};

TEST_F(MessagesTest, ShowMessageLogsTitleAndPrompt) {
  std::string title = "Project Parameters: Range Error";
  // The recording presenter returns this answer for the box, and ShowMessage passes it back to the
  // caller.
  presenter.answer = MsgResult::kYes;
  EXPECT_EQ(messages.ShowMessage("Too deep", MsgStyle::kYesNo, title), MsgResult::kYes);
  // Each history line reads "<n>. <title>: <prompt>" with a CRLF ending, numbered from 1.
  EXPECT_EQ(messages.HistoryText(), "1. Project Parameters: Range Error: Too deep\r\n");
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].title, "Project Parameters: Range Error");
}

TEST_F(MessagesTest, EmptyTitleBecomesProgramTitleInCallersVariable) {
  messages.ProgramTitle = "KOVRA-NEMBA Pillar Design";
  std::string title;
  messages.ShowMessage("Hello", MsgStyle::kOk, title);
  // The empty title is written back into the caller's variable and used for the box, but the
  // history line reads "Message" instead of the program title.
  EXPECT_EQ(messages.HistoryText(), "1. Message: Hello\r\n");
  EXPECT_EQ(title, "KOVRA-NEMBA Pillar Design");
  EXPECT_EQ(presenter.boxes[0].title, "KOVRA-NEMBA Pillar Design");
}

TEST_F(MessagesTest, HistoryOffLogsNothing) {
  messages.DisplayHistoryWin = 0;
  messages.ShowMessage("Hello");
  EXPECT_EQ(messages.HistoryText(), "");
  EXPECT_EQ(messages.HistoryCounter(), 0);
}

TEST_F(MessagesTest, CounterWrapsAfter16384) {
  // The large limit keeps trimming out of the way, so all 16384 lines stay counted.
  messages.MaxDisplaySize = 1 << 30;
  for (int i = 0; i < 16384; ++i) messages.AddHistoryLine("x");
  // After the counter has reached 16384 and the history is cleared, the next line is numbered 1
  // again.
  messages.ClearHistory();
  messages.AddHistoryLine("next");
  EXPECT_EQ(messages.HistoryText(), "1. next\r\n");
}

TEST_F(MessagesTest, LongHistoryKeepsItsLastTwoLines) {
  // A ten-character limit forces trimming, and numbering carries on across the trim, so the kept
  // lines are 3, 4 and 5, not renumbered.
  messages.MaxDisplaySize = 10;
  for (int i = 0; i < 5; ++i) messages.AddHistoryLine("line");
  // The fifth line found the text over the limit: lines 3 and 4 remain before it.
  EXPECT_EQ(messages.HistoryText(), "3. line\r\n4. line\r\n5. line\r\n");
}

TEST_F(MessagesTest, TitlesCarryTheDialogPrefix) {
  messages.MessagePrefixes[MessageTitles::kParameters] = "Project Parameters: ";
  messages.SetMessageTitles(MessageTitles::kParameters);
  // The plain message title takes no prefix; the range and logic error titles do.
  EXPECT_EQ(messages.Titles.MsgTitleMessage, "Message");
  EXPECT_EQ(messages.Titles.MsgTitleRangeError, "Project Parameters: Range Error");
  EXPECT_EQ(messages.Titles.MsgTitleLogicError, "Project Parameters: Logic Error");
  // No prefix is set here for the unit converter, so its error title is plain "Error".
  messages.SetMessageTitles(MessageTitles::kUnitConverter);
  EXPECT_EQ(messages.Titles.MsgTitleError, "Error");
}

}  // namespace
}  // namespace kovra
