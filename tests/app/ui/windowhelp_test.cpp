// Help that follows the window (F1 and the Help buttons open the window's own
// page) and one Escape that closes every window through its close path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

#include "app/engine/planrun.h"
#include "app/shell/helpmap.h"
#include "app/shell/helptopic.h"
#include "app/ui/frmconvert.h"
#include "app/ui/frmgraph.h"
#include "app/ui/frmgraphopt.h"
#include "app/ui/frmhelp.h"
#include "app/ui/frmkovradesc.h"
#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmpath.h"
#include "app/ui/frmpicture.h"
#include "app/ui/frmpreview.h"
#include "app/ui/frmrestxtplt.h"
#include "app/ui/frmset.h"
#include "app/ui/frmunits.h"
#include "app/ui/helpbutton.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/plancanvas.h"
#include "tests/app/shell/settingsfiles.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

class NoFileDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
};

// Each window of the program that the tests open, over an owner that is shown.
class WindowHelpTest : public ::testing::Test {
protected:
  // Every help-topic request made during the test is appended to `shown`, so the tests read which
  // topic a window asked for instead of opening a page. The owner is shown so that the windows
  // opened over it have a visible window under them.
  WindowHelpTest() {
    SetHelpTopicHandler([this](HelpTopic topic) { shown.push_back(topic); });
    owner.show();
  }
  // The handler is reset so that no later request writes into this fixture's vector once the
  // fixture is gone. `window.data()` is null if the tracked window has already been deleted, and
  // deleting null does nothing.
  ~WindowHelpTest() override {
    SetHelpTopicHandler({});
    delete window.data();
  }

  // Each opener first deletes whatever window the fixture still tracks, so at most one of the
  // results, plan and graph windows it opened is alive at a time.
  frmResTxtPlt* Results() {
    delete window.data();
    auto* results =
        frmResTxtPlt::Open(test::SamplePages(), {out.messages, out.presenter, printer, clipboard}, &owner);
    window = results;
    return results;
  }
  frmPicture* Plan() {
    delete window.data();
    PlanRun run = PlanRunOf(test::WorkedExampleTwoSideGobs(), 0, ProgramOptions{});
    auto* plan =
        frmPicture::Open(run, PlanCaller::kParameterForm, {out.messages, out.presenter, printer, clipboard},
                         pictures, PlanPlotOptions{}, {}, &owner);
    window = plan;
    return plan;
  }
  frmGraph* Graph() {
    delete window.data();
    // Unlike the results and plan windows, whose Open takes the owner directly, the graph window
    // is built unowned and then attached with OpenOverOwner.
    auto* graph = new frmGraph({out.messages, out.presenter, printer, clipboard}, files.settings, dialogs,
                               nullptr, 0, {}, {}, {}, {});
    OpenOverOwner(graph, &owner);
    window = graph;
    return graph;
  }

  test::SettingsFiles files;
  test::RecordingMessages out;
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  test::RecordingPicturePrinter pictures;
  NoFileDialogs dialogs;
  QWidget owner;
  // QPointer reads as null once the window is deleted, for example by its own close path, so the
  // openers and the destructor never delete it a second time.
  QPointer<QWidget> window;
  std::vector<HelpTopic> shown;  // the help topics asked for
};

