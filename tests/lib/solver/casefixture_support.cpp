// Hand-written model inputs for the solution driver's tests.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/lib/solver/casefixture.h"

namespace nemba::test {

CaseInput TwoPillarCase() {
  CaseInput input;
  // One step of 7 rows by 10 columns: a border of solid coal 'A', open '1' entries and two blocks
  // of pillar coal 'B', three rows by two columns each.
  input.steps = {{
      "AAAAAAAAAA",
      "A11111111A",
      "A1BB11BB1A",
      "A1BB11BB1A",
      "A1BB11BB1A",
      "A11111111A",
      "AAAAAAAAAA",
  }};
  // Every other field keeps its CaseInput default.
  return input;
}

CaseFolder::CaseFolder(const std::string& name) : name_(name) {
  // The folder name depends only on `name`, so any folder left from an earlier run is removed
  // before it is created again.
  folder_ = std::filesystem::temp_directory_path() / ("kovra-solver-test-" + name);
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

CaseFolder::~CaseFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

int CaseFolder::Read(CModelDat& model, const CaseInput& input) {
  // The sizes come from step 0: its row count is ny and its first row's length is nx. Later steps
  // are written as given, with no check.
  const int ny = static_cast<int>(input.steps[0].size());
  const int nx = static_cast<int>(input.steps[0][0].size());
  std::ostringstream inp;
  inp << "7\n";
  inp << "0.25, 3000000, 600, 1, " << input.unitCode << ", 0\n";
  inp << "3, 0\n";
  inp << "1, 300000, 0.25, 0, 0, 0\n";
  inp << "3, 1548, 0.00516, 0, 0.33, 0\n";
  inp << input.gobLine << "\n";
  // Element width 30, the element counts, and 0.0916666666666667, which is 1.1/12.
  inp << "30, " << nx << ", " << ny << ", 0.0916666666666667\n";
  inp << "0, 0, -9600, 72\n";
  // The flow-control line carries the tolerance, iteration limit, step count, surface-effects,
  // off-seam and energy switches from the input.
  inp << "1.65, " << input.tolerance << ", " << input.maxIterations << ", 1, " << input.steps.size() << ", "
      << input.surfaceEffects << ", " << input.offSeamPlanes << ", 0, 1, 0, " << input.energy << ", 0, 0\n";
  inp << "1, 1, 1, 1\n";
  if (!input.offSeamLine.empty()) inp << input.offSeamLine << "\n";
  for (const auto& map : input.steps)
    for (const std::string& row : map) inp << row << "\n";
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // ReadInputFile opens it.
  std::ofstream(Path(".INP")) << inp.str();
  // The builder's check report starts the ".OUT".
  std::ofstream(Path(".OUT")) << "check report\n";
  model.inputPath = Path(".INP");
  model.inputFileName = name_ + ".INP";
  model.baseName = name_;
  return model.ReadInputFile();
}

std::string CaseFolder::Text(const std::string& suffix) const {
  std::ifstream file(Path(suffix));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Splits the text after each '\n' and keeps the line ends. A last piece without '\n' is kept too,
// and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

}  // namespace nemba::test
