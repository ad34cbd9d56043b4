// The failure log of a library error file: first message first, each line once.
#include "lib/builder/failurelog.h"

#include <gtest/gtest.h>

#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;
using testing_support::WriteText;

// The first Write truncates the earlier report. Each new message then goes in with a line break
// added, so the first message, which already ends in '\n', leaves an empty line after it. A repeat
// is skipped, whether or not it carries its line break.
TEST(FailureLog, FirstMessageReplacesTheFileAndARepeatAddsNothing) {
  ScratchFolder folder;
  const auto out = folder / "case.OUT";
  WriteText(out, "a report of an earlier run\n");
  FailureLog log;
  EXPECT_FALSE(log.Started());
  EXPECT_TRUE(log.Write(out, "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n"));
  EXPECT_TRUE(log.Write(out, "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a"));
  // The same text, with or without its line break, is the same line.
  EXPECT_TRUE(log.Write(out, "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a"));
  EXPECT_TRUE(log.Write(out, "Too many grid cells, check the grid size - KOVRA_Cell_sz1a"));
  EXPECT_TRUE(log.Started());
  EXPECT_EQ(ReadText(out),
            "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n\n"
            "Could not Generate the header of the .INP file - KOVRA_N_LIH_1a\n");
}

// Clear resets Started and forgets the lines already written, so the next Write truncates the file
// again and "first case" counts as new.
TEST(FailureLog, ClearStartsTheNextFailureInANewFile) {
  ScratchFolder folder;
  const auto out = folder / "case.OUT";
  FailureLog log;
  log.Write(out, "first case");
  log.Clear();
  EXPECT_FALSE(log.Started());
  log.Write(out, "second case");
  log.Write(out, "first case");
  EXPECT_EQ(ReadText(out), "second case\nfirst case\n");
}

// An open that fails returns false, yet the log still counts as started.
TEST(FailureLog, AFileThatCannotBeOpenedIsReported) {
  ScratchFolder folder;
  FailureLog log;
  EXPECT_FALSE(log.Write(folder / "missing" / "case.OUT", "reason"));
  EXPECT_TRUE(log.Started());
}

}  // namespace
}  // namespace nemba
