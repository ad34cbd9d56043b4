// kovra-report's run folder and the stop signals that must not leave it behind.
#include "tools/reportrunfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kovra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "kovra-report.";
// A project's files never take these names (their base is never empty).
constexpr const char* kLockName = ".lock";
constexpr const char* kKeptName = ".kept";
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A run folder is made and locked within moments; one without lock or mark
// that nobody touched this long lost its lock to a removal that was cut short.
constexpr std::time_t kUnlockedFolderSeconds = 60;
// Each pass of a removal means that entries vanished or appeared under it
// meanwhile; a handful in a row only happens when something keeps writing there.
constexpr int kRemovalPasses = 16;

std::atomic<void (*)(const fs::path&)> listedHook{nullptr};

struct StopState {
  std::mutex mutex;  // held by whoever ends the process, and from then on
  fs::path folder;   // the run folder while one exists
  bool keep = false;
  std::atomic<pid_t> host{0};
  std::atomic<bool> stopping{false};
  bool installed = false;
};

// Never destroyed: the stop thread may still use it while the process exits.
StopState& State() {
  static StopState* state = new StopState;
  return *state;
}

volatile std::sig_atomic_t stopPipeWrite = -1;

void OnStopSignal(int signo) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t written = ::write(stopPipeWrite, &byte, 1);
  errno = savedErrno;
}

// A killed process is gone once it is reaped or a zombie; its files are then closed.
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!stat || !std::getline(stat, text)) return true;
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return true;
  const char state = text[close + 2];
  return state == 'Z' || state == 'X';
}

void KillHost(pid_t host) {
  ::kill(host, SIGKILL);
  for (int i = 0; i < 500 && !ProcessGone(host); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool Vanished(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory;
}

void RemoveRunFolder(const fs::path& folder, bool keep) {
  if (keep) {
    // Marked before the lock goes, so that no later run takes the kept files for a left-over.
    const int fd = ::open((folder / kKeptName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    fs::remove(folder / kLockName, ignored);
  } else {
    RemoveRunFolderTree(folder);
  }
}

[[noreturn]] void StopAfterSignal(int signo) {
  StopState& state = State();
  state.stopping = true;
  state.mutex.lock();  // never unlocked: the process ends here
  if (const pid_t host = state.host.exchange(0); host > 0) KillHost(host);
  if (!state.folder.empty()) RemoveRunFolder(state.folder, state.keep);
  ::_exit(128 + signo);
}

void WatchStopPipe(int readFd) {
  unsigned char signo = 0;
  for (;;) {
    const ssize_t n = ::read(readFd, &signo, 1);
    if (n == 1) StopAfterSignal(signo);
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

// A folder of this user's, itself and not a link to one. A folder another
// user owns is never ours to clear, whoever runs the clean-up (root too) and
// however free its lock is.
bool OwnFolder(const fs::path& folder, struct stat& info) {
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// A folder of this name without lock file, neither kept nor made just now: its
// run ended while removing it (the lock went, the rest stayed).
bool LeftUnlocked(const fs::path& folder, const struct stat& info) {
  if (std::time(nullptr) - info.st_mtime < kUnlockedFolderSeconds) return false;
  std::error_code error;
  return !fs::exists(fs::symlink_status(folder / kKeptName, error));
}

// This user's folders of this name whose lock is free: the runs that made them have ended.
void ClearEndedRuns(const fs::path& parent) {
  std::vector<fs::path> ended;
  std::error_code error;
  for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().rfind(kFolderPrefix, 0) == 0) ended.push_back(it->path());
  for (const fs::path& folder : ended) {
    struct stat info {};
    if (!OwnFolder(folder, info)) continue;
    // Held while the folder goes, so that no one else takes it for theirs meanwhile.
    const RunLock lock = RunLock::TakeExisting(folder / kLockName);
    if (lock.Held() || (lock.Status() == RunLockStatus::kAbsent && LeftUnlocked(folder, info)))
      RemoveRunFolderTree(folder);
  }
}

}  // namespace

void InstallStopHandlers() {
  StopState& state = State();
  if (state.installed) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  state.installed = true;
  stopPipeWrite = fds[1];
  std::thread(WatchStopPipe, fds[0]).detach();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signo : kStopSignals) {
    struct sigaction previous {};
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (::sigaction(signo, &action, &previous) == 0 && previous.sa_handler == SIG_IGN)
      ::sigaction(signo, &previous, nullptr);
  }
}

bool StopRequested() {
  return State().stopping.load();
}

void SetRunningHost(pid_t host) {
  StopState& state = State();
  state.host.store(host);
  // The stop owns the run folder now and ends the process: the failure path
  // of the broken-off run (which removes its project's lock in that folder)
  // must not run under its removal. `stopping` is set before the host is killed.
  if (host == 0 && state.stopping.load())
    for (;;) ::pause();
}

bool RemoveRunFolderTree(const fs::path& folder) {
  for (int pass = 0; pass < kRemovalPasses; ++pass) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (it->path().filename() != kLockName) entries.push_back(it->path());
    if (Vanished(error)) return true;
    if (error) return false;
    if (const auto hook = listedHook.load()) hook(folder);
    // An entry that is gone already is what was wanted; whatever vanished inside
    // a subfolder under remove_all is met again on the next pass.
    bool again = false;
    for (const fs::path& entry : entries) {
      std::error_code removeError;
      fs::remove_all(entry, removeError);
      if (removeError && !Vanished(removeError)) return false;
      again = again || removeError;
    }
    if (again) continue;
    // The lock last: a removal cut short leaves a folder that the next run clears at once.
    if (::unlink((folder / kLockName).c_str()) != 0 && errno != ENOENT) return false;
    if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) return true;
    if (errno != ENOTEMPTY && errno != EEXIST) return false;
  }
  return false;
}

void SetRemovalListedHook(void (*hook)(const fs::path& folder)) {
  listedHook.store(hook);
}

void EndStopHandling() {
  State().mutex.lock();  // never unlocked: the process ends with its own exit code
}

ReportRunFolder::ReportRunFolder(const fs::path& parent, bool keep) : keep_(keep) {
  ClearEndedRuns(parent);
  std::string pattern = (parent / (std::string(kFolderPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    problem_ = "The folder for the laminated model files cannot be made in " + parent.string() + " (" +
               std::strerror(errno) + ")";
    return;
  }
  const fs::path folder = pattern;
  lock_ = RunLock::Take(folder / kLockName);
  if (!lock_.Held()) {
    problem_ = "The folder for the laminated model files cannot be locked: " + folder.string() + " (" +
               lock_.Error() + ")";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return;
  }
  StopState& state = State();
  const std::lock_guard guard(state.mutex);
  state.folder = folder;
  state.keep = keep;
  path_ = folder;
}

ReportRunFolder::~ReportRunFolder() {
  if (path_.empty()) return;
  StopState& state = State();
  // A stop signal that is being handled holds the mutex and ends the process.
  const std::lock_guard guard(state.mutex);
  state.folder.clear();
  RemoveRunFolder(path_, keep_);
  lock_.Release();
}

}  // namespace kovra
