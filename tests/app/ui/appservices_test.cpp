// The stability-factor command end to end: a project file opened through the
// project file commands, the traditional model and its report pages, the
// results window over the main window.
#include "app/uicore/appservices.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "app/engine/planrun.h"
#include "app/platform/qtprocessrunner.h"
#include "app/project/parameterform.h"
#include "app/shell/numberformat.h"
#include "app/shell/windowlayout.h"
#include "app/ui/frmkovraparm.h"
#include "app/ui/frmmain.h"
#include "app/ui/frmnembacalc.h"
#include "app/ui/frmrestxtplt.h"
#include "tests/app/ui/uifakes.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

class NoFileDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
};

class StabilityFactorsEndToEnd : public ::testing::Test {
protected:
  StabilityFactorsEndToEnd()
      : messages(presenter),
        settings(BuiltInSettings("DejaVu Sans", folder.path().toStdString() + "/", "KOVRA-NEMBA")),
        store(folder.filePath("KOVRA-NEMBA.INI").toStdString(), messages,
              SettingsFallbacks{folder.path().toStdString() + "/", "DejaVu Sans"}),
        services(AppServicesDeps{
            settings, store, messages, presenter, dialogs, {}, "1.1.05", "KOVRA-NEMBA", nullptr, {}}),
        window(services, WindowServices{messages, presenter, printer, clipboard}) {
    settings.options.ShowInputScreenOnLoad = 0;
    services.Attach(&window, &window.Commands());
    window.Load();
  }

  QTemporaryDir folder;
  test::RecordingPresenter presenter;
  Messages messages;
  AppSettings settings;
  SettingsStore store;
  NoFileDialogs dialogs;
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  AppServices services;
  frmMain window;
};

