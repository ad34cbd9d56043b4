// A file dialog for tests: records every request and answers from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/project/filedialogs.h"

namespace kovra::test {

class ScriptedFileDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) ADD_FAILURE() << "a file dialog nobody expected";
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;  // nullopt: the user cancels
};

}  // namespace kovra::test
