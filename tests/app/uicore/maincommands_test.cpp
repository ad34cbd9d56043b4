// The main window's commands, driven without widgets through recording stand-ins.
#include "app/uicore/maincommands.h"

#include <gtest/gtest.h>

#include <set>

#include "app/uicore/mainmenus.h"
#include "tests/app/uicore/fakedevices.h"
#include "tests/app/uicore/fakemainservices.h"
#include "tests/app/uicore/fakeview.h"
#include "tests/support/recordingpresenter.h"

namespace kovra {
namespace {

using test::FakeDevices;
using test::FakeMainServices;
using test::FakeView;
using test::RecordingPresenter;

class MainCommandsTest : public ::testing::Test {
protected:
  MainCommandsTest() : messages(presenter), commands(services, view, messages, presenter, devices) {
    messages.DisplayHistoryWin = 1;
    services.projParms.DepthCover = 500;
  }

  FakeMainServices services;
  FakeView view;
  RecordingPresenter presenter;
  Messages messages;
  FakeDevices devices;
  MainCommands commands;
};

TEST_F(MainCommandsTest, SeparatorsRunNothing) {
  for (int index : {4, 6, 10, 12}) commands.FileItem(index);
  for (int index : {1, 2}) commands.CalcItem(index);
  for (int index : {3, 5, 7, 9}) commands.HelpItem(index);
  commands.UtilItem(4);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_TRUE(view.opened.empty());
  // The File handler still ends with SetGraphMenu.
  EXPECT_EQ(view.graphEnabled.size(), 3u);
}

TEST_F(MainCommandsTest, HelpItemsOpenTheirWindowOrHelpCommand) {
  for (int index = 0; index <= 11; ++index) commands.HelpItem(index);
  EXPECT_EQ(view.opened, (std::vector<std::string>{"help 0", "help 1", "help 2", "resource files",
                                                   "disclaimer", "updates", "help 10"}));
  EXPECT_TRUE(presenter.boxes.empty());
}

// The index of the row of `table` that names `window`; -1 for none.
int RowOf(const MenuTable& table, WindowId window) {
  for (int index = 0; index < static_cast<int>(table.items.size()); ++index)
    if (table.items[index].window == window) return index;
  return -1;
}

struct LaterCommand {
  const char* name;
  void (MainCommands::*handler)(int);
  int index;
};

class NotAvailableTest : public MainCommandsTest, public ::testing::WithParamInterface<LaterCommand> {};

TEST_P(NotAvailableTest, SaysPlainlyThatTheCommandIsNotAvailable) {
  (commands.*GetParam().handler)(GetParam().index);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, kNotAvailableText);
  EXPECT_TRUE(view.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(LaterWindows, NotAvailableTest,
                         ::testing::Values(LaterCommand{"GraphEntryHeight", &MainCommands::CalcGrafItem, 0},
                                           LaterCommand{"GraphSecondBarrier", &MainCommands::CalcGrafItem,
                                                        5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every menu row that names a window reaches the one opener with that id and
// the row's way of opening, and opens nothing else; every window has its row.
TEST_F(MainCommandsTest, EveryRowWithAWindowOpensItThroughTheOneOpener) {
  services.empty = false;  // what the conversion needs
  services.saved = true;
  const std::pair<const MenuTable*, void (MainCommands::*)(int)> menus[] = {
      {&MainMenus::File(), &MainCommands::FileItem}, {&MainMenus::Edit(), &MainCommands::EditItem},
      {&MainMenus::Calc(), &MainCommands::CalcItem}, {&MainMenus::CalcGraf(), &MainCommands::CalcGrafItem},
      {&MainMenus::Util(), &MainCommands::UtilItem}, {&MainMenus::Help(), &MainCommands::HelpItem}};
  std::set<WindowId> named;
  for (const auto& [table, handler] : menus) {
    for (int index = 0; index < static_cast<int>(table->items.size()); ++index) {
      const MenuItem& row = table->items[index];
      if (row.window == WindowId::kNone) continue;
      SCOPED_TRACE(std::string(table->objectName) + " " + std::to_string(index));
      view.windows.clear();
      (commands.*handler)(index);
      EXPECT_EQ(view.windows, (std::vector<std::pair<WindowId, Opening>>{{row.window, row.opening}}));
      EXPECT_TRUE(named.insert(row.window).second) << "a second row for the same window";
    }
  }
  for (int id = 0; id < static_cast<int>(WindowId::kCount); ++id)
    EXPECT_TRUE(named.count(static_cast<WindowId>(id))) << FakeView::WindowName(static_cast<WindowId>(id));
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_TRUE(services.calls.empty());
}

struct GraphMenuCase {
  const char* name;
  int loadingCondition;
  double firstBarrier;
  double secondBarrier;
  bool item4, item5, item6;
};

class SetGraphMenuTest : public MainCommandsTest, public ::testing::WithParamInterface<GraphMenuCase> {};

TEST_P(SetGraphMenuTest, EnablesTheBarrierGraphsTheLayoutAllows) {
  const GraphMenuCase& c = GetParam();
  services.projParms.LoadingCondition = static_cast<std::int16_t>(c.loadingCondition);
  services.projParms.BarrierFirstGob = c.firstBarrier;
  services.projParms.BarrierSecondGob = c.secondBarrier;
  commands.SetGraphMenu();
  EXPECT_EQ(view.graphEnabled[4], c.item4);
  EXPECT_EQ(view.graphEnabled[5], c.item5);
  EXPECT_EQ(view.graphEnabled[6], c.item6);
  EXPECT_EQ(view.graphEnabled.count(0), 0u) << "items 0 to 3 are never disabled";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SetGraphMenuTest,
    ::testing::Values(GraphMenuCase{"Development", 0, 50, 50, false, false, false},
                      GraphMenuCase{"OneActiveSection", 1, 50, 50, false, false, false},
                      GraphMenuCase{"OneSideGob", 2, 50, 0, true, false, true},
                      GraphMenuCase{"OneSideGobSecondWidthIgnored", 2, 50, 50, true, false, true},
                      GraphMenuCase{"TwoSideGobsNoFirstBarrier", 3, 0, 50, false, true, false},
                      GraphMenuCase{"TwoSideGobs", 3, 50, 50, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The working copy may still hold another project: the menu follows the stored one.
TEST_F(MainCommandsTest, SetGraphMenuReadsTheStoredProjectNotAStaleWorkingCopy) {
  services.calcParms.LoadingCondition = 3;
  services.calcParms.BarrierFirstGob = 50;
  services.calcParms.BarrierSecondGob = 50;
  commands.FileItem(FileItem::kNew);
  ASSERT_EQ(services.calls, std::vector<std::string>{"FileMenuNew"});
  EXPECT_FALSE(view.graphEnabled[4]);
  EXPECT_FALSE(view.graphEnabled[5]);
}

TEST_F(MainCommandsTest, GraphItemsRunTheGraphOfTheirKind) {
  std::vector<int> kinds;
  commands.SetGraphCommand([&](int kind) { kinds.push_back(kind); });
  for (int index : {0, 3, 6, 7, -1}) commands.CalcGrafItem(index);
  EXPECT_EQ(kinds, (std::vector<int>{0, 3, 6}));
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(MainCommandsTest, StabilityFactorsOnAnEmptyProjectOpensNoWindow) {
  services.empty = true;
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Current file is empty"});
  EXPECT_TRUE(view.opened.empty());
  EXPECT_FALSE(services.Called("PrepareModelInputs"));
}

TEST_F(MainCommandsTest, StabilityFactorsTraditionalRunsTheModelAndShowsThePages) {
  services.pages.LastOutPage = 2;
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"PrepareModelInputs", "RunTraditionalReports", "LoadOutBuf0"}));
  EXPECT_EQ(services.calcParms, services.projParms);
  ASSERT_EQ(view.opened, std::vector<std::string>{"results"});
  EXPECT_EQ(view.resultsPages.LastOutPage, 5);
  EXPECT_EQ(view.resultsPages.OutBuf[0], "input echo of depth 500.000000\r\n");
  EXPECT_EQ(view.resultsPages.OutBuf[3], test::SamplePages().OutBuf[3]);
}

TEST_F(MainCommandsTest, StabilityFactorsStopsWhenTheInputsAreRefused) {
  services.prepareResult = false;
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_FALSE(services.Called("RunTraditionalReports"));
  EXPECT_TRUE(view.opened.empty());
}

TEST_F(MainCommandsTest, StabilityFactorsWithBothModelsShowsTheLaminatedPagesAlone) {
  services.projParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminatedCompared);
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_EQ(presenter.Prompts(),
            std::vector<std::string>{"The laminated model will invoke Nembaform in the background "
                                     "and may take a few minutes to run."});
  EXPECT_FALSE(services.Called("RunTraditionalReports"));
  ASSERT_EQ(view.opened, std::vector<std::string>{"results"});
  EXPECT_EQ(view.resultsPages.OutBuf[1], "laminated page 1");
  EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(MainCommandsTest, AFailedLaminatedRunOpensNoResultsWindow) {
  services.projParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  services.laminatedOutcome = LaminatedOutcome::kFailed;
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_TRUE(services.Called("RunLaminatedReports"));
  EXPECT_TRUE(view.opened.empty());
  EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(MainCommandsTest, LaminatedModelNotAvailableIsSaidAndNothingRuns) {
  services.projParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  services.laminatedAvailable = false;
  commands.CalcItem(CalcItem::kStabilityFactors);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"host missing"});
  EXPECT_FALSE(services.Called("RunLaminatedReports"));
  EXPECT_TRUE(view.opened.empty());
}

TEST_F(MainCommandsTest, PrintOnAnEmptyProjectAnsweredNoPrintsNothingAndLeavesTheGraphMenu) {
  services.empty = true;
  presenter.answers = {MsgResult::kNo};
  commands.FileItem(FileItem::kPrint);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Current file is empty. Continue?");
  EXPECT_EQ(presenter.boxes[0].style & 0x0F, MsgStyle::kYesNo);
  EXPECT_TRUE(devices.printed.empty());
  EXPECT_TRUE(view.graphEnabled.empty());
}

TEST_F(MainCommandsTest, PrintPrintsTheDataPageOfTheStoredProject) {
  commands.FileItem(FileItem::kPrint);
  EXPECT_EQ(devices.printed, std::vector<std::string>{"input echo of depth 500.000000\r\n"});
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(MainCommandsTest, PrintPreviewShowsTheDataPage) {
  services.empty = true;
  presenter.answers = {MsgResult::kYes};
  commands.FileItem(FileItem::kPrintPreview);
  EXPECT_EQ(view.opened, std::vector<std::string>{"preview:input echo of depth 500.000000\r\n"});
}

TEST_F(MainCommandsTest, FileConversionNeedsDataAndASavedProject) {
  const int conversion = RowOf(MainMenus::Util(), WindowId::kConversion);
  services.empty = true;
  commands.UtilItem(conversion);
  services.empty = false;
  services.saved = false;
  commands.UtilItem(conversion);
  services.saved = true;
  commands.UtilItem(conversion);
  EXPECT_EQ(
      presenter.Prompts(),
      (std::vector<std::string>{"Current file is empty", "Save Current File before accessing this option"}));
  EXPECT_EQ(view.opened, std::vector<std::string>{"conversion"});
}

TEST_F(MainCommandsTest, TogglingTheHistoryTwiceRestoresCaptionAndCopyItem) {
  commands.UtilItem(UtilItem::kToggleHistory);
  EXPECT_FALSE(view.historyVisible);
  EXPECT_EQ(view.utilCaption[6], "Restore History &Window");
  EXPECT_FALSE(view.utilEnabled[7]);
  commands.UtilItem(UtilItem::kToggleHistory);
  EXPECT_TRUE(view.historyVisible);
  EXPECT_EQ(view.utilCaption[6], "Close History &Window");
  EXPECT_TRUE(view.utilEnabled[7]);
}

TEST_F(MainCommandsTest, HistoryIsClearedAndCopiedWithoutClearingTheClipboard) {
  messages.AddHistoryLine("first");
  commands.UtilItem(UtilItem::kCopyHistory);
  EXPECT_EQ(devices.clipboard, "1. first\r\n");
  EXPECT_FALSE(devices.cleared);
  commands.UtilItem(UtilItem::kClearHistory);
  EXPECT_EQ(messages.HistoryText(), "");
  view.historyVisible = false;
  devices.clipboard = "kept";
  commands.UtilItem(UtilItem::kCopyHistory);
  EXPECT_EQ(devices.clipboard, "kept");
}

TEST_F(MainCommandsTest, FileCommandsGoToTheProjectFileCommands) {
  commands.FileItem(FileItem::kNew);
  commands.FileItem(FileItem::kOpen);
  commands.FileItem(FileItem::kSave);
  commands.FileItem(FileItem::kSaveAs);
  commands.FileItem(FileItem::kImport);
  commands.FileItem(FileItem::kPrinterSetup);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"FileMenuNew", "FileMenuOpen", "FileMenuSaveCommand 0",
                                                      "FileMenuSaveCommand 1", "FileMenuImport"}));
  EXPECT_EQ(devices.setups, 1);
  commands.FileItem(FileItem::kExit);
  EXPECT_EQ(view.opened, std::vector<std::string>{"close"});
}

TEST_F(MainCommandsTest, RecentFileOpensTheStoredPath) {
  services.recent = {"/data/one.KVN", "/data/two.KVN"};
  commands.FileArray(2);
  commands.FileArray(3);  // no such entry
  commands.FileArray(0);  // the separator
  EXPECT_EQ(services.calls, std::vector<std::string>{"OpenRecentFile /data/two.KVN"});
}

TEST_F(MainCommandsTest, ToolbarButtonsRunTheirMenuCommands) {
  commands.ToolbarButton(1);
  commands.ToolbarButton(2);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"FileMenuOpen", "FileMenuSaveCommand 0"}));
  commands.ToolbarButton(3);
  EXPECT_EQ(devices.printed.size(), 1u);
  commands.ToolbarButton(4);
  commands.ToolbarButton(5);
  EXPECT_EQ(view.opened, (std::vector<std::string>{"description", "parameters"}));
  EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(MainCommandsTest, ClosePromptAnswers) {
  EXPECT_TRUE(commands.QueryUnload()) << "a saved project closes without a question";
  EXPECT_TRUE(presenter.boxes.empty());

  services.saved = false;
  services.fileName = "/data/p.KVN";
  presenter.answers = {MsgResult::kCancel, MsgResult::kNo};
  EXPECT_FALSE(commands.QueryUnload());
  EXPECT_TRUE(commands.QueryUnload());
  EXPECT_FALSE(services.Called("FileMenuSave 0"));
  EXPECT_EQ(presenter.boxes[0].prompt, "Save changes to: /data/p.KVN?");
  EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kYesNoCancel | MsgStyle::kQuestion);
  EXPECT_EQ(messages.HistoryText(), "") << "the close prompt is not logged";