// The worked example of the traditional model: 7 ft seam under 500 ft of cover,
// five entries 80 ft apart, 20 ft entries, 80 ft crosscuts, 900 psi, 162 pcf:
// the development stability factor is 3.81.
TEST_F(StabilityFactorsEndToEnd, WorkedExampleShowsItsStabilityFactorInTheResultsWindow) {
  ASSERT_TRUE(services.FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc1-development.kvn"));
  // A long path is shortened in the caption, so the expected caption depends on where the tree lives.
  EXPECT_EQ(window.windowTitle().toStdString(),
            MainCaption("KOVRA-NEMBA", KOVRA_TEST_DATA "/engine/lc1-development.kvn", true));

  window.Action(Command::kStabilityFactors)->trigger();

  frmResTxtPlt* results = window.ResultsWindow();
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(window.isEnabled());
  const QString page1 = results->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
  EXPECT_TRUE(page1.contains("Development (KOVRA)..........................  3.81")) << page1.toStdString();
  results->findChild<QPushButton*>("Command5")->click();
  const QString page0 = results->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
  EXPECT_TRUE(page0.contains("Depth of Cover.........................................500 (ft)"))
      << page0.toStdString();
  results->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(window.isEnabled());
  for (const auto& box : presenter.boxes) ADD_FAILURE() << "unexpected message: " << box.prompt;
}

// The report pages carry the record and per-row values of their run, for its plan.
TEST_F(StabilityFactorsEndToEnd, TraditionalPagesCarryTheirPlanValuesInTheReportUnits) {
  ASSERT_TRUE(services.FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc3-one-side-gob.kvn"));
  services.CalcParms() = services.ProjParms();
  ASSERT_TRUE(services.PrepareModelInputs());
  services.RunTraditionalReports();
  const PlanRun& plan = services.Pages().Plan;
  EXPECT_EQ(plan.CalcParms, services.CalcParms());
  EXPECT_TRUE(plan.HasStrength);
  EXPECT_TRUE(plan.HasCapacity);
  // Page 3 prints the same per-row values the plan labels.
  const std::string page3 = services.Pages().OutBuf[ReportPage::kPillarParameters];
  EXPECT_NE(page3.find(FormatNumber(plan.Strength[1], "##0.00")), std::string::npos) << page3;
  EXPECT_NE(page3.find(FormatNumber(plan.Capacity[1], "#.00E+00")), std::string::npos) << page3;
}

// The laminated road with a given host program in place of kovra-nemba-run.
class LaminatedEndToEnd : public StabilityFactorsEndToEnd {
protected:
  void Run(const std::string& hostProgram, int overburdenModel) {
    Make(hostProgram, overburdenModel);
    lamWindow->Action(Command::kStabilityFactors)->trigger();
  }
  void Make(const std::string& hostProgram, int overburdenModel, WindowOpenerMap openers = {}) {
    laminated = std::make_unique<AppServices>(AppServicesDeps{
        settings,
        store,
        messages,
        presenter,
        dialogs,
        {},
        "1.1.05",
        "KOVRA-NEMBA",
        &runner,
        [this, hostProgram] {
          return NembaRunSetup{hostProgram, folder.path().toStdString(), NembaFolderOption::kHome};
        }});
    lamWindow = std::make_unique<frmMain>(*laminated, WindowServices{messages, presenter, printer, clipboard},
                                          std::move(openers));
    laminated->Attach(lamWindow.get(), &lamWindow->Commands());
    ASSERT_TRUE(laminated->FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc3-one-side-gob.kvn"));
    laminated->State().ProjParms.OverburdenModel = static_cast<std::int16_t>(overburdenModel);
  }

  QtProcessRunner runner;
  std::unique_ptr<AppServices> laminated;
  std::unique_ptr<frmMain> lamWindow;
};

// With both models chosen, the main window's command shows the laminated pages alone.
TEST_F(LaminatedEndToEnd, BothModelsShowTheLaminatedPagesOfTheHostRun) {
  Run(KOVRA_BIN_DIR "/kovra-nemba-run", static_cast<int>(OverburdenModelCode::kLaminatedCompared));
  ASSERT_FALSE(presenter.boxes.empty());
  EXPECT_EQ(presenter.boxes[0].prompt,
            "The laminated model will invoke Nembaform in the background and may take a few minutes to run.");
  ASSERT_NE(lamWindow->ResultsWindow(), nullptr);
  const QString page1 = lamWindow->ResultsWindow()->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
  EXPECT_TRUE(page1.startsWith("[KOVRA-NEMBA STABILITY FACTORS]")) << page1.toStdString();
  EXPECT_FALSE(page1.contains("[WARNINGS]")) << "laminated pages carry no traditional warnings";
}

// A missing host is said as such, before the question about a long run.
TEST_F(LaminatedEndToEnd, AMissingHostIsNamedBeforeAnyRunQuestion) {
  Run(folder.filePath("bin/kovra-nemba-run").toStdString(),
      static_cast<int>(OverburdenModelCode::kLaminated));
  EXPECT_EQ(lamWindow->ResultsWindow(), nullptr);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_NE(presenter.boxes[0].prompt.find("\"kovra-nemba-run\" was not found in " +
                                           folder.filePath("bin").toStdString()),
            std::string::npos)
      << presenter.boxes[0].prompt;
}

// A laminated-only run has strengths in psi and no capacities; beside the
// traditional model the capacities come in the traditional pages' tons.
TEST_F(LaminatedEndToEnd, LaminatedPlanValuesOfferCapacitiesOnlyBesideTheTraditionalModel) {
  Run(KOVRA_BIN_DIR "/kovra-nemba-run", static_cast<int>(OverburdenModelCode::kLaminated));
  ASSERT_NE(lamWindow->ResultsWindow(), nullptr);
  const PlanRun alone = laminated->Pages().Plan;
  EXPECT_TRUE(alone.HasStrength);
  EXPECT_FALSE(alone.HasCapacity);
  EXPECT_GT(alone.Strength[1], 100);  // psi of a coal pillar, not psf or pascals
  EXPECT_LT(alone.Strength[1], 20000);

  ASSERT_EQ(laminated->RunLaminatedReports(LaminatedReportKind::kComparison, {}), LaminatedOutcome::kDone);
  const PlanRun comparison = laminated->Pages().Plan;
  EXPECT_TRUE(comparison.HasCapacity);
  laminated->RunTraditionalReports();
  EXPECT_NEAR(comparison.Capacity[1], laminated->Pages().Plan.Capacity[1], 1e-6 * comparison.Capacity[1]);
}

// A host that ends with a failure code: the user is told, no results window opens.
TEST_F(LaminatedEndToEnd, AFailedRunOpensNoResultsWindow) {
  Run("/bin/false", static_cast<int>(OverburdenModelCode::kLaminated));
  EXPECT_EQ(lamWindow->ResultsWindow(), nullptr);
  EXPECT_TRUE(lamWindow->isEnabled());
  ASSERT_EQ(presenter.boxes.size(), 2u);
  EXPECT_FALSE(presenter.boxes[1].prompt.empty());
}

frmNembaCalc* RunWindow() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<frmNembaCalc*>(top); window && window->isVisible()) return window;
  return nullptr;
}

// The laminated road with a stand-in host written into the scratch folder: it
// leaves files as the library does, writes its process id, then runs on until
// it is ended (20 s: a stop that fails shows as a failure, not a hang), or,
// given `thenRun`, hands over to that program after a second.
class LaminatedRunWindow : public LaminatedEndToEnd {
protected:
  std::string StandInHost(const std::string& thenRun = {}) {
    const std::string path = folder.filePath("stand-in-host").toStdString();
    test::WriteFile(path,
                    "#!/bin/sh\n"
                    "folder=$(dirname \"$1\"); base=$(basename \"$1\" .KVNM)\n"
                    "mkdir -p \"$folder/$base\"\n"
                    "echo partial > \"$folder/$base/$base.INP\"\n"
                    "echo started > \"$folder/$base.OUT\"\n"
                    "echo $$ > \"" +
                        PidFile() + "\"\n" +
                        (thenRun.empty() ? "exec sleep 20\n" : "sleep 1\nexec \"" + thenRun + "\" \"$1\"\n"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  std::string PidFile() const { return folder.filePath("host.pid").toStdString(); }
  int HostPid() const { return std::stoi(test::ReadFile(PidFile())); }
  // The project's own folder of run files (option 2).
  std::filesystem::path RunFolder() const {
    return std::filesystem::path(folder.path().toStdString()) / "lc3-one-side-gob";
  }
  // Acts once, as soon as the host runs.
  void WhenTheHostRuns(std::function<void()> act) {
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [this, act = std::move(act)] {
      if (test::ReadFile(PidFile()).empty()) return;
      poll.stop();
      act();
    });
    poll.start();
  }
  // Nothing of the stopped run: no host, no files, no results, no word after the notice.
  void ExpectNothingLeft() {
    EXPECT_EQ(::kill(HostPid(), 0), -1) << "the host still runs";
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(std::filesystem::exists(RunFolder())) << "the run's files are left";
    EXPECT_EQ(lamWindow->ResultsWindow(), nullptr);
    EXPECT_EQ(RunWindow(), nullptr);
    EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{kLaminatedRunNotice});
  }

  QTimer poll;
};

TEST_F(LaminatedRunWindow, ItsCancelEndsTheHostAndLeavesNothingOfTheRun) {
  Make(StandInHost(), static_cast<int>(OverburdenModelCode::kLaminated));
  lamWindow->show();
  WhenTheHostRuns([this] {
    ASSERT_NE(RunWindow(), nullptr);
    EXPECT_FALSE(lamWindow->isEnabled()) << "no second command starts under the run";
    RunWindow()->findChild<QPushButton*>("cmdCancel")->click();
  });
  lamWindow->Action(Command::kStabilityFactors)->trigger();
  ExpectNothingLeft();
  EXPECT_TRUE(lamWindow->isEnabled());
  EXPECT_TRUE(lamWindow->isVisible());
}

// The close is held until the run has stopped; then the program closes as it
// would have without a run.
TEST_F(LaminatedRunWindow, AClosedMainWindowEndsTheHostFirstAndLeavesNothingOfTheRun) {
  Make(StandInHost(), static_cast<int>(OverburdenModelCode::kLaminatedCompared));
  lamWindow->show();
  WhenTheHostRuns([this] { lamWindow->close(); });
  lamWindow->Action(Command::kStabilityFactors)->trigger();
  ExpectNothingLeft();
  QCoreApplication::processEvents();
  EXPECT_FALSE(lamWindow->isVisible()) << "the close goes ahead once the run has stopped";
}

// A run that ends on its own still shows its results, its files kept as
// before; meanwhile its window said that it ran.
TEST_F(LaminatedRunWindow, ARunThatEndsOnItsOwnOpensItsResults) {
  Make(StandInHost(KOVRA_BIN_DIR "/kovra-nemba-run"), static_cast<int>(OverburdenModelCode::kLaminated));
  lamWindow->show();
  QString shown;
  WhenTheHostRuns([&] {
    ASSERT_NE(RunWindow(), nullptr);
    shown = RunWindow()->findChild<QLabel*>("lblProg")->text();
  });
  lamWindow->Action(Command::kStabilityFactors)->trigger();
  EXPECT_TRUE(shown.startsWith("Calculating... 0:0")) << shown.toStdString();
  EXPECT_EQ(RunWindow(), nullptr);
  ASSERT_NE(lamWindow->ResultsWindow(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(RunFolder() / "lc3-one-side-gob_KVNM.csv"));
  for (std::size_t i = 1; i < presenter.boxes.size(); ++i)
    ADD_FAILURE() << "unexpected message: " << presenter.boxes[i].prompt;
}

// The parameter form's Results over the stand-in host: the form is the window
// its run stands over, and the user closes it while the host runs.
class FormRunWindow : public LaminatedRunWindow {
protected:
  // The project's form open over the main window; its Results will ask for a
  // laminated run, and the user answers Yes. The host is StandInHost(thenRun).
  void OpenForm(const std::string& thenRun = {}) {
    presenter.yesNoAnswer = MsgResult::kYes;
    Make(StandInHost(thenRun), static_cast<int>(OverburdenModelCode::kLaminated),
         {{WindowId::kParameters, {[this](QWidget*) { return MakeForm(); }, {}}}});
    lamWindow->show();
    lamWindow->Commands().Open(WindowId::kParameters);
    form = qobject_cast<frmKOVRAParm*>(lamWindow->OpenedWindow(WindowId::kParameters));
    ASSERT_NE(form, nullptr);
  }
  // As the program builds it: the form's Results take the main window's road.
  QDialog* MakeForm() {
    ModelResults& road = lamWindow->Commands().Results();
    return new frmKOVRAParm(
        laminated->State(), messages, {},
        ResultsCommand{.PrepareModelInputs = [&road](ProjectState&) { return road.PrepareFormRun(); },
                       .RunAndShow =
                           [&road](ProjectState&, int model) {
                             return road.RunAndShow(model, ResultsOrigin::kParameterForm);
                           }});
  }
  // Returns once the Results command has, as a click does.
  void ClickResults() { form->findChild<QPushButton*>("cmdResults")->click(); }
  // The form's close box (or Alt+F4): the window system's close of the disabled form.
  void CloseFormFromItsTitleBar() { form->windowHandle()->close(); }
  void ExpectTheHostEnded() {
    EXPECT_EQ(::kill(HostPid(), 0), -1) << "the host still runs";
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(RunWindow(), nullptr);
    EXPECT_EQ(lamWindow->ResultsWindow(), nullptr) << "no results of inputs the user discarded";
  }

  QPointer<frmKOVRAParm> form;
};

// What the user does next, the host still running.
enum class AfterTheFormsClose { kNothing, kCancelInTheRunWindow, kCloseTheMainWindow };

struct FormCloseCase {
  const char* name;
  AfterTheFormsClose then;
};

class FormClosedDuringItsRun : public FormRunWindow, public ::testing::WithParamInterface<FormCloseCase> {
protected:
  void Then(AfterTheFormsClose then) {
    if (then == AfterTheFormsClose::kCancelInTheRunWindow && RunWindow())
      RunWindow()->findChild<QPushButton*>("cmdCancel")->click();
    if (then == AfterTheFormsClose::kCloseTheMainWindow) lamWindow->close();
  }
};

// The form's close stops its run first and goes ahead once the Results command
// has returned: no form is deleted under its own command, no run goes on
// hidden, and the program runs on (or closes, when the user closed it too).
TEST_P(FormClosedDuringItsRun, StopsTheRunThenClosesTheForm) {
  OpenForm();
  WhenTheHostRuns([this] {
    ASSERT_NE(RunWindow(), nullptr);
    CloseFormFromItsTitleBar();
    EXPECT_TRUE(form->isVisible()) << "the form waits for its command";
    Then(GetParam().then);
  });
  ClickResults();
  ExpectTheHostEnded();
  EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }, 5000)) << "the form's close goes ahead";
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{ParameterForm::kLaminatedQuestion});
  if (GetParam().then == AfterTheFormsClose::kCloseTheMainWindow) {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !lamWindow->isVisible(); }, 5000));
  } else {
    EXPECT_TRUE(lamWindow->isVisible());
    EXPECT_TRUE(lamWindow->isEnabled()) << "the main window takes commands again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThenWhat, FormClosedDuringItsRun,
    ::testing::Values(FormCloseCase{"NothingMore", AfterTheFormsClose::kNothing},
                      FormCloseCase{"CancelInTheRunWindow", AfterTheFormsClose::kCancelInTheRunWindow},
                      FormCloseCase{"TheMainWindowsClose", AfterTheFormsClose::kCloseTheMainWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// What asks the edited form to close while it runs, and the user's answer to
// its question.
enum class EditedFormCloser { kItsCloseBox, kTheMainWindowsClose };

struct EditedFormCase {
  const char* name;
  EditedFormCloser closer;
  int answer;
};

class EditedFormClosedDuringItsRun : public FormRunWindow,
                                     public ::testing::WithParamInterface<EditedFormCase> {
protected:
  void AskToClose() {
    if (GetParam().closer == EditedFormCloser::kItsCloseBox)
      CloseFormFromItsTitleBar();
    else
      lamWindow->close();
  }
};

// An edited form asks before its run is stopped, whether its own close or the
// main window's asks it to go. No keeps the form, its edit and its run, whose
// results then open over it; the program stays. Yes stops the run, and the form
// closes without asking again (the program too, when its window was closed).
TEST_P(EditedFormClosedDuringItsRun, AsksBeforeTheRunIsStopped) {
  const bool kept = GetParam().answer == MsgResult::kNo;
  // A run that goes on ends by itself: its host hands over to the real one.
  OpenForm(kept ? KOVRA_BIN_DIR "/kovra-nemba-run" : "");
  auto* depth =
      form->findChild<QLineEdit*>(QString::fromStdString(std::string(FieldName(ParmField::DepthCover))));
  ASSERT_NE(depth, nullptr);
  depth->setText("650");
  emit depth->textEdited("650");
  presenter.answers = {MsgResult::kYes, GetParam().answer};
  std::vector<std::string> askedWhileRunning;
  WhenTheHostRuns([this, &askedWhileRunning] {
    AskToClose();
    askedWhileRunning = presenter.Prompts();
  });
  ClickResults();
  const std::vector<std::string> asked{ParameterForm::kLaminatedQuestion,
                                       "Changes in Input Data will be discarded. Proceed?"};
  EXPECT_EQ(askedWhileRunning, asked) << "the question comes before the run is stopped";
  if (kept) {
    QTest::qWait(50);  // a close that went ahead after all would have been made by now
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(depth->text(), "650");
    ASSERT_NE(lamWindow->ResultsWindow(), nullptr) << "the run went on to its results";
    EXPECT_TRUE(lamWindow->ResultsWindow()->isVisible());
    EXPECT_FALSE(form->isEnabled()) << "the results stand over the form";
    EXPECT_TRUE(lamWindow->isVisible());
  } else {
    ExpectTheHostEnded();
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }, 5000)) << "the form's close goes ahead";
    if (GetParam().closer == EditedFormCloser::kTheMainWindowsClose) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !lamWindow->isVisible(); }, 5000));
    } else {
      EXPECT_TRUE(lamWindow->isVisible());
      EXPECT_TRUE(lamWindow->isEnabled());
    }
  }
  EXPECT_EQ(presenter.Prompts(), asked) << "asked once";
}

