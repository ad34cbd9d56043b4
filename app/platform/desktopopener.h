// Opening a file with the desktop's program for its type, without waiting for
// that program, and hearing back when the desktop could not open it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kovra {

// What went wrong, in the opener's own words (its last message line), or that
// it could not be started.
using OpenFailed = std::function<void(const std::string& reason)>;

class DesktopOpener {
public:
  // `program` is started with the file as its one argument, without a shell.
  explicit DesktopOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  // Starts the program and returns at once. When it cannot be started, or ends
  // with a failure (a crash or an exit code other than 0), `failed` is called
  // later from the event loop; when it opens the file, nothing is. The program
  // may run as long as the file is open; closing a window does not stop it,
  // only the end of this program does (what it started keeps running).
  void Open(const std::string& path, OpenFailed failed) const;

private:
  std::string program_;
};

// Starts `program` with `arguments` (no shell) and returns at once, as soon as
// it runs: false when it could not be started. Its end is watched as the
// desktop opener's is: a crash or an exit code other than 0 is told to
// `failed` later, from the event loop, in the program's own last words. A
// program still running when this program quits is left running.
bool StartWatched(const std::string& program, const std::vector<std::string>& arguments, OpenFailed failed);

}  // namespace kovra
