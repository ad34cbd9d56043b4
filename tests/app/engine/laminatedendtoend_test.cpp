// One real laminated run of a small project through kovra-report, the host program and the library.
//
// Needs the built kovra-report, kovra-nemba-run and library in the build's output
// folder (build them first: the test skips when they are missing).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when popen fails or the tool does not exit normally.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// Sets XDG_RUNTIME_DIR to the scratch folder so the run's temporary folder lands where the test
// can inspect it. Paths are single-quoted and stderr is dropped, so output holds stdout only.
ToolRun RunReport(const fs::path& runtimeFolder, const std::string& model, const fs::path& project) {
  const std::string command = "XDG_RUNTIME_DIR='" + runtimeFolder.string() + "' '" +
                              (fs::path(KOVRA_BIN_DIR) / "kovra-report").string() + "' --model " + model +
                              " '" + project.string() + "' 2>/dev/null";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  // Reads in 4096-byte chunks until fread returns 0, at end of stream or on error.
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The text of report page `page` in a kovra-report listing.
std::string Page(const std::string& listing, int page) {
  // From the marker of page 1 up to the next "===" line, keeping the page's final newline.
  // Starting the search at from - 1 catches a marker that follows at once: "=== page 5 ===\n===
  // warnings" gives "". A missing page also gives "", which the page-5 check relies on.
  const std::string marker = "=== page " + std::to_string(page) + " ===\n";
  const std::size_t start = listing.find(marker);
  if (start == std::string::npos) return {};
  const std::size_t from = start + marker.size();
  const std::size_t end = listing.find("\n=== ", from - 1);
  return listing.substr(from, end == std::string::npos ? std::string::npos : end + 1 - from);
}

// The numbers printed after the dotted label `label`, line by line.
std::vector<std::vector<double>> Values(const std::string& page, const std::string& label) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    // Keeps only lines that begin with the label followed directly by its dotted leader.
    if (line.rfind(label + ".", 0) != 0) continue;
    // Parses from just after the last dot before the first digit, so a value's own decimal point
    // survives. For example, "Retreat (KOVRA)..... 1.23 1.10" yields {1.23, 1.10}.
    std::istringstream numbers(line.substr(line.find_last_of('.', line.find_first_of("0123456789")) + 1));
    std::vector<double> row;
    for (double value; numbers >> value;) row.push_back(value);
    rows.push_back(row);
  }
  return rows;
}

class LaminatedEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    // Any one of the three missing files skips the test rather than failing it.
    for (const char* file : {"kovra-report", "kovra-nemba-run", "libKOVRANEMBADLL.so"})
      if (!fs::exists(fs::path(KOVRA_BIN_DIR) / file)) GTEST_SKIP() << file << " is not built";
  }
  const fs::path project_ = fs::path(KOVRA_TEST_DATA) / "engine" / "lc3-one-side-gob.kvn";
  test::ScratchFolder scratch_;
};

TEST_F(LaminatedEndToEnd, ComparisonPagesSetTheLibrarysFactorsBesideTheTraditionalOnes) {
  const ToolRun laminated = RunReport(scratch_.Path(), "laminated", project_);
  const ToolRun both = RunReport(scratch_.Path(), "both", project_);
  ASSERT_EQ(laminated.exitCode, 0);
  ASSERT_EQ(both.exitCode, 0);
  // Each run's own folder in the private temporary folder is gone once the report is printed.
  EXPECT_TRUE(fs::exists(scratch_.Path() / "kovra-nemba"));
  EXPECT_TRUE(fs::is_empty(scratch_.Path() / "kovra-nemba"));

  const std::string traditionalPage1 =
      Page(test::ReadFile(fs::path(KOVRA_TEST_DATA) / "engine" / "lc3-one-side-gob.golden"), 1);
  ASSERT_FALSE(traditionalPage1.empty());
  const std::string laminatedPage1 = Page(laminated.output, 1);
  const std::string comparisonPage1 = Page(both.output, 1);
  // The comparison page must open with this header and its CRLF.
  ASSERT_EQ(comparisonPage1.rfind("[KOVRA STABILITY FACTORS]\r\n", 0), 0u) << comparisonPage1;

  for (const char* label : {"Development (KOVRA)", "Retreat (KOVRA)", "FIRST SIDE GOB BARRIER"}) {
    const auto lam = Values(laminatedPage1, label);
    const auto trad = Values(traditionalPage1, label);
    const auto cmp = Values(comparisonPage1, label);
    ASSERT_EQ(lam.size(), cmp.size()) << label;
    ASSERT_EQ(trad.size(), cmp.size()) << label;
    for (std::size_t i = 0; i < cmp.size(); ++i) {
      // Each comparison row holds the laminated value, then the traditional one.
      ASSERT_EQ(cmp[i].size(), 2u) << label;
      EXPECT_GT(cmp[i][0], 0.0) << label;
      EXPECT_EQ(cmp[i][0], lam[i].at(0)) << label << ": the laminated column is the laminated page's value";
      EXPECT_EQ(cmp[i][1], trad[i].at(0))
          << label << ": the traditional column is the traditional page's value";
    }
  }
  for (const ToolRun* run : {&laminated, &both}) {
    EXPECT_NE(Page(run->output, 3).find("First Side  "), std::string::npos);
    EXPECT_TRUE(Page(run->output, 5).empty());
    // The listing must end right after the warnings header, so neither run reports a warning.
    EXPECT_EQ(run->output.substr(run->output.find("=== warnings ===\n")), "=== warnings ===\n");
  }
}

}  // namespace
}  // namespace kovra
