// Case lines run through the host program and the real library, a few at a time, each in
// a case file of its own, with the summary line each run wrote.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/resultssummarylayout.h"
#include "tests/lib/builder/entry/hostprocess.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba::testing_support {

struct HostRun {
  int exitCode = -1;
  std::optional<kvnm::ResultsSummaryRow> row;
  std::string report;  // the case ".OUT" when there is no summary line
};

// Runs case line i as "<folder>/p<i>.KVNM", four hosts at a time.
inline std::vector<HostRun> RunCaseLines(const std::vector<std::string>& lines,
                                         const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path host = fs::path(KOVRA_BIN_DIR) / "kovra-nemba-run";
  std::vector<HostRun> results(lines.size());
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t first = 0; first < lines.size(); first += kAtOnce) {
    std::vector<pid_t> running;
    const std::size_t last = std::min(first + kAtOnce, lines.size());
    for (std::size_t i = first; i < last; ++i) {
      const fs::path caseFile = folder / ("p" + std::to_string(i) + ".KVNM");
      WriteText(caseFile, lines[i] + "\n");
      running.push_back(StartHost(host, {caseFile.string()}, folder / ("p" + std::to_string(i) + ".err")));
    }
    for (std::size_t i = first; i < last; ++i) results[i].exitCode = WaitForExit(running[i - first]);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string base = "p" + std::to_string(i);
    std::istringstream summary(ReadText(folder / (base + "_KVNM.csv")));
    std::string header, data;
    if (std::getline(summary, header) && std::getline(summary, data))
      results[i].row = kvnm::ParseResultsSummaryLine(data);
    if (!results[i].row) results[i].report = ReadText(folder / base / (base + ".OUT"));
  }
  return results;
}

}  // namespace nemba::testing_support
