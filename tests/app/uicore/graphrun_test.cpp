// The Graph items' run without a screen: the working copy, the laminated
// steps and their progress, one run at a time, cancel, and the missing host.
#include "app/uicore/graphrun.h"

#include <gtest/gtest.h>

#include "app/uicore/maincommands.h"
#include "tests/app/uicore/inprocesshost.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// The progress the view hands out; `cancel` is the user's Cancel.
struct ProgressLog {
  // Set by Open and cleared by Close, so it reads false once the run has closed its progress
  // window.
  bool open = false;
  std::vector<std::string> steps;
  bool cancel = false;
};

class RecordingProgress : public GraphProgress {
public:
  explicit RecordingProgress(ProgressLog& log) : log_(log) {}
  void Open() override { log_.open = true; }
  // Each step is recorded as "step/nSteps", for example "1/6" for the first of six.
  void ShowStep(int step, int nSteps) override {
    log_.steps.push_back(std::to_string(step) + "/" + std::to_string(nSteps));
  }
  bool CancelRequested() override { return log_.cancel; }
  void Close() override { log_.open = false; }

private:
  ProgressLog& log_;
};

class RecordingGraphView : public GraphView {
public:
  // Every progress object it makes writes into the same log, so steps from successive runs add up
  // in one list.
  std::unique_ptr<GraphProgress> MakeProgress() override {
    return std::make_unique<RecordingProgress>(progress);
  }
  // Fails the test if the graph is shown while the progress window is still open.
  void ShowGraph(const GraphRunRequest& request, const GraphData&) override {
    EXPECT_FALSE(progress.open) << "the progress window closes before the graph opens";
    shown.push_back(request.kind);
  }
  ProgressLog progress;
  std::vector<int> shown;
};

class GraphRunTest : public ::testing::Test {
protected:
  GraphRunTest() { state_.ProjParms = test::WorkedExampleTwoSideGobs(); }
  // GraphRun is built on first use, so a test can change the project and laminatedAvailable_
  // before the run exists. The availability lambda reads the field each time it is called.
  GraphRun& Run() {
    if (!run_)
      run_ = std::make_unique<GraphRun>(
          GraphRunDeps{state_, settings_, out_.messages, &host_,
                       [this] {
                         return NembaRunSetup{"/opt/kovra/bin/kovra-nemba-run", Folder(), 3};
                       },
                       [this] { return laminatedAvailable_; }});
    return *run_;
  }
  fs::path Folder() const { return scratch_.Path() / "Temp"; }
  void UseLaminatedModel() { state_.ProjParms.OverburdenModel = 1; }

  test::ScratchFolder scratch_;
  ProjectState state_;
  AppSettings settings_;
  test::RecordingMessages out_;
  test::InProcessHost host_;
  bool laminatedAvailable_ = true;
  RecordingGraphView view_;
  std::unique_ptr<GraphRun> run_;
};

TEST_F(GraphRunTest, ATraditionalGraphRunsInProcessOnTheStoredProject) {
  // Makes the working copy differ from the stored project by 100, so the last check can show that
  // the run put the stored project back into the working copy.
  state_.CalcParms.DepthCover = state_.ProjParms.DepthCover + 100;
  Run().Run(GraphKind::kDepthCover, view_);
  EXPECT_EQ(view_.shown, std::vector<int>{GraphKind::kDepthCover});
  EXPECT_EQ(host_.calls, 0);
  EXPECT_EQ(state_.CalcParms.DepthCover, state_.ProjParms.DepthCover)
      << "the working copy is the stored project";
}

TEST_F(GraphRunTest, LaminatedStepsShowTheirProgressAndRefuseASecondRequest) {
  UseLaminatedModel();
  // During each host step the test asks for a second run. Only the first kind is shown, so each
  // second request must be refused while a run is going.
  host_.whileRunning = [&](int) { Run().Run(GraphKind::kEntryHeight, view_); };
  Run().Run(GraphKind::kDepthCover, view_);
  EXPECT_EQ(host_.calls, 6);
  ASSERT_EQ(view_.progress.steps.size(), 6u);
  EXPECT_EQ(view_.progress.steps.front(), "1/6");
  EXPECT_EQ(view_.progress.steps.back(), "6/6");
  EXPECT_FALSE(view_.progress.open);
  EXPECT_EQ(view_.shown, std::vector<int>{GraphKind::kDepthCover});
}

TEST_F(GraphRunTest, CancelEndsTheRunningStepWithNoGraphAndNoFiles) {
  UseLaminatedModel();
  // Cancel becomes true on the third call. InProcessHost checks it right after whileRunning, so
  // that call returns cancelled and no fourth step starts.
  host_.whileRunning = [&](int call) { view_.progress.cancel = call == 3; };
  Run().Run(GraphKind::kDepthCover, view_);
  EXPECT_EQ(host_.calls, 3);
  EXPECT_TRUE(view_.shown.empty());
  EXPECT_FALSE(view_.progress.open);
  EXPECT_FALSE(Run().Running());
  // The host wrote its .OUT file before the cancel, so an empty folder means the run removed what
  // its steps left behind.
  EXPECT_TRUE(fs::is_empty(Folder()));
  EXPECT_TRUE(out_.presenter.boxes.empty());
}

TEST_F(GraphRunTest, WithoutTheLaminatedProgramTheUserIsTold) {
  UseLaminatedModel();
  // With the laminated program unavailable the host must never be called, and exactly one box with
  // kLaminatedNotAvailableText must appear.
  laminatedAvailable_ = false;
  Run().Run(GraphKind::kDepthCover, view_);
  EXPECT_EQ(host_.calls, 0);
  EXPECT_TRUE(view_.shown.empty());
  EXPECT_FALSE(Run().Running());
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  EXPECT_EQ(out_.presenter.boxes[0].prompt, kLaminatedNotAvailableText);
}

}  // namespace
}  // namespace kovra
