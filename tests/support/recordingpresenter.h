// A message presenter for tests: records every box and answers from a script.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/messages.h"

namespace kovra::test {

// Answers each box with the next scripted answer; once the script is empty,
// with `answer`, or a plain Yes/No box with `yesNoAnswer` when that is set.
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
      const int next = answers.front();
      answers.pop_front();
      return next;
    }
    if (yesNoAnswer && style == MsgStyle::kYesNo) return *yesNoAnswer;
    return answer;
  }

  // The prompts of the boxes shown so far, in order.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const Box& box : boxes) prompts.push_back(box.prompt);
    return prompts;
  }

  std::vector<Box> boxes;
  std::deque<int> answers;  // consumed in order
  int answer = MsgResult::kOk;
  std::optional<int> yesNoAnswer;
};

}  // namespace kovra::test
