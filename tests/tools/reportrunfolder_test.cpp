// kovra-report's run folder: removed whole when a stop meets the broken-off run
// cleaning up, and what ended runs left cleared by the next run.
#include "tools/reportrunfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

// The files a laminated run leaves in its folder, the project's lock and the
// folder's mark among them.
void FillLikeARun(const fs::path& folder) {
  for (const char* name : {"P.KVNM", "P.OUT", "P_Step1.chr", ".P.lock", "seams/P_1.txt", "seams/P_2.txt"})
    WriteFile(folder / name, name);
  WriteFile(folder / kRunFolderMarkName, "");
}

// What the broken-off run does meanwhile: it releases its project's lock, and
// here also a file in a subfolder goes under the removal.
void RemoveProjectLock(const fs::path& folder) {
  ::unlink((folder / ".P.lock").c_str());
  ::unlink((folder / "seams" / "P_2.txt").c_str());
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReportRunFolderTest : public ::testing::Test {
protected:
  ~ReportRunFolderTest() override {
    SetRemovalListedHook(nullptr);
    SetClearCheckedHook(nullptr);
  }
  ScratchFolder scratch_;
};

// Where SwapForLink moves a run folder to and what the link it leaves names.
struct Swap {
  fs::path aside;
  fs::path target;
};
Swap swap;

// Puts a link to `swap.target` in the place of a run folder, which moves aside.
void SwapForLink(const fs::path& folder) {
  fs::rename(folder, swap.aside);
  fs::create_directory_symlink(swap.target, folder);
}

TEST_F(ReportRunFolderTest, RemovalGoesOnWhenEntriesVanishUnderIt) {
  const fs::path folder = scratch_.Path() / "kovra-report.Ab12Cd";
  FillLikeARun(folder);
  WriteFile(folder / ".lock", "");
  SetRemovalListedHook(RemoveProjectLock);
  EXPECT_TRUE(RemoveRunFolderTree(folder));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
}

// The stop signal comes while the host runs: the stop kills the host, and the
// run's own failure path, woken by the host's end, must not clean up under the
// removal; the project lock also vanishes between listing and removal.
TEST_F(ReportRunFolderTest, AStoppedRunLeavesNoRunFolder) {
  const fs::path parent = scratch_.Path() / "temp";
  fs::create_directories(parent);
  const fs::path wentOn = scratch_.Path() / "went-on";
  const pid_t report = ::fork();
  ASSERT_GE(report, 0);
  if (report == 0) {
    ::alarm(60);  // a stop that never ends the process fails the test instead of hanging it
    InstallStopHandlers();
    const ReportRunFolder folder(parent, false);
    if (!folder.Made()) ::_exit(90);
    FillLikeARun(folder.Path());
    SetRemovalListedHook(RemoveProjectLock);
    const pid_t host = ::fork();
    if (host == 0) {
      for (;;) ::pause();
    }
    SetRunningHost(host);
    ::raise(SIGTERM);
    int status = 0;
    ::waitpid(host, &status, 0);
    SetRunningHost(0);
    // The failure path of a run whose host was killed.
    ::unlink((folder.Path() / ".P.lock").c_str());
    WriteFile(wentOn, "the broken-off run went on");
    ::_exit(91);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(report, &status, 0), report);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(Names(parent), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(wentOn));
}

// Left by ended runs: a folder whose lock is free (killed), one without lock
// untouched for two minutes (stopped while it was removed). Kept, live and
// young folders and other names stay, also a kept one whose run was killed
// between marking it and letting its lock go.
TEST_F(ReportRunFolderTest, TheNextRunClearsWhatEndedRunsLeft) {
  const fs::path parent = scratch_.Path();
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  fs::path kept;
  {
    const ReportRunFolder keep(parent, true);
    ASSERT_TRUE(keep.Made()) << keep.Problem();
    kept = keep.Path();
    FillLikeARun(kept);
  }
  WriteFile(parent / "kovra-report.Killed" / ".lock", "");
  WriteFile(parent / "kovra-report.Killed" / kRunFolderMarkName, "");
  FillLikeARun(parent / "kovra-report.Marked");
  WriteFile(parent / "kovra-report.Marked" / ".kept", "");
  WriteFile(parent / "kovra-report.Marked" / ".lock", "");
  FillLikeARun(parent / "kovra-report.CutOff");
  FillLikeARun(parent / "kovra-report.Young1");
  FillLikeARun(parent / "kovra-report.Live01");
  const RunLock live = RunLock::Take(parent / "kovra-report.Live01" / ".lock");
  ASSERT_TRUE(live.Held());
  FillLikeARun(parent / "other.Ab12Cd");
  for (const fs::path& folder :
       {kept, parent / "kovra-report.Killed", parent / "kovra-report.Marked", parent / "kovra-report.CutOff",
        parent / "kovra-report.Live01", parent / "other.Ab12Cd"})
    fs::last_write_time(folder, twoMinutesAgo);

  const ReportRunFolder next(parent, false);
  ASSERT_TRUE(next.Made()) << next.Problem();
  std::vector<std::string> expected{kept.filename().string(), next.Path().filename().string(),
                                    "kovra-report.Live01",    "kovra-report.Marked",
                                    "kovra-report.Young1",    "other.Ab12Cd"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(parent), expected);
  EXPECT_EQ(ReadFile(kept / "P.OUT"), "P.OUT") << "kept files stay whole";
  EXPECT_EQ(ReadFile(parent / "kovra-report.Marked" / "P.OUT"), "P.OUT");
  EXPECT_FALSE(fs::exists(kept / ".lock"));
}

// The parent may be the project's own folder (no private folder could be
// made): folders of the user's there that merely bear the prefix, with a free
// lock file and untouched for hours, keep everything; only a folder that
// proves itself a run folder by its drawn name and its mark goes.
TEST_F(ReportRunFolderTest, TheUsersOwnFoldersOfThePrefixStay) {
  const fs::path parent = scratch_.Path() / "project";
  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* name : {"kovra-report.drafts", "kovra-report.Drafts"}) {
    WriteFile(parent / name / "draft.txt", "the user's draft");
    WriteFile(parent / name / ".lock", "");
  }
  WriteFile(parent / "kovra-report.empty" / ".keep", "");
  fs::remove(parent / "kovra-report.empty" / ".keep");
  FillLikeARun(parent / "kovra-report.drafts-2026");  // marked, but no name this program draws
  WriteFile(parent / "kovra-report.Killed" / ".lock", "");
  FillLikeARun(parent / "kovra-report.Killed");
  for (const char* name : {"kovra-report.drafts", "kovra-report.Drafts", "kovra-report.empty",
                           "kovra-report.drafts-2026", "kovra-report.Killed"})
    fs::last_write_time(parent / name, twoHoursAgo);

  const ReportRunFolder next(parent, false);
  ASSERT_TRUE(next.Made()) << next.Problem();
  std::vector<std::string> expected{next.Path().filename().string(), "kovra-report.Drafts",
                                    "kovra-report.drafts", "kovra-report.drafts-2026", "kovra-report.empty"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(parent), expected);
  for (const char* name : {"kovra-report.drafts", "kovra-report.Drafts"})
    EXPECT_EQ(ReadFile(parent / name / "draft.txt"), "the user's draft") << name;
}

