// The QProcess runner and the laminated run with a fake host program: exit codes, standard error, cancel.
#include "app/platform/qtprocessrunner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <chrono>

#include "app/engine/nembabridge.h"
#include "app/engine/runlock.h"
#include "app/ui/frmnembacalc.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

ProjectState PanelProject() {
  ProjectState project;
  project.FileName = "/home/u/panel.KVN";
  project.CalcParms = test::WorkedExamplePanel();  // English, development load
  project.CalcParms.LoadingCondition = 3;
  project.CalcParms.ExtentActiveGob = 1000;
  return project;
}

NembaRunSetup FakeHostSetup(const fs::path& folder) {
  return {test::BridgeData("fakehost.sh"), folder, 3};
}

class FakeHostTest : public ::testing::Test {
protected:
  fs::path Folder() const { return scratch_.Path() / "Temp"; }
  NembaRunSetup RunSetup() const { return FakeHostSetup(Folder()); }
  ProjectState Project() const { return PanelProject(); }

  test::ScratchFolder scratch_;
  QtProcessRunner runner_{10};
};

TEST_F(FakeHostTest, SuccessfulHostLeavesResults) {
  ScopedEnv summary("FAKE_HOST_SUMMARY", test::BridgeData("english-lc4.csv").string());
  const NembaRunResult run = RunNembaModel(runner_, RunSetup(), Project());
  ASSERT_EQ(run.status, NembaRunStatus::kDone) << run.message;
  EXPECT_DOUBLE_EQ(run.results.NembaSF[1], 2.345678);
}

TEST_F(FakeHostTest, FatalExitCodeShowsHostsStandardErrorAndNoResults) {
  ScopedEnv summary("FAKE_HOST_SUMMARY", test::BridgeData("english-lc4.csv").string());
  ScopedEnv exitCode("FAKE_HOST_EXIT", "5");
  ScopedEnv message("FAKE_HOST_STDERR", "Material Code Out of Range in Element Stress Routine - ES5");
  const NembaRunResult run = RunNembaModel(runner_, RunSetup(), Project());
  EXPECT_EQ(run.status, NembaRunStatus::kFailed);
  EXPECT_NE(run.message.find("error code 5"), std::string::npos) << run.message;
  EXPECT_NE(run.message.find("Routine - ES5"), std::string::npos) << run.message;
  // The fake host leaves no ".OUT" file: none is named for the user to look for.
  EXPECT_EQ(run.message.find(".OUT"), std::string::npos) << run.message;
  EXPECT_EQ(run.message.find("progress lines"), std::string::npos) << "standard output is not shown";
}

TEST_F(FakeHostTest, MissingHostCannotStart) {
  const ProcessOutcome outcome = runner_.Run(scratch_.Path() / "no-such-host", {"x"});
  EXPECT_EQ(outcome.status, ProcessOutcome::Status::kFailedToStart);
  EXPECT_FALSE(outcome.startError.empty());
}

TEST_F(FakeHostTest, CancelOfTheProgressWindowEndsTheHost) {
  const fs::path pidFile = scratch_.Path() / "host.pid";
  ScopedEnv sleep("FAKE_HOST_SLEEP", "60");
  ScopedEnv pid("FAKE_HOST_PIDFILE", pidFile.string());
  frmNembaCalc progress;
  progress.show();
  // Press Cancel once the host runs.
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (fs::exists(pidFile) && fs::file_size(pidFile) > 0) {
      press.stop();
      progress.findChild<QPushButton*>("cmdCancel")->click();
    }
  });
  press.start(10);
  const NembaRunResult run =
      RunNembaModel(runner_, RunSetup(), Project(), [&] { return progress.NembaCancel(); });
  EXPECT_EQ(run.status, NembaRunStatus::kCancelled);
  EXPECT_TRUE(run.message.empty());
  const int hostPid = std::stoi(test::ReadFile(pidFile));
  EXPECT_EQ(::kill(hostPid, 0), -1) << "the host still runs";
  EXPECT_EQ(errno, ESRCH);
}

// Alive, and not only a zombie that no longer runs.
bool Alive(int pid) {
  if (::kill(pid, 0) != 0) return false;
  const std::string stat = test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || stat.compare(end, 3, ") Z") != 0;
}

