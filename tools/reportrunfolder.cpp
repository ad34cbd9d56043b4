// kovra-report's run folder and the stop signals that must not leave it behind.
#include "tools/reportrunfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/shell/filehelpers.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "kovra-report.";
// The part MakeRunFolderIn draws after the prefix: this many letters or digits.
constexpr std::size_t kDrawnNameLength = 6;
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
// Each retry means that another run took the name just drawn.
constexpr int kNameAttempts = 100;

std::atomic<void (*)(const fs::path&)> listedHook{nullptr};
std::atomic<void (*)(const fs::path&)> checkedHook{nullptr};

// A run folder opened once. Everything done to it and in it goes through
// these descriptors, so that a link put in the place of its name (or of a
// name inside it) is never followed: the folder that was checked is the one
// that is locked and emptied, and its name is removed only while it still
// names that folder.
struct OpenRunFolder {
  int parent = -1;   // the folder holding it
  std::string name;  // its name there
  int folder = -1;
  fs::path shownAs;  // for hooks
};

struct StopState {
  std::mutex mutex;                     // held by whoever ends the process, and from then on
  std::optional<OpenRunFolder> folder;  // the run folder while one exists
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

int EmptyFolder(int folder, const char* spare, bool& again);

// Removes the entry `name` of the open folder `folder`: a file or a link
// itself, a subfolder opened without following a link and emptied first. An
// entry that vanished or changed its kind under the removal sets `again` (the
// next pass meets what took its place). 0, or the errno of a failure.
int RemoveEntry(int folder, const std::string& name, bool& again) {
  const auto changed = [&again] {
    again = true;
    return 0;
  };
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? changed() : errno;
  if (!S_ISDIR(info.st_mode)) {
    if (::unlinkat(folder, name.c_str(), 0) == 0) return 0;
    return errno == ENOENT || errno == EISDIR ? changed() : errno;
  }
  const FileDescriptor subfolder = OpenFolderAt(folder, name);
  if (!subfolder.Valid()) return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? changed() : errno;
  if (const int failed = EmptyFolder(subfolder.Get(), nullptr, again)) return failed;
  if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0) return 0;
  return errno == ENOENT || errno == ENOTEMPTY || errno == EEXIST || errno == ENOTDIR ? changed() : errno;
}

// Removes every entry of the open folder but `spare` (nullptr: none).
int EmptyFolder(int folder, const char* spare, bool& again) {
  int error = 0;
  for (const std::string& name : FolderEntryNames(folder, error)) {
    if (spare && name == spare) continue;
    if (const int failed = RemoveEntry(folder, name, again)) return failed;
  }
  return error;
}