INSTANTIATE_TEST_SUITE_P(
    CloserAndAnswer, EditedFormClosedDuringItsRun,
    ::testing::Values(
        EditedFormCase{"ItsCloseBoxNo", EditedFormCloser::kItsCloseBox, MsgResult::kNo},
        EditedFormCase{"ItsCloseBoxYes", EditedFormCloser::kItsCloseBox, MsgResult::kYes},
        EditedFormCase{"TheMainWindowsCloseNo", EditedFormCloser::kTheMainWindowsClose, MsgResult::kNo},
        EditedFormCase{"TheMainWindowsCloseYes", EditedFormCloser::kTheMainWindowsClose, MsgResult::kYes}),
    [](const auto& info) { return std::string(info.param.name); });

// Every run keeps its own registration with the main window: a second start,
// refused because the first run holds the files, takes nothing of the first's,
// and the main window's close still stops the run that goes on.
TEST_F(FormRunWindow, TheMainWindowsCloseStopsTheRunAfterARefusedSecondStart) {
  OpenForm();
  WhenTheHostRuns([this] {
    lamWindow->Action(Command::kStabilityFactors)->trigger();
    lamWindow->close();
  });
  ClickResults();
  ExpectTheHostEnded();
  const std::vector<std::string> prompts = presenter.Prompts();
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[2].rfind("Another laminated model run is using the files", 0), 0u) << prompts[2];
  EXPECT_TRUE(QTest::qWaitFor([this] { return !lamWindow->isVisible(); }, 5000));
  EXPECT_TRUE(form.isNull());
}

TEST_F(StabilityFactorsEndToEnd, WithoutTheHostTheLaminatedModelSaysItIsNotAvailable) {
  ASSERT_TRUE(services.FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc1-development.kvn"));
  services.State().ProjParms.OverburdenModel =
      static_cast<std::int16_t>(OverburdenModelCode::kLaminatedCompared);
  window.Action(Command::kStabilityFactors)->trigger();
  EXPECT_EQ(window.ResultsWindow(), nullptr);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, kLaminatedNotAvailableText);
}

}  // namespace
}  // namespace kovra
