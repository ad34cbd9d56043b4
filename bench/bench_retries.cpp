// Retried seam solves on whole panels: for each case file, the sweep at which
// a step's solve by the model's own update is found stalled (none for a solve
// that falls steadily, however slowly), the sweeps of each retry, and the
// stability factors and pillar strengths against the same case solved to
// convergence (a millionth of the model's tolerance).
//
//   bench_retries [CASEFILE.KVNM ...]
//
// Without arguments it runs the panels of bench/data/retries. Each case runs
// in a scratch folder of its own under the temporary folder, which it removes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/resultssummarylayout.h"
#include "lib/builder/cnembarun.h"
#include "lib/solver/cmodeldat.h"

namespace fs = std::filesystem;

namespace {

// A millionth of the model's tolerance: what the solve leaves to go is then
// far below the differences the factors are printed with.
constexpr double kConvergedToleranceShare = 1e-6;

// What one step's solves did, read from the case report.
struct StepSolves {
  int step = 0;
  int firstPassSweeps = 0;           // the step's first pass, every attempt included
  std::vector<std::string> retries;  // "stalled at N, from M" per retry
};

struct RunFigures {
  bool ok = false;
  double seconds = 0.0;
  std::vector<StepSolves> steps;
  std::optional<kvnm::ResultsSummaryRow> row;
};

std::string TextOf(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<StepSolves> ReadStepSolves(const std::string& report) {
  static const std::regex entering(R"(^Entering SOR - Step (\d+), Seam 1, Level 3$)");
  static const std::regex failed(
      R"(^The solution (stalled|diverged) at iteration (\d+); solving again from (iteration (\d+)|its start))");
  static const std::regex took(R"(^Step (\d+), Seam 1, Level 3 - SOR took (\d+) iterations)");
  std::vector<StepSolves> steps;
  std::istringstream lines(report);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, entering) && (steps.empty() || steps.back().step != std::stoi(m[1]))) {
      steps.push_back(StepSolves{std::stoi(m[1]), 0, {}});
    } else if (!steps.empty() && std::regex_search(line, m, failed)) {
      steps.back().retries.push_back(std::string(m[1]) + " at " + std::string(m[2]) + ", from " +
                                     (m[4].matched ? std::string(m[4]) : std::string("start")));
    } else if (!steps.empty() && std::regex_search(line, m, took) && steps.back().firstPassSweeps == 0) {
      steps.back().firstPassSweeps = std::stoi(m[2]);
    }
  }
  return steps;
}

// Runs the case file's one case in `folder`, the model's tolerance times toleranceShare.
RunFigures RunCase(const fs::path& caseFile, const fs::path& folder, double toleranceShare) {
  fs::create_directories(folder);
  const fs::path copy = folder / caseFile.filename();
  fs::copy_file(caseFile, copy, fs::copy_options::overwrite_existing);
  nemba::CModelDat model;
  nemba::RunStages stages = nemba::DefaultRunStages();
  const auto load = stages.LoadKovraModel;
  stages.LoadKovraModel = [&](nemba::CModelDat& m, const nemba::CKOVRADat& kovra) {
    if (load) load(m, kovra);
    m.convergenceCriterion *= toleranceShare;
  };
  RunFigures figures;
  const auto start = std::chrono::steady_clock::now();
  figures.ok = nemba::CNembaRun(model, stages).Run(copy.string());
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string base = copy.stem().string();
  figures.steps = ReadStepSolves(TextOf(folder / base / (base + ".OUT")));
  std::istringstream summary(TextOf(kvnm::ResultsSummaryPath(folder, base)));
  std::string line;
  std::getline(summary, line);  // the header
  if (std::getline(summary, line)) figures.row = kvnm::ParseResultsSummaryLine(line);
  return figures;
}

// The largest relative difference of the factors, loads, areas and strengths the
// case gives (the columns where the converged case is not 0) among the
// development columns (`development`: those of step 1) or the others (those
// of the last step), and its column.
std::pair<double, int> LargestDifference(const kvnm::ResultsSummaryRow& run,
                                         const kvnm::ResultsSummaryRow& converged, bool development) {
  double largest = 0.0;
  int where = 0;
  for (int c = kvnm::sumcol::kAMZ_SF_Dev; c <= kvnm::sumcol::kLP4_Strength; ++c) {
    const std::string_view name = kvnm::kResultsSummaryColumnNames[c - 1];
    if (name.ends_with("_Dev") != development || converged[c] == 0.0) continue;
    const double difference = std::fabs(run[c] / converged[c] - 1.0);
    if (difference > largest) largest = difference, where = c;
  }
  return {largest, where};
}

void PrintSteps(const char* label, const RunFigures& run) {
  for (const StepSolves& s : run.steps) {
    std::string retries;
    for (const std::string& r : s.retries) retries += (retries.empty() ? "" : "; ") + r;
    std::printf("  %s step %d: first pass %d sweeps%s%s\n", label, s.step, s.firstPassSweeps,
                retries.empty() ? "" : ", ", retries.c_str());
  }
}

void PrintCase(const fs::path& caseFile, const RunFigures& run, const RunFigures& converged) {
  std::printf("%s: %s in %.0f s (converged: %.0f s)\n", caseFile.filename().c_str(),
              run.ok ? "computed" : "FAILED", run.seconds, converged.seconds);
  PrintSteps("run", run);
  PrintSteps("converged", converged);
  if (!run.row || !converged.row) return;
  for (int c : {kvnm::sumcol::kAMZ_SF_Dev, kvnm::sumcol::kAMZ_SF_Ret})
    std::printf("  %s %.6f, converged %.6f\n", kvnm::kResultsSummaryColumnNames[c - 1], (*run.row)[c],
                (*converged.row)[c]);
  for (const bool development : {true, false}) {
    const auto [largest, column] = LargestDifference(*run.row, *converged.row, development);
    const std::string where =
        column ? std::string(" (") + kvnm::kResultsSummaryColumnNames[column - 1] + ")" : "";
    std::printf("  largest difference from the converged case, %s: %.4f %%%s\n",
                development ? "step 1 (development columns)" : "last step (retreat columns, strengths)",
                100.0 * largest, where.c_str());
  }
}

std::vector<fs::path> DefaultCases() {
  std::vector<fs::path> cases;
  for (const auto& entry : fs::directory_iterator(fs::path(KOVRA_BENCH_DATA) / "retries"))
    if (entry.path().extension() == ".KVNM") cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> cases(argv + 1, argv + argc);
  if (cases.empty()) cases = DefaultCases();
  const fs::path scratch = fs::temp_directory_path() / ("kovra-bench-retries-" + std::to_string(getpid()));
  for (const fs::path& caseFile : cases) {
    const RunFigures run = RunCase(caseFile, scratch / "run", 1.0);
    const RunFigures converged = RunCase(caseFile, scratch / "converged", kConvergedToleranceShare);
    PrintCase(caseFile, run, converged);
    std::fflush(stdout);
    fs::remove_all(scratch);
  }
  return 0;
}
