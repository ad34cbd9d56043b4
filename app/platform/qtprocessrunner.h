// The process runner on QProcess: starts a program, keeps the windows painted while it runs, ends it on
// cancel and when the program that started it ends.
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
  // The program is ended with SIGKILL when this process ends, however it ends:
  // a host left running would go on writing into files that no one holds.
  ProcessOutcome Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::function<bool()>& cancelRequested = {}) override;
  // The program also gets its own copy of the lock's descriptor, so that the
  // lock lasts until the program has died as well.
  ProcessOutcome RunHoldingLock(const std::filesystem::path& program,
                                const std::vector<std::string>& arguments, const RunLock& lock,
                                const std::function<bool()>& cancelRequested = {}) override;

private:
  ProcessOutcome Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       int lockDescriptor, const std::function<bool()>& cancelRequested);

  int cancelPollMs_;
};

}  // namespace kovra
