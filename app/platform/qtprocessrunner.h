// The process runner on QProcess: starts a program, keeps the windows painted while it runs, ends it on
// cancel.
#pragma once

#include "app/engine/processrunner.h"

namespace kovra {

class QtProcessRunner : public ProcessRunner {
public:
  // `cancelPollMs`: how often a cancel request is asked for while the program runs.
  explicit QtProcessRunner(int cancelPollMs = 50) : cancelPollMs_(cancelPollMs) {}

  // Needs a QCoreApplication. The wait is a local event loop: the program's
  // windows keep being painted; user input is held back unless a cancel
  // request can come from it.
  ProcessOutcome Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::function<bool()>& cancelRequested = {}) override;

private:
  int cancelPollMs_;
};

}  // namespace kovra
