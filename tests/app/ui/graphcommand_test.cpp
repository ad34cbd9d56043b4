// The Graph items from the main window: progress window, cancel, one run at a time, the graph window.
#include "app/ui/graphcommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/ui/frmnembacalc.h"
#include "app/uicore/maincommands.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

frmNembaCalc* ProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* progress = dynamic_cast<frmNembaCalc*>(widget); progress && progress->isVisible())
      return progress;
  return nullptr;
}

// The host in process: leaves a summary, and lets the test act while "it runs".
class InProcessHost : public ProcessRunner {
public:
  ProcessOutcome Run(const fs::path&, const std::vector<std::string>& arguments,
                     const std::function<bool()>& cancelRequested) override {
    ++calls;
    const fs::path caseFile(arguments.at(0));
    test::WriteFile(caseFile.parent_path() / (caseFile.stem().string() + ".OUT"), "run messages");
    if (whileRunning) whileRunning(calls);
    if (cancelRequested && cancelRequested()) return {ProcessOutcome::Status::kCancelled, -1, "", ""};
    fs::copy_file(test::BridgeData("english-lc4.csv"),
                  caseFile.parent_path() / (caseFile.stem().string() + "_KVNM.csv"));
    return {ProcessOutcome::Status::kExited, 0, "", ""};
  }
  int calls = 0;
  std::function<void(int call)> whileRunning;
};

class NoDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
};

class GraphCommandTest : public ::testing::Test {
protected:
  GraphCommandTest() {
    state_.ProjParms = test::WorkedExampleTwoSideGobs();
    settings_.graphDefaults.GraphTitle = "KOVRA-NEMBA - Nembaform";
    owner_.show();
  }
  GraphCommand& Command() {
    if (!command_)
      command_ = std::make_unique<GraphCommand>(
          GraphCommandDeps{state_,
                           {out_.messages, settings_, dialogs_, [] {}, {}, nullptr, 0, {}, {}},
                           &host_,
                           [this] {
                             return NembaRunSetup{"/opt/kovra/bin/kovra-nemba-run", Folder(), 3};
                           },
                           [this] { return laminatedAvailable_; }});
    return *command_;
  }
  fs::path Folder() const { return scratch_.Path() / "Temp"; }
  void UseLaminatedModel() { state_.ProjParms.OverburdenModel = 1; }

  test::ScratchFolder scratch_;
  ProjectState state_;
  AppSettings settings_;
  test::RecordingMessages out_;
  NoDialogs dialogs_;
  InProcessHost host_;
  bool laminatedAvailable_ = true;
  QWidget owner_;
  std::unique_ptr<GraphCommand> command_;
};

TEST_F(GraphCommandTest, ATraditionalGraphOpensOverTheMainWindowUntilItCloses) {
  Command().Run(GraphKind::kDepthCover, &owner_);
  frmGraph* window = Command().Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(owner_.isEnabled());
  EXPECT_EQ(host_.calls, 0);
  EXPECT_EQ(window->Curves().size(), 2u);
  EXPECT_EQ(state_.CalcParms.DepthCover, state_.ProjParms.DepthCover)
      << "the working copy is the stored project";
  window->GraphFileItem(4);  // Exit
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_TRUE(owner_.isEnabled());
}

TEST_F(GraphCommandTest, LaminatedStepsShowTheirProgressModalToTheMainWindow) {
  UseLaminatedModel();
  std::vector<QString> texts;
  host_.whileRunning = [&](int) {
    frmNembaCalc* progress = ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    texts.push_back(progress->findChild<QLabel*>("lblProg")->text());
    // A second Graph item while a step runs is refused.
    Command().Run(GraphKind::kEntryHeight, &owner_);
  };
  Command().Run(GraphKind::kDepthCover, &owner_);
  EXPECT_EQ(host_.calls, 6);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts.front(), "Calculating step...1/6\n");
  EXPECT_EQ(texts.back(), "Calculating step...6/6\n");
  EXPECT_EQ(ProgressWindow(), nullptr);
  ASSERT_NE(Command().Window(), nullptr);
  EXPECT_EQ(Command().Window()->Curves().size(), 4u);
}

TEST_F(GraphCommandTest, CancelEndsTheRunningStepWithNoGraphAndNoFiles) {
  UseLaminatedModel();
  host_.whileRunning = [&](int call) {
    if (call == 3) ProgressWindow()->findChild<QPushButton*>("cmdCancel")->click();
  };
  Command().Run(GraphKind::kDepthCover, &owner_);
  EXPECT_EQ(host_.calls, 3);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_TRUE(owner_.isEnabled());
  EXPECT_FALSE(Command().Running());
  EXPECT_TRUE(fs::is_empty(Folder()));
  EXPECT_TRUE(out_.presenter.boxes.empty());
}

TEST_F(GraphCommandTest, WithoutTheLaminatedProgramTheUserIsTold) {
  UseLaminatedModel();
  laminatedAvailable_ = false;
  Command().Run(GraphKind::kDepthCover, &owner_);
  EXPECT_EQ(host_.calls, 0);
  EXPECT_EQ(Command().Window(), nullptr);
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  EXPECT_EQ(out_.presenter.boxes[0].prompt, kLaminatedNotAvailableText);
}

}  // namespace
}  // namespace kovra
