// The one road from a model run to the results window, driven from both its
// origins without a screen.
#include "app/uicore/modelresults.h"

#include <gtest/gtest.h>

#include "tests/app/uicore/fakemainservices.h"
#include "tests/app/uicore/fakeview.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

struct RoadCase {
  const char* name;
  OverburdenModelCode model;
  ResultsOrigin origin;
  std::vector<std::string> calls;          // of the services, in order
  std::vector<LaminatedReportKind> kinds;  // of the laminated runs
  std::vector<std::string> prompts;        // messages shown
  std::string opened;                      // the results window and where
  std::string page1;                       // what it shows first
};

const std::vector<std::string> kTraditionalCalls{"RunTraditionalReports", "LoadOutBuf0"};
const std::vector<std::string> kLaminatedCalls{"RunLaminatedReports", "LoadOutBuf0"};
const std::string kTraditionalPage1 = "page 1 line 1\r\npage 1 line 2\r\n";

class ModelResultsRoadTest : public ::testing::TestWithParam<RoadCase> {
protected:
  ModelResultsRoadTest() : messages(presenter), road(services, view, messages) {
    services.pages.LastOutPage = 2;
    services.duringRun = [this] {
      busyDuringRun.push_back(view.busyDepth);
      runWindowDuringRun.push_back(view.runProgressOpen);
    };
  }

  test::FakeMainServices services;
  test::FakeView view;
  test::RecordingPresenter presenter;
  Messages messages;
  ModelResults road;
  std::vector<int> busyDuringRun;
  std::vector<int> runWindowDuringRun;
};

TEST_P(ModelResultsRoadTest, RunsTheModelAndOpensItsPagesWithTheBusyPointerBalanced) {
  const RoadCase& c = GetParam();
  EXPECT_TRUE(road.RunAndShow(static_cast<int>(c.model), c.origin));
  EXPECT_EQ(services.calls, c.calls);
  EXPECT_EQ(services.laminatedKinds, c.kinds);
  EXPECT_EQ(presenter.Prompts(), c.prompts);
  EXPECT_EQ(view.opened, std::vector<std::string>{c.opened});
  EXPECT_EQ(view.resultsPages.LastOutPage, 5);
  EXPECT_EQ(view.resultsPages.OutBuf[1], c.page1);
  EXPECT_EQ(view.busyDepth, 0);
  // Only a laminated run, which takes minutes, shows the busy pointer and its window.
  EXPECT_EQ(busyDuringRun, std::vector<int>{c.model == OverburdenModelCode::kTraditional ? 0 : 1});
  EXPECT_EQ(runWindowDuringRun, std::vector<int>{c.model == OverburdenModelCode::kTraditional ? 0 : 1});
  EXPECT_EQ(view.runProgressOpen, 0) << "the run's window is gone before the results open";
}

const char* const kNotice =
    "The laminated model will invoke Nembaform in the background and may take a few minutes to run.";

INSTANTIATE_TEST_SUITE_P(
    ModelByOrigin, ModelResultsRoadTest,
    ::testing::Values(RoadCase{"TraditionalFromMainWindow",
                               OverburdenModelCode::kTraditional,
                               ResultsOrigin::kMainWindow,
                               kTraditionalCalls,
                               {},
                               {},
                               "results",
                               kTraditionalPage1},
                      RoadCase{"TraditionalFromForm",
                               OverburdenModelCode::kTraditional,
                               ResultsOrigin::kParameterForm,
                               kTraditionalCalls,
                               {},
                               {},
                               "results over form",
                               kTraditionalPage1},
                      RoadCase{"LaminatedFromMainWindow",
                               OverburdenModelCode::kLaminated,
                               ResultsOrigin::kMainWindow,
                               kLaminatedCalls,
                               {LaminatedReportKind::kLaminated},
                               {kNotice},
                               "results",
                               "laminated page 1"},
                      RoadCase{"LaminatedFromForm",
                               OverburdenModelCode::kLaminated,
                               ResultsOrigin::kParameterForm,
                               kLaminatedCalls,
                               {LaminatedReportKind::kLaminated},
                               {},
                               "results over form",
                               "laminated page 1"},
                      // The main window shows the laminated pages alone; the form both models side by side.
                      RoadCase{"BothFromMainWindow",
                               OverburdenModelCode::kLaminatedCompared,
                               ResultsOrigin::kMainWindow,
                               kLaminatedCalls,
                               {LaminatedReportKind::kLaminated},
                               {kNotice},
                               "results",
                               "laminated page 1"},
                      RoadCase{"BothFromForm",
                               OverburdenModelCode::kLaminatedCompared,
                               ResultsOrigin::kParameterForm,
                               kLaminatedCalls,
                               {LaminatedReportKind::kComparison},
                               {},
                               "results over form",
                               "laminated page 1"}),
    [](const auto& info) { return std::string(info.param.name); });

