// The desktop's opener: a failure to start, an exit with a failure or a crash
// is reported with the opener's own last words; a file opened is not.
#include "app/platform/desktopopener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <optional>
#include <string>

#include "tests/support/startedprograms.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

TEST(DesktopOpener, ReportsEveryWayOfNotOpeningTheFileAndNothingElse) {
  test::ScratchFolder scratch;
  // "sh" opens its file by running it: the file then plays the desktop's opener.
  const auto script = [&scratch](const std::string& name, const std::string& body) {
    return test::WriteFileIn(scratch, name, body);
  };
  struct Case {
    const char* name;
    std::string program;
    std::string file;
    std::optional<std::string> reason;  // none: opened, nothing reported
  };
  const Case cases[] = {
      {"opened", "sh", script("opens.sh", "echo opening >&2\nexit 0\n"), std::nullopt},
      {"no program for the file", "sh",
       script("refuses.sh",
              "echo 'first words' >&2\necho \"no method available for opening 'x.xlsx'\" >&2\nexit 3\n"),
       "no method available for opening 'x.xlsx'"},
      {"failure without words", "sh", script("silent.sh", "exit 4\n"), "The program sh ended with code 4."},
      {"crash", "sh", script("crashes.sh", "kill -SEGV $$\n"), "The program sh stopped unexpectedly."},
      {"opener missing", "/no/such/opener", "x.xlsx", "The program /no/such/opener could not be started."},
  };
  for (const Case& c : cases) {
    std::optional<std::string> reported;
    int nReports = 0;
    DesktopOpener(c.program).Open(c.file, [&](const std::string& reason) {
      reported = reason;
      ++nReports;
    });
    ASSERT_TRUE(test::StartedProgramsEnded()) << c.name;
    EXPECT_EQ(reported, c.reason) << c.name;
    EXPECT_LE(nReports, 1) << c.name;
  }
}

}  // namespace
}  // namespace kovra
