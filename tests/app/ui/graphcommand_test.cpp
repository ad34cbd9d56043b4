// The Graph items' windows from the main window: the graph over its owner, the
// progress window modal to it, and its Cancel button. What runs is tested in
// tests/app/uicore/graphrun_test.cpp.
#include "app/ui/graphcommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "app/ui/frmmain.h"
#include "app/ui/frmnembacalc.h"
#include "tests/app/ui/uifakes.h"
#include "tests/app/uicore/fakemainservices.h"
#include "tests/app/uicore/inprocesshost.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Scans the top-level widgets for a visible frmNembaCalc and returns the first one, or nullptr; a
// window that is hidden but not yet deleted counts as gone.
frmNembaCalc* ProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* progress = dynamic_cast<frmNembaCalc*>(widget); progress && progress->isVisible())
      return progress;
  return nullptr;
}

// Answers every file request as cancelled, so no file dialog can stop a test waiting for input.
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
  // Builds the command on first use, so a test can still switch the model or set main_ before the
  // command takes its dependencies.
  GraphCommand& Command() {
    if (!command_)
      command_ = std::make_unique<GraphCommand>(GraphCommandDeps{
          .run = {state_, settings_, out_.messages, &host_,
                  [this] {
                    // The run's folder sits inside the scratch folder, so a test can check
                    // afterwards that the run emptied it.
                    return NembaRunSetup{"/opt/kovra/bin/kovra-nemba-run", scratch_.Path() / "Temp", 3};
                  },
                  [] { return true; }},
          .services = {out_.messages, out_.presenter, printer_, clipboard_},
          .settings = settings_,
          .dialogs = dialogs_,
          .saveGraphSettings = [] {},
          .projectFile = {},
          .documentsFolder = {},
          .mainWindow = main_});
    // Returns the same command on every call, so Window() after Run sees the window that run
    // opened.
    return *command_;
  }
  // With the model code set to 1, Run goes through the steps that host_ runs, six for this
  // project.
  void UseLaminatedModel() { state_.ProjParms.OverburdenModel = 1; }

  test::ScratchFolder scratch_;
  ProjectState state_;
  AppSettings settings_;
  test::RecordingMessages out_;
  test::FakePrinter printer_;
  test::FakeClipboard clipboard_;
  NoDialogs dialogs_;
  // Tests set whileRunning, which is called with the step's number while that step runs, and read
  // calls afterwards.
  test::InProcessHost host_;
  QWidget owner_;
  // Stays null unless a test sets it before its first Command().
  frmMain* main_ = nullptr;
  std::unique_ptr<GraphCommand> command_;
};

TEST_F(GraphCommandTest, ATraditionalGraphOpensOverTheMainWindowUntilItCloses) {
  Command().Run(GraphKind::kDepthCover, &owner_);
  frmGraph* window = Command().Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(owner_.isEnabled());
  // Two curves under the traditional model; the laminated run below gives four.
  EXPECT_EQ(window->Curves().size(), 2u);
  window->Run(GraphWindowCommand::kExit);
  QApplication::processEvents();
  // The closed graph is deleted by deferred deletion, so those events are sent here before
  // Window() is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_TRUE(owner_.isEnabled());
}

TEST_F(GraphCommandTest, LaminatedStepsShowTheirProgressOverTheMainWindow) {
  UseLaminatedModel();
  std::vector<QString> texts;
  // Called inside each step, so it sees the progress window and its label as that step runs.
  host_.whileRunning = [&](int) {
    frmNembaCalc* progress = ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(owner_.isEnabled()) << "no second command starts under the run";
    EXPECT_EQ(progress->windowModality(), Qt::NonModal) << "the main window can still be asked to close";
    texts.push_back(progress->findChild<QLabel*>("lblProg")->text());
  };
  Command().Run(GraphKind::kDepthCover, &owner_);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts.front(), "Calculating step...1/6\n");
  EXPECT_EQ(texts.back(), "Calculating step...6/6\n");
  // Once Run returns, no progress window is left showing.
  EXPECT_EQ(ProgressWindow(), nullptr);
  ASSERT_NE(Command().Window(), nullptr);
  EXPECT_EQ(Command().Window()->Curves().size(), 4u);
}

TEST_F(GraphCommandTest, TheProgressWindowsCancelEndsTheRunWithNoGraph) {
  UseLaminatedModel();
  host_.whileRunning = [&](int call) {
    if (call == 3) ProgressWindow()->findChild<QPushButton*>("cmdCancel")->click();
  };
  Command().Run(GraphKind::kDepthCover, &owner_);
  // The cancel at step 3 stops the run, so no fourth step starts.
  EXPECT_EQ(host_.calls, 3);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_TRUE(owner_.isEnabled());
}

// Closing the progress window from its title bar is a Cancel too, though the
// closed window is gone before the run asks.
TEST_F(GraphCommandTest, ClosingTheProgressWindowEndsTheRunWithNoGraph) {
  UseLaminatedModel();
  host_.whileRunning = [&](int call) {
    if (call != 2) return;
    QCloseEvent close;
    // The close event goes straight to the progress window, as a title-bar close would.
    QApplication::sendEvent(ProgressWindow(), &close);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  Command().Run(GraphKind::kDepthCover, &owner_);
  // No step starts after the window closed during step 2.
  EXPECT_EQ(host_.calls, 2);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_TRUE(owner_.isEnabled());
}

// Closing the main window during the laminated steps ends the step that runs
// and the run, with no graph; then the main window closes.
TEST_F(GraphCommandTest, ClosingTheMainWindowEndsTheRunFirst) {
  UseLaminatedModel();
  test::FakeMainServices services;
  // A real main window with fake services, set into main_ before the command is built so that it
  // becomes the command's mainWindow.
  frmMain main(services, WindowServices{out_.messages, out_.presenter, printer_, clipboard_});
  main.show();
  main_ = &main;
  host_.whileRunning = [&](int call) {
    if (call == 2) main.close();
  };
  Command().Run(GraphKind::kDepthCover, &main);
  EXPECT_EQ(host_.calls, 2);
  EXPECT_EQ(Command().Window(), nullptr);
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_TRUE(main.isVisible()) << "the run ends before the window closes";
  // The close asked for during step 2 finishes only once events are processed after Run.
  QCoreApplication::processEvents();
  EXPECT_FALSE(main.isVisible());
  EXPECT_TRUE(fs::is_empty(scratch_.Path() / "Temp")) << "the run's folder is gone";
}

}  // namespace
}  // namespace kovra
