// The stability-factor command end to end: a project file opened through the
// project file commands, the traditional model and its report pages, the
// results window over the main window.
#include "app/uicore/appservices.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/engine/planrun.h"
#include "app/platform/qtprocessrunner.h"
#include "app/shell/numberformat.h"
#include "app/shell/windowlayout.h"
#include "app/ui/frmmain.h"
#include "app/ui/frmrestxtplt.h"
#include "tests/app/ui/uifakes.h"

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
    lamWindow =
        std::make_unique<frmMain>(*laminated, WindowServices{messages, presenter, printer, clipboard});
    laminated->Attach(lamWindow.get(), &lamWindow->Commands());
    ASSERT_TRUE(laminated->FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc3-one-side-gob.kvn"));
    laminated->State().ProjParms.OverburdenModel = static_cast<std::int16_t>(overburdenModel);
    lamWindow->Action(Command::kStabilityFactors)->trigger();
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

  ASSERT_EQ(laminated->RunLaminatedReports(LaminatedReportKind::kComparison), LaminatedOutcome::kDone);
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
