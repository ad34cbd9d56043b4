// Messages drawn by a recording presenter, with the history switched on so tests can read the log.
#pragma once

#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"

namespace kovra::test {

struct RecordingMessages {
  RecordingMessages() : messages(presenter) { messages.DisplayHistoryWin = 1; }
  RecordingPresenter presenter;
  Messages messages;
};

}  // namespace kovra::test
