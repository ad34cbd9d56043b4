// Starting a helper program and waiting for it: the interface the laminated run uses.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kovra {

class RunLock;

struct ProcessOutcome {
  enum class Status {
    kExited,         // the program ended on its own; exitCode holds its code
    kFailedToStart,  // missing, not executable, or no resources
    kCrashed,        // ended by a signal
    kCancelled,      // ended by the runner because the caller asked for it
  };
  Status status = Status::kFailedToStart;
  int exitCode = -1;
  std::string standardError;  // everything the program wrote there
  std::string startError;     // why it could not start (kFailedToStart)
};

// Runs one program to its end. The program gets `arguments` as they are (no
// shell); its standard output is discarded and its standard error collected.
// While it runs, the window events of the program are processed so that its
// windows stay painted. When `cancelRequested` is given, it is asked while the
// program runs, user input is processed too (so that a Cancel button can be
// pressed), and a true answer ends the program; without it, user input waits.
class ProcessRunner {
public:
  virtual ~ProcessRunner() = default;
  virtual ProcessOutcome Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::function<bool()>& cancelRequested = {}) = 0;

  // Runs like Run, and hands the program `lock` (held by this process) as well:
  // the program holds it too, so the lock ends only when this process has let it
  // go and the program has ended, however either of them ends. A program that
  // writes the locked files can then never outlive its lock. The default runs
  // without handing the lock over: enough only for a runner whose programs
  // cannot outlive it.
  virtual ProcessOutcome RunHoldingLock(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments, const RunLock& lock,
                                        const std::function<bool()>& cancelRequested = {}) {
    static_cast<void>(lock);
    return Run(program, arguments, cancelRequested);
  }
};

}  // namespace kovra
