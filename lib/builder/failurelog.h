// FailureLog: the messages of one failure in a library error file (".OUT"), each line once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nemba {

// A failure passes up through several steps, each with its own message, and a step may
// repeat the text of the step below it. The first message replaces the file, so that the
// reason leads; each later one is added after it unless the file already holds it.
class FailureLog {
public:
  // Writes `message` and one line break to `path` (a message already written is left
  // out); false when the file cannot be opened.
  bool Write(const std::filesystem::path& path, std::string_view message);
  // The next message starts a new file.
  void Clear();
  // A message was written (or tried) since the last Clear.
  bool Started() const { return started_; }

private:
  bool started_ = false;
  std::vector<std::string> written_;  // the messages in the file, without their line breaks
};

}  // namespace nemba
