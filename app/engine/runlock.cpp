// The advisory lock of a run's files: flock on a lock file that is linked into place already locked.
#include "app/engine/runlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kovra {

namespace fs = std::filesystem;

namespace {

// Each retry means that a run released the file between our open and our flock;
// a handful in a row only happens when something keeps replacing the file.
constexpr int kAttempts = 16;

bool SameFile(int fd, int folder, const std::string& name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool LinkUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// A new file beside `name` in `folder`, named `name` + "." + six letters or
// digits; its descriptor, or -1 with errno.
int CreateBeside(int folder, const std::string& name, std::string& made) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    made = name + "." + RandomNamePart();
    const int fd = ::openat(folder, made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A new lock file, locked before it gets its name, so that a cleaner never finds
// it free while its run starts. A file system without hard links gets the file
// made in place instead: two runs may then both see it new, and one of them
// finds it busy. Returns the locked descriptor, or -1 with errno (EEXIST: the
// name was taken meanwhile, try again).
int CreateLocked(int folder, const std::string& name) {
  std::string made;
  int fd = CreateBeside(folder, name, made);
  if (fd < 0) return -1;
  int error = 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::linkat(folder, made.c_str(), folder, name.c_str(), 0) != 0)
    error = errno;
  ::unlinkat(folder, made.c_str(), 0);
  if (error == 0) return fd;
  ::close(fd);
  if (!LinkUnsupported(error)) {
    errno = error;
    return -1;
  }
  fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

}  // namespace

RunLock::~RunLock() {
  Release();
}

RunLock::RunLock(RunLock&& other) noexcept
    : file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      folder_(std::move(other.folder_)),
      fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, RunLockStatus::kFailed)),
      error_(std::move(other.error_)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    name_ = std::move(other.name_);
    folder_ = std::move(other.folder_);
    fd_ = std::exchange(other.fd_, -1);
    status_ = std::exchange(other.status_, RunLockStatus::kFailed);
    error_ = std::move(other.error_);
  }
  return *this;
}

RunLock RunLock::Take(const fs::path& lockFile) {
  return Acquire(lockFile, true);
}

RunLock RunLock::TakeExisting(const fs::path& lockFile) {
  return Acquire(lockFile, false);
}

RunLock RunLock::TakeIn(int folder, const std::string& name, const fs::path& shownAs) {
  return Acquire(folder, name, shownAs, true);
}

RunLock RunLock::TakeExistingIn(int folder, const std::string& name, const fs::path& shownAs) {
  return Acquire(folder, name, shownAs, false);
}

RunLock RunLock::Acquire(const fs::path& lockFile, bool create) {
  const FileDescriptor folder =
      OpenFolder(lockFile.has_parent_path() ? lockFile.parent_path().string() : std::string("."));
  if (!folder.Valid()) {
    RunLock lock;
    lock.file_ = lockFile;
    lock.error_ = std::strerror(errno);
    return lock;
  }
  return Acquire(folder.Get(), lockFile.filename().string(), lockFile, create);
}

RunLock RunLock::Acquire(int folder, const std::string& name, const fs::path& shownAs, bool create) {
  RunLock lock;
  lock.file_ = shownAs;
  lock.name_ = name;
  auto finish = [&lock](RunLockStatus status, int fd = -1, int error = 0) {
    lock.status_ = status;
    lock.fd_ = fd;
    if (error != 0) lock.error_ = std::strerror(error);
    if (fd < 0) lock.folder_.Close();
    return std::move(lock);
  };
  lock.folder_ = FileDescriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!lock.folder_.Valid()) return finish(RunLockStatus::kFailed, -1, errno);
  const int at = lock.folder_.Get();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::openat(at, name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      if (errno != ENOENT) return finish(RunLockStatus::kFailed, -1, errno);
      if (!create) return finish(RunLockStatus::kAbsent);
      const int created = CreateLocked(at, name);
      if (created >= 0) return finish(RunLockStatus::kHeld, created);
      if (errno != EEXIST) return finish(RunLockStatus::kFailed, -1, errno);
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return finish(RunLockStatus::kBusy);
      if (error == EINTR) continue;
      return finish(RunLockStatus::kFailed, -1, error);
    }
    // The run that held it may have released (and removed) it before our flock.
    if (SameFile(fd, at, name)) return finish(RunLockStatus::kHeld, fd);
    ::close(fd);
  }
  RunLock failed = finish(RunLockStatus::kFailed);
  failed.error_ = "it keeps being replaced";
  return failed;
}

void RunLock::Release() {
  if (fd_ >= 0) {
    // Removed before the lock ends: whoever opened it meanwhile sees a file that is no longer the lock.
    if (SameFile(fd_, folder_.Get(), name_)) ::unlinkat(folder_.Get(), name_.c_str(), 0);
    ::close(fd_);
    fd_ = -1;
    status_ = RunLockStatus::kAbsent;
  }
  folder_.Close();
}

}  // namespace kovra
