// A message presenter for tests: records every box and answers as told.
#pragma once

#include <string>
#include <vector>

#include "app/shell/messages.h"

namespace kovra {

struct RecordedBox {
  std::string prompt;
  int style;
  std::string title;
};

class RecordingPresenter : public MessagePresenter {
public:
  int Present(const std::string& prompt, int style, const std::string& title) override {
    boxes.push_back({prompt, style, title});
    if (!answers.empty()) {
      const int next = answers.front();
      answers.erase(answers.begin());
      return next;
    }
    return answer;
  }
  std::vector<RecordedBox> boxes;
  std::vector<int> answers;  // answered first, in order
  int answer = MsgResult::kOk;
};

}  // namespace kovra
