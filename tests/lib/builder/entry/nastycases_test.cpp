// Hand-picked hostile case lines through the host program: each run ends by itself with the
// library's success or failure code, never with a signal and never by running on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/caserecordlayout.h"
#include "tests/lib/builder/entry/hostprocess.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace fs = std::filesystem;
using nemba::testing_support::ReadText;
using nemba::testing_support::ScratchFolder;
using nemba::testing_support::WriteText;

// Folder of the host binary, set at build time; the host is always started as kovra-nemba-run from
// it.
const fs::path kBin = KOVRA_BIN_DIR;
// A host still alive this long after its start counts as running on; RunHost then kills it and
// reports it unfinished.
constexpr auto kTimeLimit = std::chrono::seconds(60);

// What became of one host run.
struct RunOutcome {
  bool finished = false;  // false: killed at the time limit
  bool signalled = false;
  int code = -1;  // exit code or signal number
};

// Polls with WNOHANG every 5 ms instead of a blocking wait, so a host that hangs can be killed at
// the deadline. A failed start or a kill returns the default outcome: finished false and code -1.
RunOutcome RunHost(const fs::path& caseFile, const fs::path& errFile) {
  RunOutcome outcome;
  const pid_t pid = nemba::testing_support::StartHost(kBin / "kovra-nemba-run", {caseFile.string()}, errFile);
  const bool started = pid > 0;
  if (!started) return outcome;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.finished = true;
  // When a signal ended the run, code holds the signal number, so the test's failure message can
  // name it.
  outcome.signalled = WIFSIGNALED(status);
  outcome.code = outcome.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
  return outcome;
}

// The English development case with `changes` (column from 1, text) applied.
std::string CaseWith(const std::vector<std::pair<int, std::string>>& changes) {
  // Every case built here starts from the shipped english_lc1 record; the trailing CR/LF is
  // stripped so it does not end up inside the last field.
  std::string line = ReadText(fs::path(KOVRA_TEST_DATA) / "cases" / "english_lc1.KVNM");
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::vector<std::string> fields = kvnm::SplitCaseRecord(line);
  // Columns count from 1, so column 4 writes fields[3]; each column must lie within the record's
  // field count.
  for (const auto& [column, text] : changes) fields[static_cast<std::size_t>(column - 1)] = text;
  // The CR/LF is put back after joining, so only the changed fields differ from the shipped
  // record.
  return kvnm::JoinCaseRecord(fields) + "\r\n";
}

struct NastyCase {
  const char* name;
  std::string line;
};

// Gives gtest the case name to print for the parameter, so a failure does not dump the struct,
// including the 100000-character line.
std::ostream& operator<<(std::ostream& out, const NastyCase& c) {
  return out << c.name;
}

class NastyCaseTest : public testing::TestWithParam<NastyCase> {};

TEST_P(NastyCaseTest, EndsWithTheLibrarysAnswer) {
  ScratchFolder folder;
  const fs::path caseFile = folder / "nasty.KVNM";
  WriteText(caseFile, GetParam().line);
  const RunOutcome outcome = RunHost(caseFile, folder / "err");
  // ASSERT stops the test here, so a killed run is not also checked for its signal and exit code.
  ASSERT_TRUE(outcome.finished) << "still running after the time limit";
  ASSERT_FALSE(outcome.signalled) << "signal " << outcome.code << "\n" << ReadText(folder / "err");
  // Only exit codes 0 and 3 pass; the host's standard error is appended to help diagnose any other
  // code.
  EXPECT_TRUE(outcome.code == 0 || outcome.code == 3) << "exit code " << outcome.code << "\n"
                                                      << ReadText(folder / "err");
}

// The test names come from NastyCase::name, so each name must be unique and made only of letters,
// digits and underscores. ShortLine and EmptyFile bypass CaseWith, so they test records with too
// few fields or none at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, NastyCaseTest,
    testing::Values(NastyCase{"HugeDepth", CaseWith({{4, "1e308"}})},
                    NastyCase{"HugeMiningHeight", CaseWith({{3, "1e308"}})},
                    NastyCase{"NanDepth", CaseWith({{4, "nan"}})},
                    NastyCase{"ZeroEntryWidth", CaseWith({{5, "0"}})},
                    NastyCase{"NegativeEntryCount", CaseWith({{8, "-5"}})},
                    NastyCase{"HugeEntryCount", CaseWith({{8, "99999999999"}})},
                    NastyCase{"HugeEntrySpacing", CaseWith({{9, "1e308"}, {10, "1e308"}})},
                    NastyCase{"TinyCrosscutSpacing", CaseWith({{6, "1e-300"}})},
                    NastyCase{"HugeCrosscutSpacing", CaseWith({{6, "1e308"}})},  // drawing text overflowed
                    NastyCase{"LargeCrosscutSpacing", CaseWith({{6, "1e200"}})},
                    NastyCase{"HugeBarrier", CaseWith({{18, "3"}, {20, "800"}, {22, "1e307"}})},
                    NastyCase{"HugeRowCWidth", CaseWith({{18, "3"}, {20, "800"}, {47, "1"}, {49, "1e307"}})},
                    NastyCase{"MetricHugeDepth", CaseWith({{4, "1e308"}, {38, "1"}})},
                    NastyCase{"TinyUserGrid", CaseWith({{51, "1"}, {52, "0.01"}})},
                    NastyCase{"HugeUserGrid", CaseWith({{51, "1"}, {52, "1e308"}})},
                    NastyCase{"HugeAmzBreadth", CaseWith({{41, "1e308"}})},
                    NastyCase{"HugeActiveGob", CaseWith({{18, "2"}, {19, "1e308"}})},
                    NastyCase{"LongDigitString", CaseWith({{4, std::string(400, '9')}})},
                    NastyCase{"VeryLongLine", CaseWith({{1, std::string(100000, 'X')}})},
                    NastyCase{"ShortLine", std::string("0,0,6,500\r\n")},
                    NastyCase{"EmptyFile", std::string()}),
    [](const testing::TestParamInfo<NastyCase>& info) { return std::string(info.param.name); });

}  // namespace
