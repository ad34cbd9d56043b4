// An advisory lock on a run's files, held by the process that runs for as long as it runs.
#pragma once

#include <filesystem>
#include <string>

#include "app/shell/filehelpers.h"

namespace kovra {

enum class RunLockStatus {
  kHeld,    // this object holds the lock
  kBusy,    // another run (of this or another process) holds it
  kAbsent,  // TakeExisting only: there is no lock file
  kFailed,  // the lock file cannot be made or locked; Error() says why (a system error text)
};

// The lock is an flock on a lock file, so it ends with the process that holds
// it, also when that process is killed: a lock file left by a crashed run is
// taken over by the next. A lock file appears under its name only once it is
// locked, so a free lock file always means that its run has ended. Releasing
// removes the lock file. The descriptor is closed on exec: a started program
// holds the lock of its parent only when it is handed over on purpose
// (ProcessRunner::RunHoldingLock). An flock belongs to the open file, not to a
// process, so a program given a copy of the descriptor keeps the lock alive
// until it ends too, even when the parent is killed first; a lock taken anew by
// the program could not do that, because it would conflict with its parent's.
class RunLock {
public:
  RunLock() = default;
  ~RunLock();
  RunLock(RunLock&& other) noexcept;
  RunLock& operator=(RunLock&& other) noexcept;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Takes the lock of `lockFile` without waiting, making the file when it is
  // missing. The folder must exist; it is opened once (links on the way
  // followed, as the path names it), and the lock file is found, made and in
  // the end removed in that folder, whatever takes its name meanwhile.
  static RunLock Take(const std::filesystem::path& lockFile);
  // Takes the lock only when the file is there (kAbsent otherwise): how a
  // cleaner finds the folders of runs that have ended.
  static RunLock TakeExisting(const std::filesystem::path& lockFile);
  // The same for the lock file `name` in the folder open as `folder` (the
  // caller's descriptor; the lock keeps a copy of its own); `shownAs` is the
  // path File() gives.
  static RunLock TakeIn(int folder, const std::string& name, const std::filesystem::path& shownAs);
  static RunLock TakeExistingIn(int folder, const std::string& name, const std::filesystem::path& shownAs);

  RunLockStatus Status() const { return status_; }
  bool Held() const { return status_ == RunLockStatus::kHeld; }
  const std::string& Error() const { return error_; }
  const std::filesystem::path& File() const { return file_; }
  // The open descriptor that holds the lock, -1 when none is held. It stays
  // this object's: a started program may get a copy, never this one.
  int Descriptor() const { return Held() ? fd_ : -1; }

  // Removes the lock file (when it is still this lock's) and ends the lock;
  // Held() is false afterwards. The destructor releases too.
  void Release();

private:
  static RunLock Acquire(int folder, const std::string& name, const std::filesystem::path& shownAs,
                         bool create);
  static RunLock Acquire(const std::filesystem::path& lockFile, bool create);

  std::filesystem::path file_;
  std::string name_;  // in folder_
  FileDescriptor folder_;
  int fd_ = -1;
  RunLockStatus status_ = RunLockStatus::kFailed;
  std::string error_;
};

}  // namespace kovra