  services.saveResult = false;
  presenter.answers = {MsgResult::kYes};
  EXPECT_FALSE(commands.QueryUnload()) << "a failed save keeps the program open";
  services.saveResult = true;
  presenter.answers = {MsgResult::kYes};
  EXPECT_TRUE(commands.QueryUnload());
  EXPECT_TRUE(services.Called("AddRecentFile /data/p.KVN"));
}

// While the form, the results or a run keeps the main window disabled, its close
// box and File > Exit do nothing: no question, no save, nothing unloaded.
TEST_F(MainCommandsTest, ABlockedMainWindowRefusesToCloseWithoutAQuestion) {
  view.blocked = true;
  for (const bool saved : {true, false}) {
    services.saved = saved;
    EXPECT_FALSE(commands.QueryUnload()) << "saved " << saved;
  }
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_TRUE(services.calls.empty());

  view.blocked = false;
  presenter.answers = {MsgResult::kCancel};
  EXPECT_FALSE(commands.QueryUnload());
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Save changes to: Untitled?"});
}

TEST_F(MainCommandsTest, UnloadSavesTheRecentListAndRestoresTheLocale) {
  commands.Unload();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"SaveRecentFileSection", "RestoreDecimalSeparator"}));
}

}  // namespace
}  // namespace kovra
