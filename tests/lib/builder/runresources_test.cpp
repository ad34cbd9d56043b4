// The memory and disk a laminated run takes, and its refusal when the machine has less.
#include "lib/builder/runresources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/caserecordlayout.h"
#include "lib/builder/ckovradat.h"
#include "lib/solver/messagebox.h"
#include "tests/lib/builder/layoutcase_support.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;

// One mebibyte, so amounts here match the whole MB figures the messages print.
constexpr std::int64_t kMB = 1024 * 1024;

// Builds a probe whose memory and disk callbacks return fixed amounts; the disk callback ignores
// its path. std::nullopt stands for an amount the probe cannot tell.
ResourceProbe Fixed(std::optional<std::int64_t> memory, std::optional<std::int64_t> disk) {
  return {[memory] { return memory; }, [disk](const std::filesystem::path&) { return disk; }};
}

TEST(RunResources, FootprintGrowsWithCellsAndSteps) {
  // Memory is cells times kSolveBytesPerCell. Disk for one step is cells times (2 +
  // kResultBytesPerCellAndStep), and it grows with each added step.
  const RunFootprint one = FootprintOf(25'000'000, 1);
  EXPECT_EQ(one.memoryBytes, 25'000'000 * kSolveBytesPerCell);
  EXPECT_EQ(one.diskBytes, 25'000'000 * (1 + 1 + kResultBytesPerCellAndStep));
  EXPECT_GT(FootprintOf(25'000'000, 2).diskBytes, one.diskBytes);
}

TEST(RunResources, RefusesWhatDoesNotFitAndPassesWhatCannotBeTold) {
  const RunFootprint need{600 * kMB, 300 * kMB};
  // CheckRunResources returns a message only when a known amount falls short. Amounts just above
  // the need pass, and so do unknown amounts or a default probe with no callbacks.
  EXPECT_FALSE(CheckRunResources(need, "/cases", Fixed(601 * kMB, 301 * kMB)));
  EXPECT_FALSE(CheckRunResources(need, "/cases", Fixed(std::nullopt, std::nullopt)));
  EXPECT_FALSE(CheckRunResources(need, "/cases", ResourceProbe{}));
  // 500 MB free against 600 MB needed yields the memory message. 200 MB of disk against 300 MB
  // yields the disk message, which names the folder.
  EXPECT_EQ(CheckRunResources(need, "/cases", Fixed(500 * kMB, 301 * kMB)).value_or(""),
            "The model needs about 600 MB of memory but only 500 MB are free; choose a larger grid size - "
            "KOVRA_Cell_mem1\n");
  EXPECT_EQ(CheckRunResources(need, "/cases", Fixed(601 * kMB, 200 * kMB)).value_or(""),
            "The model's files need about 300 MB of disk space but only 200 MB are free in /cases; choose a "
            "larger grid size or another folder - KOVRA_Cell_dsk1\n");
}

TEST(RunResources, TheSystemProbeTellsSomething) {
  const ResourceProbe probe = SystemResourceProbe();
  // Only a reported amount must be positive; an amount the system cannot tell passes through
  // value_or(1).
  EXPECT_GT(probe.freeMemory().value_or(1), 0);
  EXPECT_GT(probe.freeDisk(std::filesystem::temp_directory_path()).value_or(1), 0);
}

// A case whose raster would not fit fails before its model input file or any
// array of its size exists, with the reason in its ".OUT".
TEST(RunResources, CaseThatDoesNotFitFailsBeforeItsFilesAreWritten) {
  // One megabyte of memory with unknown disk, then unknown memory with one kilobyte of disk; each
  // must fail with its own code.
  for (const auto& [probe, code] : {std::pair{Fixed(kMB, std::nullopt), "KOVRA_Cell_mem1"},
                                    std::pair{Fixed(std::nullopt, kMB / 1024), "KOVRA_Cell_dsk1"}}) {
    ScratchFolder folder;
    CKOVRADat kovra;
    kovra.casePath = folder / "case.KVNM";
    kovra.baseName = "case";
    kovra.caseFolder = folder / "case";
    std::filesystem::create_directories(kovra.caseFolder);
    kovra.lineNumber = 1;
    kovra.fields = kvnm::SplitCaseRecord(testing::kLineL1);
    kovra.resources = probe;
    std::vector<std::string> boxes;
    // Message boxes are captured instead of shown, and the previous sink is put back after the
    // run.
    const MessageBoxSink previous =
        SetMessageBoxSink([&](std::string_view text) { boxes.emplace_back(text); });
    EXPECT_EQ(kovra.RunCase(), 4);
    SetMessageBoxSink(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(code), std::string::npos) << boxes[0];
    // No model input file may exist, so the check has to run before that file is written.
    EXPECT_FALSE(std::filesystem::exists(kovra.CaseFile(kvnm::CaseFolderFile::kModelInput)));
  }
}

}  // namespace
}  // namespace nemba
