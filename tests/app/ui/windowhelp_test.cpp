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
#include <QTest>
#include <functional>

#include "app/engine/planrun.h"
#include "app/shell/helpmap.h"
#include "app/shell/helptopic.h"
#include "app/ui/frmgraph.h"
#include "app/ui/frmgraphopt.h"
#include "app/ui/frmhelp.h"
#include "app/ui/frmkovraoptions.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmpicture.h"
#include "app/ui/frmrestxtplt.h"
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
  WindowHelpTest() {
    SetHelpTopicHandler([this](HelpTopic topic) { shown.push_back(topic); });
    owner.show();
  }
  ~WindowHelpTest() override {
    SetHelpTopicHandler({});
    delete window.data();
  }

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
  QPointer<QWidget> window;
  std::vector<HelpTopic> shown;  // the help topics asked for
};

// F1 on a control of each window, and the window's Help button, open the window's
// own page; a control inside the window that names no topic takes the window's.
TEST_F(WindowHelpTest, F1AndHelpButtonsOpenTheWindowsOwnTopic) {
  struct Case {
    const char* window;
    std::function<QWidget*()> open;  // the control F1 is pressed on
    HelpTopic context;
  };
  frmGraphOpt graphOptions(
      GraphOptionsContext{files.settings.graph, files.settings.graphDefaults, 1, 0, [] {}});
  frmKOVRAOptions options(files.settings, files.store, out.messages, {});
  ProjectState state;
  state.ProjParms = state.CalcParms = test::WorkedExamplePanel();
  frmKOVRAParm form(state, out.messages, ParameterFormOptions{}, ResultsCommand{});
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
  for (const Case& c : cases) {
    QWidget* control = c.open();
    ASSERT_NE(control, nullptr) << c.window;
    EXPECT_EQ(HelpTopicAt(control), c.context) << c.window;
    EXPECT_NE(HelpPageFor(c.context), kHelpContentsPage) << c.window;
  }

  const std::pair<QPushButton*, HelpTopic> buttons[] = {
      {Results()->findChild<QPushButton*>("Command8"), HelpTopic::kResults},
      {graphOptions.findChild<QPushButton*>("Command3"), HelpTopic::kGraphOptions},
      {options.findChild<QPushButton*>("Command3"), HelpTopic::kOptions},
  };
  for (const auto& [button, context] : buttons) {
    ASSERT_NE(button, nullptr);
    shown.clear();
    button->click();
    EXPECT_EQ(shown, std::vector<HelpTopic>{context}) << button->window()->objectName().toStdString();
  }
  EXPECT_TRUE(out.presenter.boxes.empty()) << "no hint to press F1 where it would open nothing better";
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
    QPointer<QWidget> opened = open();
    ASSERT_FALSE(owner.isEnabled()) << name;
    auto* escape = opened->findChild<QShortcut*>("closeOnEscape");
    ASSERT_NE(escape, nullptr) << name;
    EXPECT_EQ(escape->key(), QKeySequence(Qt::Key_Escape));
    emit escape->activated();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << name;
    EXPECT_TRUE(owner.isEnabled()) << name << ": the owner was not given back";
  }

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
  if (!QTest::qWaitForWindowActive(plan)) GTEST_SKIP() << "the platform activates no window";
  QTest::keyClick(plan, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(plan.isNull());
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace kovra
