// The main window's commands, driven without widgets through recording stand-ins.
#include "app/uicore/maincommands.h"

#include <gtest/gtest.h>

#include <map>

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

// The commands over a set of recording stand-ins, history shown, depth 500.
struct StandIns {
  StandIns() : messages(presenter), commands(services, view, messages, presenter, devices) {
    messages.DisplayHistoryWin = 1;
    // std::to_string of a double gives six decimals, so this depth appears in data pages as
    // "500.000000".
    services.projParms.DepthCover = 500;
  }

  FakeMainServices services;
  FakeView view;
  RecordingPresenter presenter;
  Messages messages;
  FakeDevices devices;
  MainCommands commands;
};

class MainCommandsTest : public ::testing::Test, protected StandIns {};

// A fresh set of stand-ins with a history line and a saved project, and
// everything the commands did to them as one list.
struct Rig : StandIns {
  // The one history line "first" is what Copy History puts on the clipboard, numbered as "1.
  // first\r\n".
  Rig() {
    messages.AddHistoryLine("first");
    services.empty = false;  // what the conversion needs
    services.saved = true;
  }

  // The order is fixed: service calls, views opened, opening modes, printer setup, printed pages,
  // clipboard, hidden history, cleared history, box prompts. The expected lists follow that order.
  // "history cleared" appears only when the history text is empty, which for a Rig happens only if
  // the command cleared it.
  std::vector<std::string> Effects() const {
    std::vector<std::string> effects = services.calls;
    effects.insert(effects.end(), view.opened.begin(), view.opened.end());
    for (const auto& [window, opening] : view.windows)
      effects.push_back(opening == Opening::kModal ? "modal" : "over owner");
    if (devices.setups) effects.push_back("printer setup");
    for (const std::string& page : devices.printed) effects.push_back("printed:" + page);
    if (!devices.clipboard.empty()) effects.push_back("clipboard:" + devices.clipboard);
    if (!view.historyVisible) effects.push_back("history hidden");
    if (messages.HistoryText().empty()) effects.push_back("history cleared");
    for (const std::string& prompt : presenter.Prompts()) effects.push_back("box:" + prompt);
    return effects;
  }
};

// Builds the same text that FakeView::OpenHelpItem records.
std::string Help(Command command) {
  return "help " + std::to_string(static_cast<int>(command));
}

// What each command does to the recording stand-ins, on a saved project of depth 500.
const std::map<Command, std::vector<std::string>>& CommandEffects() {
  // The text FakeMainServices::LoadOutBuf0 produces for depth 500, which print and print preview
  // must pass on unchanged.
  static const std::string page0 = "input echo of depth 500.000000\r\n";
  // Each command's exact list of effects, in Effects() order. For example, Stability Factors must
  // prepare the inputs, run the traditional reports, load page 0 and then open results.
  static const std::map<Command, std::vector<std::string>> effects{
      {Command::kNew, {"FileMenuNew"}},
      {Command::kOpen, {"FileMenuOpen"}},
      {Command::kSave, {"FileMenuSaveCommand 0"}},
      {Command::kSaveAs, {"FileMenuSaveCommand 1"}},
      {Command::kImport, {"FileMenuImport"}},
      {Command::kPrinterSetup, {"printer setup"}},
      {Command::kPrint, {"LoadOutBuf0", "printed:" + page0}},
      {Command::kPrintPreview, {"LoadOutBuf0", "preview:" + page0}},
      {Command::kExit, {"close"}},
      {Command::kStabilityFactors, {"PrepareModelInputs", "RunTraditionalReports", "LoadOutBuf0", "results"}},
      {Command::kClearHistory, {"history cleared"}},
      {Command::kToggleHistory, {"history hidden"}},
      {Command::kCopyHistory, {"clipboard:1. first\r\n"}},
      {Command::kHelpContents, {Help(Command::kHelpContents)}},
      {Command::kHelpIndex, {Help(Command::kHelpIndex)}},
      {Command::kHelpManual, {Help(Command::kHelpManual)}},
      {Command::kAbout, {Help(Command::kAbout)}},
  };
  return effects;
}

