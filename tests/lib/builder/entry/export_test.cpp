// The library's one export, called in this process, and the host program run as a child process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/builder/entry/kovra_run_nemba.h"
#include "tests/lib/builder/entry/hostprocess.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace fs = std::filesystem;
using nemba::testing_support::ReadText;
using nemba::testing_support::ScratchFolder;
using nemba::testing_support::WriteText;

const fs::path kBin = KOVRA_BIN_DIR;

TEST(Export, BadNameShowsTwoBoxesAndWritesNoFile) {
  ScratchFolder folder;
  WriteText(folder / "case.txt", "1\n");
  testing::internal::CaptureStderr();
  const unsigned char result = KOVRA_Run_NEMBA((folder / "case.txt").c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(err,
            "KOVRA-NEMBA: Input file must be '.KVNM'!\n"
            "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n");
  EXPECT_FALSE(fs::exists(folder / "case.OUT"));
  EXPECT_FALSE(fs::exists(folder / "case_KVNM.csv"));
}

TEST(Export, FileWithoutCasesFailsWithTheRunLevelOut) {
  ScratchFolder folder;
  WriteText(folder / "blank.KVNM", "\n  \n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(KOVRA_Run_NEMBA((folder / "blank.KVNM").c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n");
  EXPECT_EQ(ReadText(folder / "blank.OUT"), "No case exist - CFC1c\n\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(KOVRA_Run_NEMBA(nullptr), 0);
  testing::internal::GetCapturedStderr();
}

TEST(Export, IsTheLibrarysOnlySymbol) {
  void* library = dlopen((kBin / "libKOVRANEMBADLL.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "KOVRA_Run_NEMBA"), nullptr);
  // Both are linked into the library from its static parts, and must stay hidden.
  EXPECT_EQ(dlsym(library, "_ZN5nemba14GlobalModelDatEv"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN4kvnm15SplitCaseRecordB5cxx11ESt17basic_string_viewIcSt11char_traitsIcEE"),
            nullptr);
  dlclose(library);
}

struct HostResult {
  int exitCode = -1;
  std::string err;
};

HostResult RunHost(const fs::path& host, const std::vector<std::string>& args, const fs::path& errFile) {
  HostResult result;
  result.exitCode =
      nemba::testing_support::WaitForExit(nemba::testing_support::StartHost(host, args, errFile));
  result.err = ReadText(errFile);
  return result;
}

TEST(Host, ExitsThreeWhenTheRealLibraryRefusesTheRun) {
  ScratchFolder folder;
  const HostResult run = RunHost(kBin / "kovra-nemba-run", {(folder / "case.txt").string()}, folder / "err");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("KOVRA-NEMBA: Input file must be '.KVNM'!\n"), std::string::npos) << run.err;
}

// The English development panel of the run tests with the given 1-based columns changed.
std::string PanelLine(const std::vector<std::pair<int, std::string>>& changes = {}) {
  std::vector<std::string> fields;
  std::istringstream in(
      "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
      "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0");
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  for (const auto& [column, value] : changes) fields.at(static_cast<std::size_t>(column - 1)) = value;
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
  return line;
}

// The shipped two-side-gob example (four entries under 1,000 ft of cover) in one active retreat
// section beside its 500 ft active gob, at an active abutment angle of `angle` degrees.
std::string TwoSideGobExampleLine(const std::string& angle) {
  return ",0,6.5,1000,18,80,90,4,80,80,80,0,0,0,0,0,0,2,500,1000,1000,150,150,0,0,0,0,0,,0,0,0,0,0,0,0,1,0,"
         "900,"
         "162,158," +
         angle + ",21,21,0,0,0,0,0,0,0,0";
}

// Ten entries on 100 ft centres under 25 ft of cover beside a 500 ft active gob with 10 degree
// abutments, of coal `strength` psi under an overburden of `weight` pcf.
std::string WideShallowPanelLine(const std::string& strength, const std::string& weight) {
  return "0,0,6.5,25,20,100,90,10,100,100,100,100,100,100,100,100,100,2,500,1000,1000,150,150,0,0, 0,0,0, "
         "0,0,0, 0,0,0, 0,1,0,0," +
         strength + "," + weight + ",158,10,10,10,0,0,0,0,0,0,0,0";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Host, RunsACaseFileThroughTheRealLibrary) {
  ScratchFolder folder;
  WriteText(folder / "panel.KVNM", PanelLine() + "\r\n");
  const HostResult run =
      RunHost(kBin / "kovra-nemba-run", {(folder / "panel.KVNM").string()}, folder / "err");
  ASSERT_EQ(run.exitCode, 0) << run.err << ReadText(folder / "panel" / "panel.OUT");
  EXPECT_EQ(run.err, "");
  const std::string summary = ReadText(folder / "panel_KVNM.csv");
  EXPECT_EQ(summary.rfind("Serial,Sort,Unit,Load_Cond,", 0), 0u) << summary;
  EXPECT_NE(summary.find("\n1,0,0,1,1,0,"), std::string::npos) << summary;
  EXPECT_FALSE(fs::exists(folder / "panel.OUT"));
}

struct LibraryFailure {
  const char* name;
  std::string line;
  const char* cause;  // the first line of the case ".OUT"
};

std::ostream& operator<<(std::ostream& out, const LibraryFailure& c) {
  return out << c.name;
}

class HostFailureTest : public ::testing::TestWithParam<LibraryFailure> {};

// A failure passes up through the steps of the case and of the run, each writing its own
// line: the case's reason leads its ".OUT", and a step that repeats the line below it adds
// nothing.
TEST_P(HostFailureTest, CaseOutLeadsWithTheCauseAndNoLineRepeats) {
  const LibraryFailure& c = GetParam();
  ScratchFolder folder;
  WriteText(folder / "panel.KVNM", c.line + "\n");
  const HostResult run =
      RunHost(kBin / "kovra-nemba-run", {(folder / "panel.KVNM").string()}, folder / "err");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.err, "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n");
  EXPECT_EQ(ReadText(folder / "panel.OUT"), "Fail to run dll process - RL01!\nFail to read the file!-AR2\n");
  const std::vector<std::string> lines = Lines(ReadText(folder / "panel" / "panel.OUT"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), c.cause);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!lines[i].empty()) {
        EXPECT_NE(lines[i], lines[j]) << "line " << i + 1 << " again as line " << j + 1;
      }
    }
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a"),
            lines.end());
}