// A run folder of ours swapped for a link to another folder that looks like
// an ended run: in the start-up clean-up after the folder was opened and
// checked (before its lock is taken), and under a live run before its end
// removes the folder. No link is followed: its target keeps every file, the
// link stays, and the folder that was opened is the one cleared.
TEST_F(ReportRunFolderTest, AFolderSwappedForALinkKeepsTheLinksTargetWhole) {
  for (const bool inCleanUp : {true, false}) {
    SCOPED_TRACE(inCleanUp ? "in the start-up clean-up" : "under a live run");
    const fs::path base = scratch_.Path() / (inCleanUp ? "clean-up" : "live-run");
    const fs::path parent = base / "temp";
    fs::create_directories(parent);
    swap = {base / "aside", base / "target"};
    FillLikeARun(swap.target);
    WriteFile(swap.target / ".lock", "");
    const std::vector<std::string> targetNames = Names(swap.target);
    fs::path swapped;
    if (inCleanUp) {
      swapped = parent / "kovra-report.Ended1";
      FillLikeARun(swapped);
      WriteFile(swapped / ".lock", "");
      SetClearCheckedHook(SwapForLink);
      const ReportRunFolder next(parent, false);
      SetClearCheckedHook(nullptr);
      ASSERT_TRUE(next.Made()) << next.Problem();
    } else {
      const ReportRunFolder live(parent, false);
      ASSERT_TRUE(live.Made()) << live.Problem();
      swapped = live.Path();
      FillLikeARun(swapped);
      SwapForLink(swapped);
    }
    EXPECT_EQ(Names(swap.target), targetNames);
    EXPECT_EQ(ReadFile(swap.target / "seams" / "P_1.txt"), "seams/P_1.txt");
    EXPECT_TRUE(fs::is_symlink(swapped));
    EXPECT_EQ(Names(swap.aside), std::vector<std::string>{});
  }
}

// Gives a folder and everything in it (not following links) to another user;
// only root can. False where this process cannot.
bool GiveToAnotherUser(const fs::path& folder) {
  constexpr uid_t kOther = 65534;  // nobody
  if (::geteuid() != 0) return false;
  if (::lchown(folder.c_str(), kOther, kOther) != 0) return false;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (::lchown(entry.path().c_str(), kOther, kOther) != 0) return false;
  return true;
}

// Another user's folders of this name stay whatever their lock says: a free
// lock, none at all. Links of this name stay too, and so does what they point
// to, even one of this user's ended runs.
TEST_F(ReportRunFolderTest, TheNextRunLeavesOtherUsersFoldersAlone) {
  const fs::path parent = scratch_.Path() / "temp";
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  WriteFile(parent / "kovra-report.Theirs" / ".lock", "");
  FillLikeARun(parent / "kovra-report.Theirs");
  FillLikeARun(parent / "kovra-report.NoLock");
  if (!GiveToAnotherUser(parent / "kovra-report.Theirs") ||
      !GiveToAnotherUser(parent / "kovra-report.NoLock"))
    GTEST_SKIP() << "giving a folder to another user needs root";
  const fs::path ours = scratch_.Path() / "kovra-report.Ours01";
  WriteFile(ours / ".lock", "");
  FillLikeARun(ours);
  fs::create_directory_symlink(ours, parent / "kovra-report.Linked");
  for (const fs::path& folder : {parent / "kovra-report.Theirs", parent / "kovra-report.NoLock", ours})
    fs::last_write_time(folder, twoMinutesAgo);

  const ReportRunFolder next(parent, false);
  ASSERT_TRUE(next.Made()) << next.Problem();
  std::vector<std::string> expected{next.Path().filename().string(), "kovra-report.Linked",
                                    "kovra-report.NoLock", "kovra-report.Theirs"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(parent), expected);
  for (const fs::path& folder : {parent / "kovra-report.Theirs", parent / "kovra-report.NoLock", ours})
    EXPECT_EQ(ReadFile(folder / "P.OUT"), "P.OUT") << folder;
  EXPECT_TRUE(fs::exists(parent / "kovra-report.Theirs" / ".lock"));
}

}  // namespace
}  // namespace kovra
