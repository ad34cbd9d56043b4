// Message boxes and the numbered history log.
#include "app/shell/messages.h"

namespace kovra {

namespace {
constexpr int kHistoryCounterWrap = 16384;
constexpr const char* kLineEnd = "\r\n";
}  // namespace

Messages::Messages(MessagePresenter& presenter) : presenter_(&presenter) {}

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

int Messages::ShowMessage(const std::string& prompt, int style) {
  std::string title;
  return ShowMessage(prompt, style, title);
}

void Messages::AddHistoryLine(const std::string& text) {
  if (DisplayHistoryWin == 1) {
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

}  // namespace kovra
