// The plan of a run: the report pages carry the record and per-row values of the
// run they report, in the units of the plan's title.
#include "app/engine/planrun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/platform/qtprocessrunner.h"
#include "app/shell/numberformat.h"
#include "app/ui/appservices.h"
#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

// Every file request gets no file back, so nothing in a run can wait on a file dialog.
class NoFileDialogs : public FileDialogs {
public:
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
};

class PlanOfTheRun : public ::testing::Test {
protected:
  PlanOfTheRun()
      : messages(presenter),
        settings(BuiltInSettings("DejaVu Sans", folder.path().toStdString() + "/", "KOVRA-NEMBA")),
        store(folder.filePath("KOVRA-NEMBA.INI").toStdString(), messages,
              SettingsFallbacks{folder.path().toStdString() + "/", "DejaVu Sans"}),
        services(AppServicesDeps{
            settings, store, messages, presenter, dialogs, {}, "1.1.05", "KOVRA-NEMBA", &runner, [this] {
              // The setup is a callback capturing this, so it is built only when a laminated run
              // asks for it: the host program from the build's binary folder, working in the
              // temporary folder.
              return NembaRunSetup{KOVRA_BIN_DIR "/kovra-nemba-run", folder.path().toStdString(),
                                   NembaFolderOption::kHome};
            }}) {
    // Every test then loads with this option off and answers Yes to any yes/no question.
    settings.options.ShowInputScreenOnLoad = 0;
    presenter.yesNoAnswer = MsgResult::kYes;
  }
  void Load() {
    // The order matters: the project is loaded, its parameters become the calculation parameters,
    // and only then are the model inputs prepared for a run.
    ASSERT_TRUE(services.FileCommands().LoadProjFile(KOVRA_TEST_DATA "/engine/lc3-one-side-gob.kvn"));
    services.CalcParms() = services.ProjParms();
    ASSERT_TRUE(services.PrepareModelInputs());
  }

  // Members are built in declaration order, so the folder, presenter, messages, settings, store,
  // dialogs and runner all exist before the constructor's initializers and the services use them;
  // reordering these fields would hand those initializers unbuilt objects.
  QTemporaryDir folder;
  test::RecordingPresenter presenter;
  Messages messages;
  AppSettings settings;
  SettingsStore store;
  NoFileDialogs dialogs;
  QtProcessRunner runner;
  AppServices services;
};

TEST_F(PlanOfTheRun, TraditionalRunGivesStrengthsAndCapacitiesInTheReportUnits) {
  Load();
  services.RunTraditionalReports();
  const PlanRun& plan = services.Pages().Plan;
  EXPECT_EQ(plan.CalcParms, services.CalcParms());
  EXPECT_TRUE(plan.HasStrength);
  EXPECT_TRUE(plan.HasCapacity);
  // Page 3 prints the same per-row values the plan labels.
  const std::string page3 = services.Pages().OutBuf[ReportPage::kPillarParameters];
  // Row 1's strength and capacity, formatted with the patterns the page uses, must appear as text
  // on page 3.
  EXPECT_NE(page3.find(FormatNumber(plan.Strength[1], "##0.00")), std::string::npos) << page3;
  EXPECT_NE(page3.find(FormatNumber(plan.Capacity[1], "#.00E+00")), std::string::npos) << page3;
}

TEST_F(PlanOfTheRun, LaminatedRunsOfferCapacitiesOnlyBesideTheTraditionalModel) {
  // With no host program there is no laminated run to check.
  if (!services.LaminatedAvailable()) GTEST_SKIP() << "no host program";
  Load();
  ASSERT_EQ(services.RunLaminated(LaminatedReportKind::kLaminated), LaminatedOutcome::kDone);
  const PlanRun laminated = services.Pages().Plan;
  EXPECT_TRUE(laminated.HasStrength);
  EXPECT_FALSE(laminated.HasCapacity);
  EXPECT_GT(laminated.Strength[1], 100);  // psi of a coal pillar, not psf or pascals
  EXPECT_LT(laminated.Strength[1], 20000);

  ASSERT_EQ(services.RunLaminated(LaminatedReportKind::kComparison), LaminatedOutcome::kDone);
  // Copied by value, because the traditional run below replaces the pages' plan.
  const PlanRun comparison = services.Pages().Plan;
  EXPECT_TRUE(comparison.HasCapacity);
  services.RunTraditionalReports();  // tons, as the traditional pages print them
  // The tolerance is relative: one part in a million of the comparison's capacity.
  EXPECT_NEAR(comparison.Capacity[1], services.Pages().Plan.Capacity[1], 1e-6 * comparison.Capacity[1]);
}

}  // namespace
}  // namespace kovra
