// Layout rules of the report pages that the golden listings do not reach.
#include "app/engine/reportpages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/engine/traditionalmodel.h"
#include "app/engine/traditionalreport.h"
#include "app/shell/settings.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

// Fixture for the report page tests: each test edits `project` or `options`, calls Run, then reads
// pages by number, 0 to 5. `presenter` must stay declared before `messages`, because members are
// built in declaration order and `messages` is constructed from `presenter`.
class ReportPagesTest : public ::testing::Test {
protected:
  // Every test starts from the worked example panel and changes only the fields it is about.
  ReportPagesTest() : messages(presenter) {
    project.CalcParms = test::WorkedExamplePanel();
    project.ProjectTitle = "Panel";
    project.FileName = "panel.kvn";
  }

  // A failed ASSERT here returns only from Run, not from the calling test, so that test's later
  // EXPECTs still run and report against whatever pages were written. Any message box counts as a
  // failure, so warnings must reach the pages and not the presenter.
  void Run() {
    ASSERT_TRUE(MakeTraditionalReport(model, pages, project, options, messages));
    ASSERT_TRUE(presenter.boxes.empty());
  }
  // No bounds check: `n` must be a page index that ReportPages holds.
  const std::string& Page(int n) const { return pages.OutBuf[n]; }
  bool Has(int n, const std::string& text) const { return Page(n).find(text) != std::string::npos; }

  test::RecordingPresenter presenter;
  Messages messages;
  ProjectState project;
  ProgramOptions options;
  TraditionalModel model;
  ReportPages pages;
};

// With loading condition 1, page 2 shows the front abutment load in the development block and no
// retreat block, and page 1 lists only the development factor.
TEST_F(ReportPagesTest, ActiveRetreatWithoutActiveGobShowsOnlyTheDevelopmentBlock) {
  project.CalcParms.LoadingCondition = 1;
  Run();
  EXPECT_TRUE(Has(2, "Front Abutment Load....."));
  EXPECT_TRUE(Has(2, "R-FACTOR For Front Abutment"));
  EXPECT_TRUE(Has(2, "DEVELOPMENT LOADINGS ON AMZ (tons)\r\n"));
  EXPECT_FALSE(Has(2, "RETREAT LOADINGS"));
  EXPECT_FALSE(Has(2, "Front abutment load*"));
  EXPECT_TRUE(Has(1, "Development (KOVRA)"));
  EXPECT_FALSE(Has(1, "Retreat (KOVRA)"));
}

TEST_F(ReportPagesTest, SideGobWithoutActiveGobEndsTheBarrierPageWithThreeMoreEmptyLines) {
  project.CalcParms.LoadingCondition = 2;
  project.CalcParms.ExtentFirstGob = 1000;
  project.CalcParms.BarrierFirstGob = 100;
  Run();
  EXPECT_TRUE(Has(4, "[BARRIER PILLAR LOADS - Development]"));
  EXPECT_FALSE(Has(4, "[BARRIER PILLAR LOADS - Retreat]"));
  // The barrier page ends on the LTRANSBAR line, and six line ends follow its text: one closes
  // that line and five are empty lines.
  EXPECT_TRUE(Page(4).ends_with("LTRANSBAR                   0.00E+00\r\n\r\n\r\n\r\n\r\n\r\n")) << Page(4);
  EXPECT_FALSE(Has(1, "[Retreat]"));
}

TEST_F(ReportPagesTest, NoPlotReminderAndNoModuleHeader) {
  options.PrintPlotReminder = 0;
  options.PrintModuleHeader = 0;
  Run();
  // With the plot reminder off, page 3 ends two empty lines after the AMZ total. Without the
  // module header, page 0 opens directly on the project title.
  EXPECT_TRUE(Page(3).ends_with("WITHIN AMZ: 4.87E+06 (tons)\r\n\r\n\r\n")) << Page(3);
  EXPECT_TRUE(Page(0).starts_with("[PROJECT TITLE]\r\nPanel\r\n\r\n[PROJECT DESCRIPTION]\r\n"));
}

TEST_F(ReportPagesTest, LongProjectPathIsShortenedOnTheEcho) {
  // The path is 99 characters (15 + 80 + 4). The echo keeps its last 67 characters behind "...":
  // 63 x's and ".kvn", 70 characters in all.
  project.FileName = "/home/engineer/" + std::string(80, 'x') + ".kvn";
  Run();
  EXPECT_TRUE(
      Has(0, "Project File:\r\n..." + std::string(63, 'x') + ".kvn\r\n\r\nUnits:  (ft) (psi) (tons)\r\n"))
      << Page(0);
}

