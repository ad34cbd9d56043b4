// Range checks of input fields, the error handler and the settings clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/shell/apperror.h"
#include "app/shell/checkrange.h"
#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

// The presenter records message boxes instead of showing them. The settings titles leave prompts
// without a program prefix, and the history window is switched on so logged lines can be read
// back.
class ErrorHandlingTest : public ::testing::Test {
protected:
  ErrorHandlingTest() : messages(presenter) {
    messages.DisplayHistoryWin = 1;
    messages.ProgramTitle = "KOVRA-NEMBA Pillar Design";
    messages.SetMessageTitles(MessageTitles::kSettings);  // the settings dialog: no prefix
  }
  RecordingPresenter presenter;
  Messages messages;
};

// One typed field value, whether it passes, and the exact prompt expected when it fails.
struct InputRangeCase {
  const char* text;
  bool passes;
  const char* prompt;
};

class CheckInputRangeTest : public ErrorHandlingTest, public ::testing::WithParamInterface<InputRangeCase> {};

TEST_P(CheckInputRangeTest, ChecksHistorySize) {
  const InputRangeCase& c = GetParam();
  // Both bounds are inclusive: 4096 and 16384 pass, 3000 fails.
  EXPECT_EQ(messages.CheckInputRange(c.text, 4096, 16384, "Size of Command History Window"), c.passes);
  if (c.passes) {
    EXPECT_TRUE(presenter.boxes.empty());
  } else {
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].prompt, c.prompt);
    EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kStop);
    EXPECT_EQ(presenter.boxes[0].title, "Range Error");
  }
}

// Surrounding blanks are trimmed before the value is quoted, so ' 12abc ' is shown as '12abc'. An
// all-blank field gets its own message. '8000xyz' passes, so trailing letters after an in-range
// number do not fail the check.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckInputRangeTest,
    ::testing::Values(InputRangeCase{"3000", false,
                                     "Size of Command History Window: Value '3000' is outside input range\r\n"
                                     "Valid range is: 4096-16384"},
                      InputRangeCase{"   ", false, "Size of Command History Window: Blank field not allowed"},
                      InputRangeCase{
                          " 12abc ", false,
                          "Size of Command History Window: Value '12abc' is outside input range\r\n"
                          "Valid range is: 4096-16384"},
                      InputRangeCase{"abc", false,
                                     "Size of Command History Window: Value 'abc' is outside input range\r\n"
                                     "Valid range is: 4096-16384"},
                      InputRangeCase{"4096", true, ""}, InputRangeCase{"16384", true, ""},
                      InputRangeCase{"8000xyz", true, ""}));

TEST_F(ErrorHandlingTest, CheckInputRangeWritesFractionalBoundsPlainly) {
  // The bounds are written in their shortest form, 0.5 and 2.25, and an empty field name leaves
  // the prompt without a prefix.
  EXPECT_FALSE(messages.CheckInputRange("0", 0.5, 2.25, ""));
  EXPECT_EQ(presenter.boxes[0].prompt, "Value '0' is outside input range\r\nValid range is: 0.5-2.25");
}

struct ReportCase {
  int number;
  bool show;
  int answer;
  ErrorAction action;
  const char* historyLine;  // "" when nothing is logged
  const char* prompt;       // "" when no box is shown
  // Compared against MsgStyle values. It is 0 when no box is expected.
  int style;
};

class ReportErrorTest : public ErrorHandlingTest, public ::testing::WithParamInterface<ReportCase> {};

// presenter.answer is the button the recorded box returns, so the retry and cancel paths can be
// steered. Each case checks the returned action, the first history entry and the box shown, if
// any.
TEST_P(ReportErrorTest, HandlesByClass) {
  const ReportCase& c = GetParam();
  presenter.answer = c.answer;
  const AppError error{c.number, "desc"};
  EXPECT_EQ(messages.ReportError(error, c.show), c.action);
  const std::string history = messages.HistoryText();
  if (std::string(c.historyLine).empty()) {
    EXPECT_EQ(history, "");
  } else {
    EXPECT_EQ(history.rfind(std::string("1. ") + c.historyLine + "\r\n", 0), 0u) << history;
  }
  if (std::string(c.prompt).empty()) {
    EXPECT_TRUE(presenter.boxes.empty());
  } else {
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].prompt, c.prompt);
    EXPECT_EQ(presenter.boxes[0].style, c.style);
    EXPECT_EQ(presenter.boxes[0].title, "Error");
  }
}