INSTANTIATE_TEST_SUITE_P(
    RealFailures, HostFailureTest,
    ::testing::Values(
        // A 7 ft seam with crosscuts every 80 ft beside an active gob whose abutment angle is
        // 89 degrees: the gob is left less load than the softest gob carries, so no gob modulus
        // meets the calibration and the model file's header cannot be written.
        LibraryFailure{
            "ActiveAbutmentAngle89", PanelLine({{3, "7"}, {6, "80"}, {18, "2"}, {19, "1000"}, {42, "89"}}),
            "The abutment angle of the active gob (89 degrees) leaves the gob less load than the softest gob "
            "of the laminated model carries: give the active gob an abutment angle of at most 88.99 degrees "
            "- "
            "SH1a"},
        // The two-side-gob example in one active retreat section: the same below 89 degrees.
        LibraryFailure{
            "TwoSideGobExampleAtAnActiveAbutmentOf88_8", TwoSideGobExampleLine("88.8"),
            "The abutment angle of the active gob (88.8 degrees) leaves the gob less load than the "
            "softest gob of the laminated model carries: give the active gob an abutment angle of at "
            "most 88.76 degrees - SH1a"},
        // A wide panel under 25 ft of cover whose coal yields across nearly all of the abutment
        // (a heavy overburden, or a weak coal): the calibration's solves do not settle over laminations
        // that thin.
        LibraryFailure{
            "WideShallowPanelUnderAHeavyOverburden", WideShallowPanelLine("900", "1000"),
            "The gob calibration of the laminated model does not settle for the active gob of this "
            "panel (at this depth of cover, unit weight and coal strength the overburden's laminations "
            "come out 0.68 ft thick): change the depth of cover, the unit weight, the coal strength or "
            "the abutment angle of the active gob - SH1a"},
        LibraryFailure{
            "WideShallowPanelOfAWeakCoal", WideShallowPanelLine("100", "162"),
            "The gob calibration of the laminated model does not settle for the active gob of this "
            "panel (at this depth of cover, unit weight and coal strength the overburden's laminations "
            "come out 0.01 ft thick): change the depth of cover, the unit weight, the coal strength or "
            "the abutment angle of the active gob - SH1a"},
        // A user grid of 0.01 ft: more cells than a raster may have.
        LibraryFailure{"UserGridTooFine", PanelLine({{51, "1"}, {52, "0.01"}}),
                       "Too many grid cells, check the grid size - KOVRA_Cell_sz1a"}),
    [](const ::testing::TestParamInfo<LibraryFailure>& info) { return std::string(info.param.name); });

TEST(Host, ExitsFourWithoutALibraryBesideIt) {
  ScratchFolder folder;
  fs::copy_file(kBin / "kovra-nemba-run", folder / "kovra-nemba-run");
  const HostResult run = RunHost(folder / "kovra-nemba-run", {"x_ok.KVNM"}, folder / "err");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.err.find("cannot load"), std::string::npos) << run.err;
}

TEST(Host, PassesTheExportResultAndTheLibrarysOwnExitCode) {
  ScratchFolder folder;
  fs::copy_file(kBin / "kovra-nemba-run", folder / "kovra-nemba-run");
  fs::copy_file(KOVRA_FAKE_LIBRARY, folder / "libKOVRANEMBADLL.so");
  const fs::path host = folder / "kovra-nemba-run";
  EXPECT_EQ(RunHost(host, {"case_ok.KVNM"}, folder / "err").exitCode, 0);
  EXPECT_EQ(RunHost(host, {"case_failed.KVNM"}, folder / "err").exitCode, 3);
  const HostResult fatal = RunHost(host, {"case_fatal.KVNM"}, folder / "err");
  EXPECT_EQ(fatal.exitCode, 5);
  EXPECT_EQ(fatal.err, "fatal check\n");
  EXPECT_EQ(RunHost(host, {}, folder / "err").exitCode, 64);
}

}  // namespace
