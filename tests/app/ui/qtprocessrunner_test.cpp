// The QProcess runner and the laminated run with a fake host program: exit codes, standard error, cancel.
#include "app/platform/qtprocessrunner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

#include "app/engine/nembabridge.h"
#include "app/ui/frmnembacalc.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

class FakeHostTest : public ::testing::Test {
protected:
  fs::path Folder() const { return scratch_.Path() / "Temp"; }
  NembaRunSetup RunSetup() const { return {test::BridgeData("fakehost.sh"), Folder(), 3}; }
  ProjectState Project() const {
    ProjectState project;
    project.FileName = "/home/u/panel.KVN";
    project.CalcParms = test::WorkedExamplePanel();  // English, development load
    project.CalcParms.LoadingCondition = 3;
    project.CalcParms.ExtentActiveGob = 1000;
    return project;
  }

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

}  // namespace
}  // namespace kovra