// F1 on a control of each window, and the window's Help button, open the window's
// own page; a control inside the window that names no topic takes the window's.
TEST_F(WindowHelpTest, F1AndHelpButtonsOpenTheWindowsOwnTopic) {
  struct Case {
    const char* window;
    std::function<QWidget*()> open;  // the control F1 is pressed on
    // The topic that HelpTopicAt must report for the control, and that must have a page other than
    // the contents page.
    HelpTopic context;
  };
  // These three dialogs live on the stack for the whole test, because graphOptions and options are
  // used again by the Help-button loop below.
  frmGraphOpt graphOptions(
      GraphOptionsContext{files.settings.graph, files.settings.graphDefaults, 1, 0, [] {}});
  frmKOVRAOptions options(files.settings, files.store, out.messages, {});
  ProjectState state;
  // The stored project and the working copy both hold the worked example, so the parameter form
  // opens on a filled project.
  state.ProjParms = state.CalcParms = test::WorkedExamplePanel();
  frmKOVRAParm form(state, out.messages, ParameterFormOptions{}, ResultsCommand{});
  // The lambdas open their windows only when the loop calls them. The casts give every lambda the
  // same QWidget* return type that std::function<QWidget*()> needs. Results, Plan and Graph
  // replace one another through the fixture.
  const Case cases[] = {
      {"results", [&] { return static_cast<QWidget*>(Results()->findChild<QPlainTextEdit*>()); },
       HelpTopic::kResults},
      {"plan", [&] { return static_cast<QWidget*>(Plan()->Canvas()); }, HelpTopic::kPlan},
      {"graph", [&] { return Graph()->centralWidget(); }, HelpTopic::kGraph},
      {"graph options", [&] { return static_cast<QWidget*>(graphOptions.findChild<QLineEdit*>("Text1")); },
       HelpTopic::kGraphOptions},
      {"options", [&] { return static_cast<QWidget*>(options.findChild<QLineEdit*>("Text1")); },
       HelpTopic::kOptions},
      {"parameter form's model choice",
       [&] { return static_cast<QWidget*>(form.findChild<QRadioButton*>("optNemba0")); },
       HelpTopic::kParametersStandard},
  };
  // An ASSERT that fails ends the whole test, not just this row. Each control must resolve to its
  // window's topic, and that topic must lead to a page of its own rather than the contents page.
  for (const Case& c : cases) {
    QWidget* control = c.open();
    ASSERT_NE(control, nullptr) << c.window;
    EXPECT_EQ(HelpTopicAt(control), c.context) << c.window;
    EXPECT_NE(HelpPageFor(c.context), kHelpContentsPage) << c.window;
  }

  // Calling Results() again deletes the graph window left by the loop above and opens a fresh
  // results window, whose Command8 is its Help button.
  const std::pair<QPushButton*, HelpTopic> buttons[] = {
      {Results()->findChild<QPushButton*>("Command8"), HelpTopic::kResults},
      {graphOptions.findChild<QPushButton*>("Command3"), HelpTopic::kGraphOptions},
      {options.findChild<QPushButton*>("Command3"), HelpTopic::kOptions},
  };
  // `shown` is cleared before each click, so the check demands exactly one request, for that
  // window's topic, from that click alone.
  for (const auto& [button, context] : buttons) {
    ASSERT_NE(button, nullptr);
    shown.clear();
    button->click();
    EXPECT_EQ(shown, std::vector<HelpTopic>{context}) << button->window()->objectName().toStdString();
  }
  // None of these clicks may fall back to a message box, because each of these windows has a real
  // page to open.
  EXPECT_TRUE(out.presenter.boxes.empty()) << "no hint to press F1 where it would open nothing better";
}

// Every dialog with a Help button follows the one rule: the button opens the
// dialog's own help page, or, for a dialog whose topic has no page of its own,
// shows the hint to press F1. Each row names what its button must do.
TEST_F(WindowHelpTest, EveryHelpButtonOpensItsWindowsOwnPageOrTheF1Hint) {
  ProjectState state;
  state.ProjParms = state.CalcParms = test::WorkedExamplePanel();
  // Plain lvalues handed to the conversion and folder dialogs, which take them by reference.
  int convertOption = 0;
  std::string pathArgument;
  const FolderPresets presets{{"/", "/", "/", "/"}};
  const WindowServices services{out.messages, out.presenter, printer, clipboard};
  struct Case {
    const char* window;
    std::function<QWidget*()> make;
    const char* button;
    std::optional<HelpTopic> page;  // none: the F1 hint
  };
  // Each make lambda builds a fresh window that the loop owns through a unique_ptr and deletes at
  // the end of the row. The results window is the only one opened over the owner.
  const Case cases[] = {
      {"conversion", [&] { return new FrmConvert(state, out.messages, convertOption); }, "Command3",
       HelpTopic::kConversion},
      {"description", [&] { return new frmKOVRADesc(state, out.messages); }, "Command3",
       HelpTopic::kDescription},
      {"graph options",
       [&] {
         return new frmGraphOpt(
             GraphOptionsContext{files.settings.graph, files.settings.graphDefaults, 1, 0, [] {}});
       },
       "Command3", HelpTopic::kGraphOptions},
      {"options", [&] { return new frmKOVRAOptions(files.settings, files.store, out.messages, {}); },
       "Command3", HelpTopic::kOptions},
      {"parameter form on its Retreat page",
       [&] {
         auto* form = new frmKOVRAParm(state, out.messages, ParameterFormOptions{}, ResultsCommand{});
         // Switching to tab index 2 must make the form's topic the Retreat topic, so the form's
         // topic follows its current tab.
         form->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
         return form;
       },
       "cmdHelp", HelpTopic::kParametersRetreat},
      {"folder", [&] { return new frmPath(presets, pathArgument, out.messages); }, "Command3",
       HelpTopic::kSettings},
      {"preview", [&] { return new frmPreview("page 0", services, nullptr); }, "Command8", std::nullopt},
      {"results", [&] { return frmResTxtPlt::Open(test::SamplePages(), services, &owner); }, "Command8",
       HelpTopic::kResults},
      {"settings",
       [&] {
         return new frmSet(
             services, files.settings, files.store, presets, pathArgument, [] {}, [] {});
       },
       "cmdHelp", HelpTopic::kSettings},
      {"unit converter", [&] { return new frmUnits(out.messages); }, "Command3", HelpTopic::kUnitConverter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::unique_ptr<QWidget> window(c.make());
    // The row's expectation must agree with HasOwnHelpPage for the window's topic, so the table
    // cannot contradict the rule it checks.
    EXPECT_EQ(HasOwnHelpPage(HelpTopicOf(*window)), c.page.has_value())
        << "the rule follows the window's topic";
    auto* button = window->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(HelpTopicAt(button), HelpTopicAt(window.get()))
        << "F1 on the focused Help button opens what F1 opens anywhere in the window";
    // Both recorders are cleared so each row sees only what its own click caused.
    shown.clear();
    out.presenter.boxes.clear();
    button->click();
    // After the click the window's topic must still be the expected page, which shows that the
    // click did not move the topic. This matters for the parameter form, whose topic depends on
    // the tab.
    if (c.page) {
      EXPECT_EQ(shown, std::vector<HelpTopic>{*c.page});
      EXPECT_EQ(HelpTopicOf(*window), c.page);
      EXPECT_TRUE(out.presenter.boxes.empty());
    } else {
      // In the hint branch no topic may be requested, and exactly one box titled "Help" must
      // appear.
      EXPECT_TRUE(shown.empty());
      ASSERT_EQ(out.presenter.boxes.size(), 1u);
      EXPECT_EQ(out.presenter.boxes[0].title, "Help");
    }
  }
  // No window decides on its own: the hint is shown only by the one rule's button.
  const std::regex hint(R"(ShowF1HelpHint\(\))");
  // Every file directly under app/ui, found relative to KOVRA_TEST_DATA, is scanned; the iterator
  // does not recurse. Any file other than helpbutton.cpp whose text contains a call
  // ShowF1HelpHint() fails the test. The parentheses are escaped in the regex so that they match
  // literally.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KOVRA_TEST_DATA) / "../../app/ui")) {
    if (entry.path().filename() == "helpbutton.cpp") continue;
    std::ifstream in(entry.path());
    // The whole file is read into one string so the regex can search across line breaks.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_FALSE(std::regex_search(text, hint)) << entry.path();
  }
}

