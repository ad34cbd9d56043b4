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

bool SameFile(int fd, const fs::path& file) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

bool LinkUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// A new lock file, locked before it gets its name, so that a cleaner never finds
// it free while its run starts. A file system without hard links gets the file
// made in place instead: two runs may then both see it new, and one of them
// finds it busy. Returns the locked descriptor, or -1 with errno (EEXIST: the
// name was taken meanwhile, try again).
int CreateLocked(const fs::path& lockFile) {
  std::string pattern = lockFile.string() + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  int error = 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::link(pattern.c_str(), lockFile.c_str()) != 0) error = errno;
  ::unlink(pattern.c_str());
  if (error == 0) return fd;
  ::close(fd);
  if (!LinkUnsupported(error)) {
    errno = error;
    return -1;
  }
  fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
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
      fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, RunLockStatus::kFailed)),
      error_(std::move(other.error_)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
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

RunLock RunLock::Acquire(const fs::path& lockFile, bool create) {
  RunLock lock;
  lock.file_ = lockFile;
  auto finish = [&lock](RunLockStatus status, int fd = -1, int error = 0) {
    lock.status_ = status;
    lock.fd_ = fd;
    if (error != 0) lock.error_ = std::strerror(error);
    return std::move(lock);
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      if (errno != ENOENT) return finish(RunLockStatus::kFailed, -1, errno);
      if (!create) return finish(RunLockStatus::kAbsent);
      const int created = CreateLocked(lockFile);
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
    if (SameFile(fd, lockFile)) return finish(RunLockStatus::kHeld, fd);
    ::close(fd);
  }
  lock.error_ = "it keeps being replaced";
  lock.status_ = RunLockStatus::kFailed;
  return lock;
}

void RunLock::Release() {
  if (fd_ < 0) return;
  // Removed before the lock ends: whoever opened it meanwhile sees a file that is no longer the lock.
  if (SameFile(fd_, file_)) ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
  status_ = RunLockStatus::kAbsent;
}

}  // namespace kovra