class ModelResultsTest : public ::testing::Test {
protected:
  ModelResultsTest() : messages(presenter), road(services, view, messages) {}

  test::FakeMainServices services;
  test::FakeView view;
  test::RecordingPresenter presenter;
  Messages messages;
  ModelResults road;
};

// The run's window is gone once the host has ended, before the failure is told.
TEST_F(ModelResultsTest, AFailedLaminatedRunOpensNothingAndGivesThePointerBack) {
  services.laminatedOutcome = LaminatedOutcome::kFailed;
  std::vector<int> runWindowAfterHost;
  services.afterHost = [&] { runWindowAfterHost.push_back(view.runProgressOpen); };
  for (const ResultsOrigin origin : {ResultsOrigin::kMainWindow, ResultsOrigin::kParameterForm}) {
    EXPECT_FALSE(road.RunAndShow(static_cast<int>(OverburdenModelCode::kLaminated), origin));
    EXPECT_EQ(view.busyDepth, 0);
  }
  EXPECT_EQ(runWindowAfterHost, (std::vector<int>{0, 0}));
  EXPECT_TRUE(view.opened.empty());
  EXPECT_FALSE(services.Called("LoadOutBuf0"));
}

// A stopped run is no failure: nothing opens and nothing is said after the
// notice, from either origin; the run's window stood over the window of its origin.
TEST_F(ModelResultsTest, ACancelledLaminatedRunOpensNothingAndSaysNothing) {
  view.cancelRun = true;
  for (const ResultsOrigin origin : {ResultsOrigin::kMainWindow, ResultsOrigin::kParameterForm}) {
    EXPECT_FALSE(road.RunAndShow(static_cast<int>(OverburdenModelCode::kLaminatedCompared), origin));
    EXPECT_EQ(view.busyDepth, 0);
    EXPECT_EQ(view.runProgressOpen, 0);
  }
  EXPECT_EQ(view.runProgressOrigins,
            (std::vector<ResultsOrigin>{ResultsOrigin::kMainWindow, ResultsOrigin::kParameterForm}));
  EXPECT_TRUE(view.opened.empty());
  EXPECT_FALSE(services.Called("LoadOutBuf0"));
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{kNotice});
}

// A stop asked for just as the host ended by itself (before the runner looked
// again) still opens nothing: the user closed the window the results were for.
TEST_F(ModelResultsTest, ARunStoppedAsItsHostEndedByItselfOpensNothing) {
  view.cancelRun = true;
  services.hostEndsFirst = true;
  EXPECT_FALSE(
      road.RunAndShow(static_cast<int>(OverburdenModelCode::kLaminated), ResultsOrigin::kParameterForm));
  EXPECT_EQ(view.runProgressOpen, 0);
  EXPECT_TRUE(view.opened.empty());
  EXPECT_FALSE(services.Called("LoadOutBuf0"));
}

// The form's checks: a laminated model without its program is said before the
// form asks about a long run; the traditional model needs no program.
TEST_F(ModelResultsTest, TheFormsChecksNameAMissingLaminatedProgram) {
  services.laminatedAvailable = false;
  services.calcParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kTraditional);
  EXPECT_TRUE(road.PrepareFormRun());
  services.calcParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  EXPECT_FALSE(road.PrepareFormRun());
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"host missing"});
  services.prepareResult = false;
  services.laminatedAvailable = true;
  EXPECT_FALSE(road.PrepareFormRun());
  EXPECT_EQ(presenter.Prompts().size(), 1u) << "refused inputs have told the user themselves";
}

}  // namespace
}  // namespace kovra
