// The external viewer's starter: a program that cannot start is refused at
// once; one that ends with a failure is told later, with the file it was to
// open and its own last words; one that opens the file, or still runs, is not.
#include "app/platform/qtprocessstarter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <optional>
#include <string>

#include "tests/support/startedprograms.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

TEST(QtProcessStarter, TellsEveryWayTheViewerDidNotOpenTheFileAndNothingElse) {
  test::ScratchFolder scratch;
  const auto script = [&scratch](const std::string& name, const std::string& body) {
    return test::WriteFileIn(scratch, name, body);
  };
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    bool started;
    std::optional<std::string> reason;  // none: nothing told
  };
  const std::string file = (scratch.Path() / "copy.txt").string();
  const Case cases[] = {
      {"opened", "true", {file}, true, std::nullopt},
      {"viewer exits with a failure", "false", {file}, true, "The program false ended with code 1."},
      {"no handler for the file",
       "sh",
       {script("refuses.sh", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n"), file},
       true,
       "xdg-open: no method available for opening '" + file + "'"},
      {"viewer crashes",
       "sh",
       {script("crashes.sh", "kill -SEGV $$\n"), file},
       true,
       "The program sh stopped unexpectedly."},
      {"viewer missing", "/no/such/viewer", {file}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::string> told;
    std::string toldFile;
    int nTold = 0;
    QtProcessStarter starter([&](const std::string& opened, const std::string& reason) {
      toldFile = opened;
      told = reason;
      ++nTold;
    });
    EXPECT_EQ(starter.StartDetached(c.program, c.arguments), c.started) << c.name;
    ASSERT_TRUE(test::StartedProgramsEnded()) << c.name;
    EXPECT_EQ(told, c.reason) << c.name;
    EXPECT_LE(nTold, 1) << c.name;
    if (told) {
      EXPECT_EQ(toldFile, file) << c.name;
    }
  }
}

// The window never waits for the viewer: the start returns while it still runs,
// and a viewer that outlives its starter tells no one.
TEST(QtProcessStarter, ReturnsWhileTheViewerRunsAndOutlivesItsStarterQuietly) {
  bool told = false;
  {
    QtProcessStarter starter([&](const std::string&, const std::string&) { told = true; });
    ASSERT_TRUE(starter.StartDetached("sh", {"-c", "sleep 1; exit 2"}));
    const auto running = QCoreApplication::instance()->findChildren<QProcess*>();
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.front()->state(), QProcess::Running);
  }
  ASSERT_TRUE(test::StartedProgramsEnded());
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace kovra