TEST_F(ReportPagesTest, RowDLeftWithOneSideGobGivesAnEmptyLeavePillarTable) {
  project.CalcParms.LoadingCondition = 2;
  project.CalcParms.ExtentActiveGob = 1000;
  project.CalcParms.ExtentFirstGob = 1000;
  project.CalcParms.BarrierFirstGob = 100;
  project.CalcParms.LeaveRowD = 1;
  project.CalcParms.WidthRowD = 40;
  Run();
  // Only the headings and the footnote are printed, with no pillar row lines between them.
  EXPECT_TRUE(
      Page(5).ends_with("[LEAVE PILLAR PARAMETERS]\r\n"
                        " PILLAR  STRENGTH    LOAD BEARING   TRIBUTARY      EXCESS\r\n"
                        "    ROW                  CAPACITY        AREA        LOAD\r\n"
                        "            (psi)          (tons)      (tons)      (tons)\r\n"
                        "*Adjusted for effective length of the remnant barrier.\r\n"))
      << Page(5);
  // The barrier page carries no double-asterisk mark in this case.
  EXPECT_FALSE(Has(4, "**"));
}

TEST_F(ReportPagesTest, TwoEntriesGiveOnePillarRow) {
  project.CalcParms.NumberEntries = 2;
  project.CalcParms.DepthCover = 100;
  Run();
  // Two entries give one pillar row on page 3, and page 0 echoes only centre distance #1 before
  // the defaults section.
  EXPECT_TRUE(Has(3, "     1         80.00         60.00         60.00\r\n\r\n"));
  EXPECT_FALSE(Has(3, "     2 "));
  EXPECT_TRUE(Has(0, "Center to Center Distance #1...........................80 (ft)\r\n\r\n[DEFAULT"));
}

TEST_F(ReportPagesTest, NoWarningLeavesThreeEmptyLinesAndNoWarningsText) {
  project.CalcParms.DepthCover = 350;  // full arch support, no note; SF 9.7343E+09 / (162 x 350 x 112 x 320)
  Run();
  EXPECT_TRUE(Page(1).ends_with("Development (KOVRA)..........................  4.79\r\n\r\n\r\n\r\n"))
      << Page(1);
  EXPECT_TRUE(pages.PopWarnings.empty());
  // Without warnings the last page written is 5.
  EXPECT_EQ(pages.LastOutPage, 5);
}

TEST_F(ReportPagesTest, NotesOnlyWriteTheHeadingButNoWarningsText) {
  project.CalcParms.AutoAMZ = 0;
  Run();
  EXPECT_TRUE(
      Has(1, "\r\n\r\n[WARNINGS]\r\n\r\nThe KOVRA case history data base was analyzed with the breadth"));
  EXPECT_TRUE(pages.PopWarnings.empty());
}

TEST_F(ReportPagesTest, LogsTheCalculationAndConvertsTheResultsOnce) {
  messages.DisplayHistoryWin = 1;
  Run();
  // History is logged only when DisplayHistoryWin is set, and the single entry is numbered from 1.
  EXPECT_EQ(messages.HistoryText(), "1. KOVRA stability factors calculated\r\n");
  // The plan labels read the converted values.
  EXPECT_NEAR(model.PillarStrength[1], 3353.14, 0.005);
  EXPECT_NEAR(model.PillarLoadCapacity[1], 8.69e5, 5e2);
}

TEST_F(ReportPagesTest, RefusedInputLeavesThePagesAlone) {
  // The sentinel on page 1 shows that a refused input writes no page.
  pages.OutBuf[1] = "earlier page";
  project.CalcParms.EntryHeight = 0;
  EXPECT_FALSE(MakeTraditionalReport(model, pages, project, options, messages));
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>{"Invalid entry height"});
  EXPECT_EQ(pages.OutBuf[1], "earlier page");
}

// A Metric project prints Metric units, even though the English output options are set.
TEST_F(ReportPagesTest, MetricUnitsLineIgnoresTheEnglishOptions) {
  project.Units = 1;
  project.CalcParms.CoalStrength = 6.21;
  project.CalcParms.UnitWeight = 25.45;
  options.OutputStrUnits = 1;
  options.OutputStrGradUnits = 0;
  Run();
  EXPECT_TRUE(Has(0, "Units:  (m) (kPa) (kN)\r\n"));
  EXPECT_TRUE(Has(0, "In Situ Coal Strength..................................6.21 (MPa)\r\n"));
  EXPECT_TRUE(Has(3, "             (m)*(m)         (kPa)          (kN)\r\n"));
}

// Each page is emitted verbatim after a "=== page N ===" marker, and the warnings after their own
// marker. The markers end in a bare LF, while the page text keeps its CRLF line ends.
TEST(ReportListing, MarksEveryPageAndTheWarnings) {
  ReportPages pages;
  for (int n = 0; n < 6; ++n) pages.OutBuf[n] = "p" + std::to_string(n) + "\r\n";
  pages.PopWarnings = "w\r\n\r\n";
  EXPECT_EQ(ReportListing(pages),
            "=== page 0 ===\np0\r\n=== page 1 ===\np1\r\n=== page 2 ===\np2\r\n=== page 3 ===\np3\r\n"
            "=== page 4 ===\np4\r\n=== page 5 ===\np5\r\n=== warnings ===\nw\r\n\r\n");
}

}  // namespace
}  // namespace kovra
