// The host program started from the library's tests as the main program starts it:
// one process per case file, its standard output dropped and its standard error
// written to a file of the test's.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace nemba::testing_support {

// The started host's process id, or -1 when it could not be started.
inline pid_t StartHost(const std::filesystem::path& host, const std::vector<std::string>& args,
                       const std::filesystem::path& errFile) {
  std::vector<std::string> argv = {host.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cArgs;
  for (std::string& arg : argv) cArgs.push_back(arg.data());
  cArgs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, cArgs.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The host's exit code once it has ended; -1 when a signal ended it or it never started.
inline int WaitForExit(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace nemba::testing_support
