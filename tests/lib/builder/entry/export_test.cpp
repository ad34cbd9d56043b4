// The library's one export, called in this process, and the host program run as a child process.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/builder/entry/kovra_run_nemba.h"
#include "tests/lib/solver/scratchfolder.h"

extern char** environ;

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
  std::vector<std::string> argv = {host.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cArgs;
  for (std::string& arg : argv) cArgs.push_back(arg.data());
  cArgs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  HostResult result;
  if (posix_spawn(&pid, host.c_str(), &actions, nullptr, cArgs.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.err = ReadText(errFile);
  return result;
}

TEST(Host, ExitsThreeWhenTheRealLibraryRefusesTheRun) {
  ScratchFolder folder;
  const HostResult run = RunHost(kBin / "kovra-nemba-run", {(folder / "case.txt").string()}, folder / "err");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("KOVRA-NEMBA: Input file must be '.KVNM'!\n"), std::string::npos) << run.err;
}

TEST(Host, RunsACaseFileThroughTheRealLibrary) {
  ScratchFolder folder;
  WriteText(folder / "panel.KVNM",
            "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0,1,0,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
            "0,1,0,0,900,162,112,21,21,21,0,0,0,0,0,0,0,0\r\n");
  const HostResult run =
      RunHost(kBin / "kovra-nemba-run", {(folder / "panel.KVNM").string()}, folder / "err");
  const std::string summary = ReadText(folder / "panel_KVNM.csv");
  ASSERT_EQ(summary.rfind("Serial,Sort,Unit,Load_Cond,", 0), 0u) << summary;
  EXPECT_TRUE(fs::is_directory(folder / "panel"));
  EXPECT_FALSE(ReadText(folder / "panel" / "panel.OUT").empty());
  // Until every build and solver stage is in the library a case stops at its first missing stage.
  if (run.exitCode == 3) {
    EXPECT_EQ(ReadText(folder / "panel.OUT"), "Fail to read the file!-AR2\n");
    EXPECT_EQ(run.err, "KOVRA-NEMBA: Fail to run the dll, please check .OUT file for details!\n");
  } else {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(summary.find("\n1,0,0,1,1,0,"), std::string::npos) << summary;
  }
}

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