// A program killed outright leaves its lock file in place, free: here its part
// of the lock goes the same way while the host it started keeps running.
TEST_F(FakeHostTest, TheHostHoldsTheLockItIsHandedUntilItEnds) {
  fs::create_directories(Folder());
  const fs::path lockFile = Folder() / ".panel.lock";
  RunLock lock = RunLock::Take(lockFile);
  ASSERT_TRUE(lock.Held()) << lock.Error();
  const fs::path pidFile = scratch_.Path() / "host.pid";
  ScopedEnv sleep("FAKE_HOST_SLEEP", "600");
  ScopedEnv pid("FAKE_HOST_PIDFILE", pidFile.string());
  RunLockStatus whileTheHostRuns = RunLockStatus::kAbsent;
  const ProcessOutcome outcome =
      runner_.RunHoldingLock(RunSetup().hostProgram, {(Folder() / "panel.KVNM").string()}, lock, [&] {
        if (!fs::exists(pidFile) || fs::file_size(pidFile) == 0) return false;
        const fs::path kept = scratch_.Path() / "kept";
        fs::create_hard_link(lockFile, kept);
        lock.Release();
        fs::rename(kept, lockFile);
        whileTheHostRuns = RunLock::TakeExisting(lockFile).Status();
        return true;
      });
  EXPECT_EQ(outcome.status, ProcessOutcome::Status::kCancelled);
  EXPECT_EQ(whileTheHostRuns, RunLockStatus::kBusy);
  EXPECT_TRUE(RunLock::TakeExisting(lockFile).Held()) << "the lock outlived its host";
}

// Run by the test below in a child process: the program in the middle of a
// laminated run, until it is killed.
TEST(KilledProgramTest, LaminatedRunBody) {
  const QByteArray folder = qgetenv("KOVRA_KILLED_RUN_FOLDER");
  if (folder.isEmpty()) GTEST_SKIP() << "run by AKilledProgramsHostNeverOutlivesItsLock";
  QtProcessRunner runner;
  RunNembaModel(runner, FakeHostSetup(folder.toStdString()), PanelProject());
}

// Records whether another program still ran when this runner started its host.
class WatchingRunner : public QtProcessRunner {
public:
  explicit WatchingRunner(int watched) : watched_(watched) {}
  ProcessOutcome RunHoldingLock(const fs::path& program, const std::vector<std::string>& arguments,
                                const RunLock& lock, const std::function<bool()>& cancelRequested) override {
    watchedRanAtStart = Alive(watched_);
    return QtProcessRunner::RunHoldingLock(program, arguments, lock, cancelRequested);
  }
  bool watchedRanAtStart = false;

private:
  int watched_;
};

// When the program was killed outright (a crash, a forced quit), its host went
// on writing into the run's files for a while after their lock had ended with
// the program, and a second run of a project of that name could start meanwhile
// and read the first one's results as its own. Now the host ends with the
// program, and the files stay locked until it has.
TEST_F(FakeHostTest, AKilledProgramsHostNeverOutlivesItsLock) {
  const fs::path pidFile = scratch_.Path() / "host.pid";
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KOVRA_KILLED_RUN_FOLDER", QString::fromStdString(Folder().string()));
  env.insert("FAKE_HOST_SLEEP", "600");
  env.insert("FAKE_HOST_PIDFILE", QString::fromStdString(pidFile.string()));
  env.insert("FAKE_HOST_SUMMARY", QString::fromStdString(test::BridgeData("english-lc4.csv").string()));
  program.setProcessEnvironment(env);
  program.setStandardOutputFile(QProcess::nullDevice());
  program.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=KilledProgramTest.LaminatedRunBody"});
  ASSERT_TRUE(program.waitForStarted());
  while (!fs::exists(pidFile) || fs::file_size(pidFile) == 0)
    ASSERT_FALSE(program.waitForFinished(5)) << "the program ended before its host ran";
  const int host = std::stoi(test::ReadFile(pidFile));
  // Whatever the outcome, no host is left sleeping behind the test.
  struct EndHost {
    int pid;
    ~EndHost() {
      if (Alive(pid)) ::kill(pid, SIGKILL);
    }
  } endHost{host};
  EXPECT_EQ(RunNembaModel(runner_, RunSetup(), Project()).status, NembaRunStatus::kNotStarted);

  program.kill();
  ASSERT_TRUE(program.waitForFinished());
  ScopedEnv summary("FAKE_HOST_SUMMARY", test::BridgeData("english-lc4.csv").string());
  WatchingRunner watching(host);
  NembaRunResult second;
  // Generous: the host is gone within milliseconds; one that outlives its program sleeps for minutes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    second = RunNembaModel(watching, RunSetup(), Project());
    if (second.status != NembaRunStatus::kNotStarted) break;
    ASSERT_NE(second.message.find("Another laminated model run"), std::string::npos) << second.message;
    QThread::msleep(5);
  } while (std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(second.status, NembaRunStatus::kDone) << second.message;
  EXPECT_FALSE(watching.watchedRanAtStart) << "a second run started while the first one's host still ran";
  EXPECT_FALSE(Alive(host));
}

}  // namespace
}  // namespace kovra
