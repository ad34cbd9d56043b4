// One real laminated graph of a shipped example: each step through the host program and the library.
//
// Needs the built kovra-nemba-run and library in the build's output folder; skips without them.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/engine/graphrunner.h"
#include "app/platform/qtprocessrunner.h"
#include "app/project/projectfile.h"
#include "app/project/projectfileio.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Counts the steps shown and never asks to cancel, so the run can reach every step.
class CountingProgress : public GraphProgress {
public:
  void Open() override {}
  void ShowStep(int, int) override { ++steps; }
  bool CancelRequested() override { return false; }
  void Close() override {}
  int steps = 0;
};

TEST(GraphEndToEnd, LaminatedDepthGraphOfTheTwoSideGobExample) {
  // Both the host program and the library must be in the build's output folder, or the test skips.
  for (const char* file : {"kovra-nemba-run", "libKOVRANEMBADLL.so"})
    if (!fs::exists(fs::path(KOVRA_BIN_DIR) / file)) GTEST_SKIP() << file << " is not built";
  const std::string example =
      std::string(KOVRA_TEST_DATA) + "/../../share/kovra-nemba/examples/Retreat_TwoSideGobs.KVN";
  const TextReadResult text = ReadProjectText(example);
  ASSERT_TRUE(text.Text) << example;
  const ProjectReadResult read = ReadProjectFile(*text.Text, 0);
  ASSERT_TRUE(read.Document);

  GraphRunRequest request;
  request.kind = GraphKind::kBarrierDepthCover;
  request.calcParms = read.Document->Parms;
  // The model is forced whatever the example file holds.
  request.calcParms.OverburdenModel = static_cast<int>(OverburdenModelCode::kLaminatedCompared);
  request.units = read.Document->Units;
  // Two laminated steps: 95 % and 105 % of the example's depth.
  request.plotRangeMin = 95;
  request.plotRangeMax = 105;
  request.fileName = example;

  test::ScratchFolder scratch;
  QtProcessRunner runner;
  LaminatedGraphSteps steps{
      runner, NembaRunSetup{fs::path(KOVRA_BIN_DIR) / "kovra-nemba-run", scratch.Path() / "Temp", 3}};
  CountingProgress progress;
  TraditionalModel model;
  test::RecordingMessages out;
  const GraphRunResult run = RunParametricGraph(request, model, out.messages, &steps, &progress);
  ASSERT_EQ(run.status, GraphRunStatus::kDone) << out.presenter.Prompts().size();
  EXPECT_TRUE(out.presenter.boxes.empty()) << out.presenter.boxes.front().prompt;
  // One point per step: the range from 95 to 105 gives two.
  ASSERT_EQ(run.data.PointCount(), 2);
  EXPECT_EQ(progress.steps, 2);
  EXPECT_EQ(run.nFailedSteps, 0);
  const double depth = read.Document->Parms.DepthCover;
  // Column 0 holds the depth of each step; a depth of 500 would give 475 and 525.
  EXPECT_FLOAT_EQ(run.data.At(0, 0), static_cast<float>(0.95 * depth));
  EXPECT_FLOAT_EQ(run.data.At(1, 0), static_cast<float>(1.05 * depth));
  // Columns 1 to 4 must all hold a value, none missing and each above zero.
  for (int i = 0; i < 2; ++i)
    for (int column = 1; column <= 4; ++column) {
      EXPECT_FALSE(IsMissingPoint(run.data.At(i, column))) << i << "/" << column;
      EXPECT_GT(run.data.At(i, column), 0.0f) << i << "/" << column;
    }
  // Deeper cover loads the barrier more in either model.
  EXPECT_GT(run.data.At(0, 3), run.data.At(1, 3));
  EXPECT_GT(run.data.At(0, 1), run.data.At(1, 1));
  // The steps' folder must be empty again after a run that succeeds.
  EXPECT_TRUE(fs::is_empty(scratch.Path() / "Temp")) << "a graph that went well leaves no files";
}

}  // namespace
}  // namespace kovra