// True while the folder's name in its parent is still the folder, or is gone.
bool NameStillHolds(const OpenRunFolder& run, bool& gone) {
  struct stat named {};
  struct stat opened {};
  gone = ::fstatat(run.parent, run.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  return !gone && ::fstat(run.folder, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

bool RemoveRunFolderTree(const OpenRunFolder& run) {
  for (int pass = 0; pass < kRemovalPasses; ++pass) {
    int error = 0;
    const std::vector<std::string> entries = FolderEntryNames(run.folder, error);
    if (error != 0) return false;
    if (const auto hook = listedHook.load()) hook(run.shownAs);
    bool again = false;
    for (const std::string& entry : entries)
      if (entry != kLockName && entry != kRunFolderMarkName && RemoveEntry(run.folder, entry, again) != 0)
        return false;
    if (again) continue;
    // The lock, then the mark last: a removal cut short leaves a folder that
    // still proves itself a run folder, and that the next run clears at once.
    if (::unlinkat(run.folder, kLockName, 0) != 0 && errno != ENOENT) return false;
    if (::unlinkat(run.folder, kRunFolderMarkName, 0) != 0 && errno != ENOENT) return false;
    bool gone = false;
    if (!NameStillHolds(run, gone)) return gone;
    if (::unlinkat(run.parent, run.name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
    if (errno != ENOTEMPTY && errno != EEXIST) return false;
  }
  return false;
}

void RemoveRunFolder(const OpenRunFolder& run, bool keep) {
  if (keep) {
    // Marked before the lock goes, so that no later run takes the kept files for a left-over.
    const int fd = ::openat(run.folder, kKeptName, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    ::unlinkat(run.folder, kLockName, 0);
  } else {
    RemoveRunFolderTree(run);
  }
}

[[noreturn]] void StopAfterSignal(int signo) {
  StopState& state = State();
  state.stopping = true;
  state.mutex.lock();  // never unlocked: the process ends here
  if (const pid_t host = state.host.exchange(0); host > 0) KillHost(host);
  if (state.folder) RemoveRunFolder(*state.folder, state.keep);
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

// The folder `name` in `parent`, opened without following a link, when this
// user owns it (`info` then holds its state); else not Valid, with errno set.
FileDescriptor OpenOwnFolder(int parent, const std::string& name, struct stat& info) {
  FileDescriptor folder = OpenFolderAt(parent, name);
  if (!folder.Valid() || ::fstat(folder.Get(), &info) != 0) return FileDescriptor();
  if (info.st_uid == ::geteuid()) return folder;
  errno = EPERM;
  return FileDescriptor();
}

bool Kept(int folder) {
  struct stat info {};
  return ::fstatat(folder, kKeptName, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// A name MakeRunFolderIn could have drawn: the prefix and six letters or digits.
bool IsRunFolderName(const std::string& name) {
  if (name.rfind(kFolderPrefix, 0) != 0) return false;
  const std::string drawn = name.substr(std::strlen(kFolderPrefix));
  return drawn.size() == kDrawnNameLength && std::all_of(drawn.begin(), drawn.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c));
         });
}

// The mark is a plain file of its own name, never a link.
bool Marked(int folder) {
  struct stat info {};
  return ::fstatat(folder, kRunFolderMarkName, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

bool MarkRunFolder(int folder) {
  const int fd =
      ::openat(folder, kRunFolderMarkName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// This user's run folders whose lock is free (the runs that made them have
// ended), and those without lock file untouched for a minute (a run stopped
// while removing its folder: the lock went, the rest stayed). Only a folder
// that proves itself a run folder (its name as drawn, and its mark) is
// cleared: the parent may be the project's folder, where a folder of the
// user's may bear the same prefix. A folder another user owns is never ours to
// clear, whoever runs the clean-up (root too) and however free its lock is; a
// kept one stays too.
void ClearEndedRuns(int parent, const fs::path& parentPath) {
  int error = 0;
  for (const std::string& name : FolderEntryNames(parent, error)) {
    if (!IsRunFolderName(name)) continue;
    struct stat info {};
    const FileDescriptor folder = OpenOwnFolder(parent, name, info);
    if (!folder.Valid() || !Marked(folder.Get())) continue;
    const fs::path shownAs = parentPath / name;
    if (const auto hook = checkedHook.load()) hook(shownAs);
    if (Kept(folder.Get())) continue;
    // Held while the folder goes, so that no one else takes it for theirs meanwhile.
    const RunLock lock = RunLock::TakeExistingIn(folder.Get(), kLockName, shownAs / kLockName);
    const bool leftUnlocked = lock.Status() == RunLockStatus::kAbsent &&
                              std::time(nullptr) - info.st_mtime >= kUnlockedFolderSeconds;
    if (lock.Held() || leftUnlocked) RemoveRunFolderTree(OpenRunFolder{parent, name, folder.Get(), shownAs});
  }
}

// A new folder "kovra-report." + six letters or digits in `parent`, mode 0700
// (as mkdtemp makes one); its name, or "" with errno set.
std::string MakeRunFolderIn(int parent) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = kFolderPrefix + RandomNamePart();
    if (::mkdirat(parent, name.c_str(), 0700) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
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
  fs::path path = folder.lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  const FileDescriptor parent = OpenFolder(path.has_parent_path() ? path.parent_path().string() : ".");
  if (!parent.Valid()) return errno == ENOENT;
  const std::string name = path.filename().string();
  const FileDescriptor opened = OpenFolderAt(parent.Get(), name);
  if (!opened.Valid()) return errno == ENOENT;
  return RemoveRunFolderTree(OpenRunFolder{parent.Get(), name, opened.Get(), folder});
}

void SetRemovalListedHook(void (*hook)(const fs::path& folder)) {
  listedHook.store(hook);
}

void SetClearCheckedHook(void (*hook)(const fs::path& folder)) {
  checkedHook.store(hook);
}

void EndStopHandling() {
  State().mutex.lock();  // never unlocked: the process ends with its own exit code
}

ReportRunFolder::ReportRunFolder(const fs::path& parent, bool keep) : keep_(keep) {
  parent_ = OpenFolder(parent.string());
  if (parent_.Valid()) {
    ClearEndedRuns(parent_.Get(), parent);
    name_ = MakeRunFolderIn(parent_.Get());
  }
  // Made just now, but its name may have been taken over since: what is opened must be ours.
  struct stat info {};
  if (!name_.empty()) folder_ = OpenOwnFolder(parent_.Get(), name_, info);
  if (!folder_.Valid()) {
    problem_ = "The folder for the laminated model files cannot be made in " + parent.string() + " (" +
               std::strerror(errno) + ")";
    return;
  }
  const fs::path folder = parent / name_;
  const OpenRunFolder run{parent_.Get(), name_, folder_.Get(), folder};
  if (!MarkRunFolder(folder_.Get())) {
    problem_ =
        "The folder for the laminated model files cannot be marked as a run folder: " + folder.string() +
        " (" + std::strerror(errno) + ")";
    ::unlinkat(parent_.Get(), name_.c_str(), AT_REMOVEDIR);
    return;
  }
  lock_ = RunLock::TakeIn(folder_.Get(), kLockName, folder / kLockName);
  if (!lock_.Held()) {
    problem_ = "The folder for the laminated model files cannot be locked: " + folder.string() + " (" +
               lock_.Error() + ")";
    RemoveRunFolderTree(run);
    return;
  }
  StopState& state = State();
  const std::lock_guard guard(state.mutex);
  state.folder = run;
  state.keep = keep;
  path_ = folder;
}

ReportRunFolder::~ReportRunFolder() {
  if (path_.empty()) return;
  StopState& state = State();
  // A stop signal that is being handled holds the mutex and ends the process.
  const std::lock_guard guard(state.mutex);
  state.folder.reset();
  RemoveRunFolder(OpenRunFolder{parent_.Get(), name_, folder_.Get(), path_}, keep_);
  lock_.Release();
}

}  // namespace kovra