// What the row must do: its command's effects, its window opened as the row
// says, or nothing at all.
std::vector<std::string> ExpectedEffects(const MenuItem& row) {
  // Separators and any other row kind are expected to do nothing.
  switch (row.kind) {
    case MenuItem::Kind::kCommand:
      return CommandEffects().at(row.command);
    case MenuItem::Kind::kWindow:
      return {std::string(WindowName(row.window)), row.opening == Opening::kModal ? "modal" : "over owner"};
    default:
      return {};
  }
}

// Runs every row of `tables` on fresh stand-ins and checks what it did;
// returns how many rows ran each command.
std::map<Command, int> ExpectEveryRowRunsItsOwnCommand(const std::vector<MenuTable>& tables) {
  // Counts only command rows, so the caller can check how many rows lead to each command.
  std::map<Command, int> rows;
  for (const MenuTable& table : tables) {
    for (const MenuItem& row : table.items) {
      // Graph rows are skipped here because their place is their graph kind, which other tests
      // check.
      if (row.kind == MenuItem::Kind::kGraph) continue;  // by kind, below
      SCOPED_TRACE(std::string(table.objectName) + " \"" + std::string(row.caption) + "\"");
      // A fresh Rig for each row keeps the effects of earlier rows out of this row's list.
      Rig rig;
      rig.commands.Run(table, row);
      EXPECT_EQ(rig.Effects(), ExpectedEffects(row));
      if (row.kind == MenuItem::Kind::kCommand) ++rows[row.command];
    }
  }
  return rows;
}

// Copies the tables so this helper and the insertion test feed the same vector type to
// ExpectEveryRowRunsItsOwnCommand.
std::vector<MenuTable> MainTables() {
  std::vector<MenuTable> tables;
  for (const MenuTable* table : MainMenus::All()) tables.push_back(*table);
  return tables;
}

// Every row of every menu reaches its own command's handler, or its window,
// or nothing (separators and the Graph heading); every command has exactly one row.
TEST(MainCommandRows, EveryRowRunsItsOwnCommandAndEveryCommandHasOneRow) {
  const std::map<Command, int> rows = ExpectEveryRowRunsItsOwnCommand(MainTables());
  // Walks every command id below kCount. Each must have exactly one row and an entry in
  // CommandEffects, so a new command with neither fails here.
  for (int id = 0; id < static_cast<int>(Command::kCount); ++id) {
    const auto command = static_cast<Command>(id);
    EXPECT_EQ(rows.count(command) ? rows.at(command) : 0, 1) << "command " << id;
    EXPECT_TRUE(CommandEffects().count(command)) << "command " << id << " has no effect in this test";
  }
}

// A row inserted anywhere (a window above the history items, a separator at
// the top) rewires no other command.
TEST(MainCommandRows, ARowInsertedMidMenuLeavesEveryOtherCommandItsHandler) {
  // Two kinds of inserted row, chosen by the parity of the position: a separator at even positions
  // and a window row at odd ones.
  const MenuItem inserted[] = {SeparatorRow(), WindowRow("&Inserted...", "", WindowId::kUnitConverter)};
  std::vector<std::vector<MenuItem>> copies;
  std::vector<MenuTable> tables;
  for (const MenuTable* table : MainMenus::All()) {
    // The graph menu is left out because its rows map by position to graph kinds.
    if (table == &MainMenus::CalcGraf()) continue;  // its place is its graph kind
    // `at` runs up to and including size(), so the insertion is also tried after the last row.
    for (std::size_t at = 0; at <= table->items.size(); ++at) {
      std::vector<MenuItem> copy(table->items.begin(), table->items.end());
      copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(at), inserted[at % 2]);
      copies.push_back(std::move(copy));
    }
  }
  for (const std::vector<MenuItem>& copy : copies) tables.push_back({"copy", "", copy});
  const std::map<Command, int> rows = ExpectEveryRowRunsItsOwnCommand(tables);
  // Each command appears in many copies, so only the number of distinct commands reached is
  // checked, and it must be all of them.
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(Command::kCount));
}

// A toolbar button runs its command as its menu row does, or opens its window
// as the window's menu row says.
TEST(MainCommandRows, ToolbarButtonsRunTheirRowsCommands) {
  for (const ToolbarButton& button : MainToolbarButtons()) {
    SCOPED_TRACE(std::string(button.toolTip));
    Rig rig;
    rig.commands.ToolbarButton(button);
    // A button with no window must have the same effects as its command's row.
    if (button.window == WindowId::kNone) {
      EXPECT_EQ(rig.Effects(), CommandEffects().at(button.command));
      continue;
    }
    // Takes the first menu row, across all tables, that opens the button's window, and expects the
    // button to do what that row does.
    const MenuItem* row = nullptr;
    for (const MenuTable* table : MainMenus::All())
      if (!row) row = FindRow(*table, button.window);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rig.Effects(), ExpectedEffects(*row));
  }
}

