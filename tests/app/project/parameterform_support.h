// Shared fixture pieces for the parameter form and description dialog tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/project/projectstate.h"
#include "app/shell/messages.h"

namespace kovra::testing {

// Records every message box and answers from a queue (Yes / OK when it is empty).
class RecordingPresenter : public MessagePresenter {
public:
  struct Box {
    std::string prompt;
    int style;
    std::string title;
  };
  int Present(const std::string& prompt, int style, const std::string& title) override {
    boxes.push_back({prompt, style, title});
    if (!answers.empty()) {
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return style == MsgStyle::kYesNo ? MsgResult::kYes : MsgResult::kOk;
  }
  std::vector<Box> boxes;
  std::deque<int> answers;
};

// Messages with the program's dialog prefixes and a written history.
struct MessagesFixture {
  RecordingPresenter presenter;
  Messages messages{presenter};
  MessagesFixture() {
    messages.DisplayHistoryWin = 1;
    messages.ProgramTitle = "KOVRA-NEMBA";
    messages.MessagePrefixes[1] = "Project Description: ";
    messages.MessagePrefixes[2] = "Project Parameters: ";
  }
  // History lines without their numbers.
  std::vector<std::string> HistoryLines() const {
    std::vector<std::string> lines;
    const std::string& text = messages.HistoryText();
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      std::string line = text.substr(at, end - at);
      lines.push_back(line.substr(line.find(". ") + 2));
      at = end + 2;
    }
    return lines;
  }
};

}  // namespace kovra::testing
