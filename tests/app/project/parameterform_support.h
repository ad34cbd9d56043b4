// Shared fixture pieces for the parameter form and description dialog tests.
#pragma once

#include <string>
#include <vector>

#include "app/project/projectstate.h"
#include "app/shell/messages.h"
#include "tests/support/recordingmessages.h"

namespace kovra::test {

// Messages with the program's dialog prefixes and a written history; a plain
// Yes/No box is answered Yes once the script is empty.
struct MessagesFixture : RecordingMessages {
  MessagesFixture() {
    presenter.yesNoAnswer = MsgResult::kYes;
    messages.ProgramTitle = "KOVRA-NEMBA";
    messages.MessagePrefixes[MessageTitles::kDescription] = "Project Description: ";
    messages.MessagePrefixes[MessageTitles::kParameters] = "Project Parameters: ";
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

}  // namespace kovra::test