struct LaterCommand {
  const char* name;
  int kind;
};

class NotAvailableTest : public MainCommandsTest, public ::testing::WithParamInterface<LaterCommand> {};

// No graph command is installed in this fixture, unlike GraphItemsRunTheGraphOfTheirKind, where
// the same kinds reach it. Here the item must show kNotAvailableText and open nothing.
TEST_P(NotAvailableTest, SaysPlainlyThatTheCommandIsNotAvailable) {
  commands.CalcGrafItem(GetParam().kind);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, kNotAvailableText);
  EXPECT_TRUE(view.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(LaterWindows, NotAvailableTest,
                         ::testing::Values(LaterCommand{"GraphEntryHeight", 0},
                                           LaterCommand{"GraphSecondBarrier", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every window has its row, and one only.
TEST_F(MainCommandsTest, EveryWindowHasOneMenuRow) {
  // Counts window rows across every menu, so each WindowId below kCount must appear exactly once.
  std::map<WindowId, int> rows;
  for (const MenuTable* table : MainMenus::All())
    for (const MenuItem& row : table->items)
      if (row.kind == MenuItem::Kind::kWindow) ++rows[row.window];
  for (int id = 0; id < static_cast<int>(WindowId::kCount); ++id) {
    const auto window = static_cast<WindowId>(id);
    EXPECT_EQ(rows.count(window) ? rows.at(window) : 0, 1) << WindowName(window);
  }
}

struct GraphMenuCase {
  const char* name;
  int loadingCondition;
  double firstBarrier;
  double secondBarrier;
  bool item4, item5, item6;
};

class SetGraphMenuTest : public MainCommandsTest, public ::testing::WithParamInterface<GraphMenuCase> {};

// As the cases show, items 4 and 6 follow a non-zero first barrier under loading conditions 2 and
// 3, and item 5 needs condition 3 and a second barrier. For example, condition 3 with first
// barrier 0 and second barrier 50 enables only item 5.
TEST_P(SetGraphMenuTest, EnablesTheBarrierGraphsTheLayoutAllows) {
  const GraphMenuCase& c = GetParam();
  services.projParms.LoadingCondition = static_cast<std::int16_t>(c.loadingCondition);
  services.projParms.BarrierFirstGob = c.firstBarrier;
  services.projParms.BarrierSecondGob = c.secondBarrier;
  commands.SetGraphMenu();
  EXPECT_EQ(view.graphEnabled[4], c.item4);
  EXPECT_EQ(view.graphEnabled[5], c.item5);
  EXPECT_EQ(view.graphEnabled[6], c.item6);
  // Only item 0 is checked for never having been written.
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
  // The working copy holds a two-gob layout with both barriers, while the stored project keeps its
  // defaults. Items 4 and 5 must therefore come out disabled after New.
  services.calcParms.LoadingCondition = 3;
  services.calcParms.BarrierFirstGob = 50;
  services.calcParms.BarrierSecondGob = 50;
  commands.Run(Command::kNew);
  ASSERT_EQ(services.calls, std::vector<std::string>{"FileMenuNew"});
  EXPECT_FALSE(view.graphEnabled[4]);
  EXPECT_FALSE(view.graphEnabled[5]);
}

TEST_F(MainCommandsTest, GraphItemsRunTheGraphOfTheirKind) {
  std::vector<int> kinds;
  commands.SetGraphCommand([&](int kind) { kinds.push_back(kind); });
  // Indices 0, 3 and 6 reach the graph command; 7 and -1 do not and raise no box. The graph menu's
  // rows then give kinds 0 to 6 in row order, which yields the expected list.
  for (int index : {0, 3, 6, 7, -1}) commands.CalcGrafItem(index);
  for (const MenuItem& row : MainMenus::CalcGraf().items) commands.Run(MainMenus::CalcGraf(), row);
  EXPECT_EQ(kinds, (std::vector<int>{0, 3, 6, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(MainCommandsTest, StabilityFactorsOnAnEmptyProjectOpensNoWindow) {
  services.empty = true;
  commands.Run(Command::kStabilityFactors);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Current file is empty"});
  EXPECT_TRUE(view.opened.empty());
  EXPECT_FALSE(services.Called("PrepareModelInputs"));
}

TEST_F(MainCommandsTest, StabilityFactorsTraditionalRunsTheModelAndShowsThePages) {
  // The fake's traditional run replaces the pages with SamplePages, whose LastOutPage is 5. Seeing
  // 5 rather than this 2 shows that the window got the run's pages.
  services.pages.LastOutPage = 2;
  commands.Run(Command::kStabilityFactors);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"PrepareModelInputs", "RunTraditionalReports", "LoadOutBuf0"}));
  // The run must leave the working copy equal to the stored project.
  EXPECT_EQ(services.calcParms, services.projParms);
  ASSERT_EQ(view.opened, std::vector<std::string>{"results"});
  EXPECT_EQ(view.resultsPages.LastOutPage, 5);
  EXPECT_EQ(view.resultsPages.OutBuf[0], "input echo of depth 500.000000\r\n");
  EXPECT_EQ(view.resultsPages.OutBuf[3], test::SamplePages().OutBuf[3]);
}

TEST_F(MainCommandsTest, StabilityFactorsStopsWhenTheInputsAreRefused) {
  services.prepareResult = false;
  commands.Run(Command::kStabilityFactors);
  EXPECT_FALSE(services.Called("RunTraditionalReports"));
  EXPECT_TRUE(view.opened.empty());
}

TEST_F(MainCommandsTest, StabilityFactorsWithBothModelsShowsTheLaminatedPagesAlone) {
  // The compared model must show the long-run notice, skip the traditional run, and show the
  // fake's laminated pages. A busyDepth of 0 means every SetBusy(true) was matched.
  services.projParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminatedCompared);
  commands.Run(Command::kStabilityFactors);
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
  // A failed laminated run must still have been attempted, open no results and leave busy calls
  // balanced.
  services.laminatedOutcome = LaminatedOutcome::kFailed;
  commands.Run(Command::kStabilityFactors);
  EXPECT_TRUE(services.Called("RunLaminatedReports"));
  EXPECT_TRUE(view.opened.empty());
  EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(MainCommandsTest, LaminatedModelNotAvailableIsSaidAndNothingRuns) {
  services.projParms.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  // The prompt shown is the service's own unavailable text, "host missing" in the fake.
  services.laminatedAvailable = false;
  commands.Run(Command::kStabilityFactors);
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"host missing"});
  EXPECT_FALSE(services.Called("RunLaminatedReports"));
  EXPECT_TRUE(view.opened.empty());
}

TEST_F(MainCommandsTest, PrintOnAnEmptyProjectAnsweredNoPrintsNothingAndLeavesTheGraphMenu) {
  services.empty = true;
  // The queued kNo answers the "Continue?" question. Declining must print nothing and leave the
  // graph menu untouched.
  presenter.answers = {MsgResult::kNo};
  commands.Run(Command::kPrint);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Current file is empty. Continue?");
  // Only the low four bits of the style are compared, the part that must be kYesNo.
  EXPECT_EQ(presenter.boxes[0].style & 0x0F, MsgStyle::kYesNo);
  EXPECT_TRUE(devices.printed.empty());
  EXPECT_TRUE(view.graphEnabled.empty());
}

TEST_F(MainCommandsTest, PrintPrintsTheDataPageOfTheStoredProject) {
  commands.Run(Command::kPrint);
  EXPECT_EQ(devices.printed, std::vector<std::string>{"input echo of depth 500.000000\r\n"});
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(MainCommandsTest, PrintPreviewShowsTheDataPage) {
  // An empty project answered Yes still shows the preview of the data page.
  services.empty = true;
  presenter.answers = {MsgResult::kYes};
  commands.Run(Command::kPrintPreview);
  EXPECT_EQ(view.opened, std::vector<std::string>{"preview:input echo of depth 500.000000\r\n"});
}

// Three attempts: an empty project gives the empty message, an unsaved one gives the save message,
// and only the saved, non-empty one opens the window.
TEST_F(MainCommandsTest, FileConversionNeedsDataAndASavedProject) {
  services.empty = true;
  commands.Open(WindowId::kConversion);
  services.empty = false;
  services.saved = false;
  commands.Open(WindowId::kConversion);
  services.saved = true;
  commands.Open(WindowId::kConversion);
  EXPECT_EQ(
      presenter.Prompts(),
      (std::vector<std::string>{"Current file is empty", "Save Current File before accessing this option"}));
  EXPECT_EQ(view.opened, std::vector<std::string>{"conversion"});
}

TEST_F(MainCommandsTest, TogglingTheHistoryTwiceRestoresCaptionAndCopyItem) {
  commands.Run(Command::kToggleHistory);
  EXPECT_FALSE(view.historyVisible);
  EXPECT_EQ(view.commandCaption[Command::kToggleHistory], "Restore History &Window");
  EXPECT_FALSE(view.commandEnabled[Command::kCopyHistory]);
  commands.Run(Command::kToggleHistory);
  EXPECT_TRUE(view.historyVisible);
  EXPECT_EQ(view.commandCaption[Command::kToggleHistory], "Close History &Window");
  EXPECT_TRUE(view.commandEnabled[Command::kCopyHistory]);
}

TEST_F(MainCommandsTest, HistoryIsClearedAndCopiedWithoutClearingTheClipboard) {
  // The history line is numbered "1. " when copied. cleared stays false, so the fake appends to
  // the clipboard, which here starts empty.
  messages.AddHistoryLine("first");
  commands.Run(Command::kCopyHistory);
  EXPECT_EQ(devices.clipboard, "1. first\r\n");
  EXPECT_FALSE(devices.cleared);
  commands.Run(Command::kClearHistory);
  EXPECT_EQ(messages.HistoryText(), "");
  view.historyVisible = false;
  devices.clipboard = "kept";
  commands.Run(Command::kCopyHistory);
  EXPECT_EQ(devices.clipboard, "kept");
}

TEST_F(MainCommandsTest, RecentFileOpensTheStoredPath) {
  services.recent = {"/data/one.KVN", "/data/two.KVN"};
  // The fake's OpenRecentFile uses index - 1, so 2 opens the second path. Indices 3 and 0 must
  // make no call at all, since the fake's at() would throw for them.
  commands.FileArray(2);
  commands.FileArray(3);  // no such entry
  commands.FileArray(0);  // the separator
  EXPECT_EQ(services.calls, std::vector<std::string>{"OpenRecentFile /data/two.KVN"});
}

TEST_F(MainCommandsTest, ClosePromptAnswers) {
  EXPECT_TRUE(commands.QueryUnload()) << "a saved project closes without a question";
  EXPECT_TRUE(presenter.boxes.empty());

  services.saved = false;
  services.fileName = "/data/p.KVN";
  // Answers are used in order: Cancel keeps the program open, and No lets it close without a save.
  presenter.answers = {MsgResult::kCancel, MsgResult::kNo};
  EXPECT_FALSE(commands.QueryUnload());
  EXPECT_TRUE(commands.QueryUnload());
  EXPECT_FALSE(services.Called("FileMenuSave 0"));
  EXPECT_EQ(presenter.boxes[0].prompt, "Save changes to: /data/p.KVN?");
  EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kYesNoCancel | MsgStyle::kQuestion);
  EXPECT_EQ(messages.HistoryText(), "") << "the close prompt is not logged";

  // Yes with a failing save keeps the program open. Yes with a working save closes it and adds the
  // file to the recent list.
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
  // A blocked view refuses to close for both a saved and an unsaved project, with no box and no
  // service call.
  view.blocked = true;
  for (const bool saved : {true, false}) {
    services.saved = saved;
    EXPECT_FALSE(commands.QueryUnload()) << "saved " << saved;
  }
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_TRUE(services.calls.empty());

  view.blocked = false;
  // Once unblocked, the default file name "Untitled" appears in the save question.
  presenter.answers = {MsgResult::kCancel};
  EXPECT_FALSE(commands.QueryUnload());
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Save changes to: Untitled?"});
}

TEST_F(MainCommandsTest, UnloadSavesTheRecentListAndRestoresTheLocale) {
  // The recent-file section must be saved before the decimal separator is restored.
  commands.Unload();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"SaveRecentFileSection", "RestoreDecimalSeparator"}));
}

}  // namespace
}  // namespace kovra