// Error 71 is skipped silently. Errors 53 and 482 offer Retry/Cancel and map to retry or skip.
// Error 76 and unknown 9999 show an OK box ending 'Procedure Terminated', or with show false they
// log and display nothing. Error 32755 logs only its description. Positive numbers get a blank
// before them ('Error  53'), where a negative number's sign takes that slot ('Error -2147217900').
INSTANTIATE_TEST_SUITE_P(
    Classes, ReportErrorTest,
    ::testing::Values(ReportCase{71, false, MsgResult::kOk, ErrorAction::kSkip, "", "", 0},
                      ReportCase{53, true, MsgResult::kRetry, ErrorAction::kRetry, "Error  53:desc",
                                 "Error occurred: desc (53)", MsgStyle::kRetryCancel},
                      ReportCase{53, true, MsgResult::kCancel, ErrorAction::kSkip, "Error  53:desc",
                                 "Error occurred: desc (53)", MsgStyle::kRetryCancel},
                      ReportCase{482, true, MsgResult::kRetry, ErrorAction::kRetry, "Error  482:desc",
                                 "Error occurred: desc (482)", MsgStyle::kRetryCancel},
                      ReportCase{76, true, MsgResult::kOk, ErrorAction::kLeave, "Error  76:desc",
                                 "Error occurred: desc (76). Procedure Terminated", MsgStyle::kOk},
                      ReportCase{76, false, MsgResult::kOk, ErrorAction::kLeave, "", "", 0},
                      ReportCase{9999, true, MsgResult::kOk, ErrorAction::kLeave, "Error  9999:desc",
                                 "Error occurred: desc (9999). Procedure Terminated", MsgStyle::kOk},
                      ReportCase{32755, true, MsgResult::kOk, ErrorAction::kDialogCancelled, "desc", "", 0},
                      ReportCase{-2147217900, true, MsgResult::kOk, ErrorAction::kLeaveRejected,
                                 "Error -2147217900:desc",
                                 "Error occurred: desc (-2147217900). Procedure Terminated", MsgStyle::kOk}));

TEST(AppErrorTest, MapsFileSystemFailures) {
  // Standard error codes map onto fixed numbers: a missing file gives 53, a denied permission 70,
  // a full device 61.
  EXPECT_EQ(AppError::FromErrorCode(std::make_error_code(std::errc::no_such_file_or_directory)).number, 53);
  EXPECT_EQ(AppError::FromErrorCode(std::make_error_code(std::errc::permission_denied)).number, 70);
  EXPECT_EQ(AppError::FromErrorCode(std::make_error_code(std::errc::no_space_on_device)).number, 61);
  EXPECT_EQ(AppError::FromNumber(62).description, "Input past end of file");
  // Error 62 falls in class 1 and error 64 in class 3.
  EXPECT_EQ(ErrorClass(62), 1);
  EXPECT_EQ(ErrorClass(64), 3);
}

TEST_F(ErrorHandlingTest, HelpHintAndScreenshot) {
  messages.ShowF1HelpHint();
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt,
            "Position the cursor on any item on the form and press F1 for context-sensitive Help");
  EXPECT_EQ(presenter.boxes[0].title, "Help");
  EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kWarning);

  // Counts calls and always reports success, because calls is at least 1 after the increment.
  struct FakeTaker : ScreenshotTaker {
    bool CopyActiveWindowToClipboard() override { return ++calls > 0; }
    int calls = 0;
  } taker;
  messages.CopyDialogScreenshot(taker);
  EXPECT_EQ(taker.calls, 1);
  // A successful copy is confirmed in a further box, titled 'Message', after the help hint.
  EXPECT_EQ(presenter.boxes.back().prompt, "Screenshot of dialog copied to clipboard");
  EXPECT_EQ(presenter.boxes.back().title, "Message");
}

struct ClampCase {
  double value;
  double lower;
  double upper;
  int expected;
};

class CheckRangeTest : public ::testing::TestWithParam<ClampCase> {};

// An out-of-range value is replaced by the lower bound, not the nearest bound, and that value is
// also returned. For example, 16385 against 4096-16384 becomes 4096, NaN against 3-20 becomes 3,
// and 3, sitting exactly on the lower bound, stays 3.
TEST_P(CheckRangeTest, OutOfRangeTakesTheLowerBound) {
  double value = GetParam().value;
  EXPECT_EQ(CheckRange(value, GetParam().lower, GetParam().upper), GetParam().expected);
  EXPECT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckRangeTest,
                         ::testing::Values(ClampCase{8000, 4096, 16384, 8000},
                                           ClampCase{16385, 4096, 16384, 4096}, ClampCase{7, 0, 4, 0},
                                           ClampCase{1, -1, 0, -1}, ClampCase{40000, -1e9, 1e9, -1000000000},
                                           ClampCase{std::nan(""), 3, 20, 3}, ClampCase{3, 3, 20, 3}));

}  // namespace
}  // namespace kovra
