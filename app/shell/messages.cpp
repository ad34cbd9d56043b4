// Message boxes and the numbered history log.
#include "app/shell/messages.h"

#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {
// The line after number 16384 is numbered 1 again.
constexpr int kHistoryCounterWrap = 16384;
constexpr const char* kLineEnd = "\r\n";
}  // namespace

// Only the presenter's address is kept, so the presenter must outlive this object.
Messages::Messages(MessagePresenter& presenter) : presenter_(&presenter) {}

// Every message is logged first, prefixed by its title or by "Message: ", and then presented. The
// presenter's result is returned.
int Messages::ShowMessage(const std::string& prompt, int style, std::string& title) {
  if (!title.empty()) {
    AddHistoryLine(title + ": " + prompt);
  } else {
    AddHistoryLine("Message: " + prompt);
    // The default title is written back: a title global that was empty keeps it.
    title = !ProgramTitle.empty() ? ProgramTitle : ApplicationTitle;
  }
  return presenter_->Present(prompt, style, title);
}

// A local title takes the default, so no caller string is changed.
int Messages::ShowMessage(const std::string& prompt, int style) {
  std::string title;
  return ShowMessage(prompt, style, title);
}

// Text is appended only when DisplayHistoryWin is 1, but the observer is told either way.
void Messages::AddHistoryLine(const std::string& text) {
  if (DisplayHistoryWin == 1) {
    // The size is checked before appending. The text can therefore exceed MaxDisplaySize by one
    // line, and after a trim it holds three lines: the last two kept plus the new one.
    if (static_cast<int>(historyText_.size()) >= MaxDisplaySize) TrimHistoryToLastTwoLines();
    if (++historyCounter_ > kHistoryCounterWrap) historyCounter_ = 1;
    historyText_ += std::to_string(historyCounter_) + ". " + text + kLineEnd;
  }
  // The view scrolls to the end whatever the setting holds.
  if (observer_) observer_->HistoryChanged(historyText_);
}

void Messages::TrimHistoryToLastTwoLines() {
  std::size_t lines = 0;
  for (std::size_t at = historyText_.find(kLineEnd); at != std::string::npos;
       at = historyText_.find(kLineEnd, at + 2))
    ++lines;
  if (lines <= 2) return;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < lines - 2; ++i) cut = historyText_.find(kLineEnd, cut) + 2;
  historyText_.erase(0, cut);
}

void Messages::ClearHistory() {
  historyText_.clear();
  if (observer_) observer_->HistoryChanged(historyText_);
}

// A dialog number of 0 or outside MessagePrefixes gives no prefix. The plain "Message" title is
// never prefixed.
void Messages::SetMessageTitles(int dialog) {
  const std::string prefix =
      dialog >= 1 && dialog < static_cast<int>(MessagePrefixes.size()) ? MessagePrefixes[dialog] : "";
  Titles.MsgTitleMessage = "Message";
  Titles.MsgTitleRangeError = prefix + "Range Error";
  Titles.MsgTitleRangeWarning = prefix + "Range Warning";
  Titles.MsgTitleInvalidChar = prefix + "Invalid Character";
  Titles.MsgTitleError = prefix + "Error";
  Titles.MsgTitleLogicError = prefix + "Logic Error";
}

// Blank or all-blank text is rejected before any number is read. Both bounds are inclusive, so a
// value equal to lower or to upper passes.
bool Messages::CheckInputRange(const std::string& text, double lower, double upper,
                               const std::string& caption) {
  const std::string lead = caption.empty() ? "" : caption + ": ";
  const std::string trimmed = TrimBlanks(text);
  std::string prompt;
  if (trimmed.empty()) {
    prompt = lead + "Blank field not allowed";
  } else {
    const double value = ReadNumber(text);
    if (value >= lower && value <= upper) return true;
    prompt = lead + "Value '" + trimmed + "' is outside input range" + kLineEnd +
             "Valid range is: " + FormatGeneral(lower) + "-" + FormatGeneral(upper);
  }
  // The title global is passed by reference. If it is empty it receives the default title, as
  // ShowMessage writes it back.
  ShowMessage(prompt, MsgStyle::kStop, Titles.MsgTitleRangeError);
  return false;
}

ErrorAction Messages::ReportError(const AppError& error, bool show) {
  const int errorClass = ErrorClass(error.number);
  if (show) {
    if (errorClass == 5) {
      AddHistoryLine(error.description);
    } else {
      // A non-negative number gets a leading blank, so 12 and -12 log as "Error  12:" and "Error
      // -12:".
      const std::string number =
          error.number >= 0 ? " " + std::to_string(error.number) : std::to_string(error.number);
      AddHistoryLine("Error " + number + ":" + error.description);
    }
  }
  const std::string occurred =
      "Error occurred: " + error.description + " (" + std::to_string(error.number) + ")";
  // For classes 0 and 1, only a shown Retry answer gives kRetry. Class 5 gives kDialogCancelled
  // with no box. Every other class gives kLeave, or kLeaveRejected for class 6.
  switch (errorClass) {
    case 0:
    case 1:
      if (!show) return ErrorAction::kSkip;
      return ShowMessage(occurred, MsgStyle::kRetryCancel, Titles.MsgTitleError) == MsgResult::kRetry
                 ? ErrorAction::kRetry
                 : ErrorAction::kSkip;
    case 5:
      return ErrorAction::kDialogCancelled;
    default:
      if (show) ShowMessage(occurred + ". Procedure Terminated", MsgStyle::kOk, Titles.MsgTitleError);
      return errorClass == 6 ? ErrorAction::kLeaveRejected : ErrorAction::kLeave;
  }
}

void Messages::ShowF1HelpHint() {
  // A non-empty local title keeps the globals untouched, and the line is logged as "Help: …".
  std::string title = "Help";
  ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help",
              MsgStyle::kWarning, title);
}

void Messages::CopyDialogScreenshot(ScreenshotTaker& taker) {
  // The copy result picks the text and the title: the message title on success, the error title on
  // failure.
  if (taker.CopyActiveWindowToClipboard()) {
    ShowMessage("Screenshot of dialog copied to clipboard", MsgStyle::kOk, Titles.MsgTitleMessage);
  } else {
    ShowMessage("Screenshot of dialog could not be copied to clipboard", MsgStyle::kOk, Titles.MsgTitleError);
  }
}

}  // namespace kovra
