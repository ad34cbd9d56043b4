// A message presenter for project tests: records every box and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/shell/messages.h"

namespace kovra::testing {

struct RecordedBox {
  std::string prompt;
  int style;
  std::string title;
};

class RecordingPresenter : public MessagePresenter {
public:
  int Present(const std::string& prompt, int style, const std::string& title) override {
    boxes.push_back({prompt, style, title});
    if (answers.empty()) return MsgResult::kOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<RecordedBox> boxes;
  std::deque<int> answers;  // consumed in order; OK once empty
};

// Messages with the history switched on, so tests can read the log.
struct RecordingMessages {
  RecordingMessages() : messages(presenter) { messages.DisplayHistoryWin = 1; }
  RecordingPresenter presenter;
  Messages messages;
};

}  // namespace kovra::testing
