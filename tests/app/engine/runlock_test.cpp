// Tests of the run lock: one holder at a time, across processes, released by a killed holder.
#include "app/engine/runlock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

class RunLockTest : public ::testing::Test {
protected:
  fs::path LockFile() const { return scratch_.Path() / ".panel.lock"; }

  // A child process that takes the lock, says so through a pipe and waits to be killed.
  pid_t HoldInChild() {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      RunLock lock = RunLock::Take(LockFile());
      const char held = lock.Held() ? 'y' : 'n';
      [[maybe_unused]] const ssize_t n = ::write(fds[1], &held, 1);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char held = 0;
    const ssize_t n = ::read(fds[0], &held, 1);
    ::close(fds[0]);
    return n == 1 && held == 'y' ? child : -1;
  }

  static void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }

  test::ScratchFolder scratch_;
};

TEST_F(RunLockTest, OneHolderAtATimeAndTheFileGoesWithTheLock) {
  RunLock first = RunLock::Take(LockFile());
  ASSERT_TRUE(first.Held()) << first.Error();
  EXPECT_TRUE(fs::exists(LockFile()));
  // A second run of this very process finds it taken as well.
  EXPECT_EQ(RunLock::Take(LockFile()).Status(), RunLockStatus::kBusy);
  EXPECT_EQ(RunLock::TakeExisting(LockFile()).Status(), RunLockStatus::kBusy);

  RunLock moved = std::move(first);
  EXPECT_FALSE(first.Held());
  EXPECT_EQ(RunLock::Take(LockFile()).Status(), RunLockStatus::kBusy);
  moved.Release();
  EXPECT_FALSE(moved.Held());
  EXPECT_FALSE(fs::exists(LockFile()));
  EXPECT_EQ(RunLock::TakeExisting(LockFile()).Status(), RunLockStatus::kAbsent);
  {
    const RunLock again = RunLock::Take(LockFile());
    EXPECT_TRUE(again.Held());
  }
  EXPECT_FALSE(fs::exists(LockFile())) << "the destructor releases";
  // Nothing but the lock file itself is left: the file it was made under is gone.
  EXPECT_TRUE(fs::is_empty(scratch_.Path()));
}

TEST_F(RunLockTest, AnotherProcessHoldsItUntilItIsKilled) {
  const pid_t child = HoldInChild();
  ASSERT_GT(child, 0);
  EXPECT_EQ(RunLock::Take(LockFile()).Status(), RunLockStatus::kBusy);
  EXPECT_EQ(RunLock::TakeExisting(LockFile()).Status(), RunLockStatus::kBusy);
  Kill(child);
  // The killed holder could not remove its file; the lock on it ended with the process.
  ASSERT_TRUE(fs::exists(LockFile()));
  RunLock takenOver = RunLock::TakeExisting(LockFile());
  EXPECT_TRUE(takenOver.Held()) << takenOver.Error();
}

TEST_F(RunLockTest, ALockFileThatCannotBeMadeOrIsALinkFails) {
  const RunLock noFolder = RunLock::Take(scratch_.Path() / "missing" / ".panel.lock");
  EXPECT_EQ(noFolder.Status(), RunLockStatus::kFailed);
  EXPECT_FALSE(noFolder.Error().empty());

  // A link would lock (and on release remove) a file somewhere else.
  test::WriteFile(scratch_.Path() / "elsewhere", "not a lock");
  fs::create_symlink(scratch_.Path() / "elsewhere", LockFile());
  EXPECT_EQ(RunLock::Take(LockFile()).Status(), RunLockStatus::kFailed);
  EXPECT_EQ(RunLock::TakeExisting(LockFile()).Status(), RunLockStatus::kFailed);
  EXPECT_EQ(test::ReadFile(scratch_.Path() / "elsewhere"), "not a lock");
}

// A started program must not keep its parent's lock: the lock ends when the parent lets it go.
TEST_F(RunLockTest, AStartedProgramDoesNotInheritTheLock) {
  RunLock lock = RunLock::Take(LockFile());
  ASSERT_TRUE(lock.Held());
  // The pipe closes when the child's exec has closed what it does not keep.
  int execed[2];
  ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(child, 0);
  ::close(execed[1]);
  char byte = 0;
  EXPECT_EQ(::read(execed[0], &byte, 1), 0);
  ::close(execed[0]);
  // The file stays while the lock is handed over by hand: keep the file, drop only the lock.
  const fs::path kept = scratch_.Path() / "kept";
  fs::create_hard_link(LockFile(), kept);
  lock.Release();
  fs::rename(kept, LockFile());
  const RunLock after = RunLock::TakeExisting(LockFile());
  EXPECT_TRUE(after.Held()) << "the started program still holds the lock";
  Kill(child);
}

}  // namespace
}  // namespace kovra