// Escape closes the results, plan, graph and help windows the way their close
// box does: the window goes and the window under it is given back.
TEST_F(WindowHelpTest, EscapeClosesEachWindowThroughItsClosePath) {
  const std::pair<const char*, std::function<QWidget*()>> cases[] = {
      {"results", [&] { return static_cast<QWidget*>(Results()); }},
      {"plan", [&] { return static_cast<QWidget*>(Plan()); }},
      {"graph", [&] { return static_cast<QWidget*>(Graph()); }},
  };
  for (const auto& [name, open] : cases) {
    // Held in a QPointer so that the check below can see the window being deleted.
    QPointer<QWidget> opened = open();
    // The opened window must have disabled its owner; without this the later check that the owner
    // is enabled again would prove nothing.
    ASSERT_FALSE(owner.isEnabled()) << name;
    auto* escape = opened->findChild<QShortcut*>("closeOnEscape");
    ASSERT_NE(escape, nullptr) << name;
    EXPECT_EQ(escape->key(), QKeySequence(Qt::Key_Escape));
    // Emitting the shortcut's signal directly needs no active window or focus. The real key press
    // is covered by the last test.
    emit escape->activated();
    // Flushes pending deferred deletions, so a window that its close path removes through
    // deleteLater is gone before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << name;
    EXPECT_TRUE(owner.isEnabled()) << name << ": the owner was not given back";
  }

  // The help window is not one of the fixture's windows. It is reached through ShowHelpPage and
  // OpenHelpWindow, and no owner check is made for it.
  ShowHelpPage(QString(), kHelpContentsPage);
  QPointer<frmHelp> help = OpenHelpWindow();
  ASSERT_NE(help, nullptr);
  auto* escape = help->findChild<QShortcut*>("closeOnEscape");
  ASSERT_NE(escape, nullptr);
  emit escape->activated();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(help.isNull());
}

// A real key press reaches the shortcut of the active window.
TEST_F(WindowHelpTest, TheEscapeKeyClosesThePlanWindow) {
  QPointer<QWidget> plan = Plan();
  plan->activateWindow();
  // On a platform that never makes a window active the shortcut cannot receive the key, so the
  // test is skipped rather than failed.
  if (!QTest::qWaitForWindowActive(plan)) GTEST_SKIP() << "the platform activates no window";
  // keyClick delivers a press and a release to the plan window, and these reach the Escape
  // shortcut only while that window is active.
  QTest::keyClick(plan, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(plan.isNull());
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace kovra
