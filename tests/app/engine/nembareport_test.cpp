// Tests of the laminated and comparison report pages against hand-written pages.
#include "app/engine/nembareport.h"

#include <gtest/gtest.h>

#include "app/engine/comparisonreport.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

// Reads a prepared bridge summary and checks it was read whole. On a failed read, the failure is
// recorded with the file name and the test goes on with whatever results came back.
NembaResults ReadPrepared(const char* file, SummaryExpectation expected) {
  const SummaryRead read = ReadNembaSummary(test::BridgeData(file), expected);
  EXPECT_EQ(read.status, SummaryStatus::kRead) << file;
  return read.results;
}

// Pages left by an earlier traditional report.
ReportPages EarlierTraditionalPages() {
  // Every page and the warning text start out stale, so the golden listing also shows whether the
  // builder rewrites or clears each page.
  ReportPages pages;
  for (std::string& page : pages.OutBuf) page = "old page\r\n";
  pages.PopWarnings = "old warning\r\n\r\n";
  return pages;
}

TEST(BuildNembaReport, EnglishTwoSideGobsMatchesHandWrittenPages) {
  ReportPages pages = EarlierTraditionalPages();
  pages.OutBuf[0].clear();
  // The expectation {0, 4} asks for English units and loading condition 4, matching the file.
  BuildNembaReport(pages, ReadPrepared("english-lc4.csv", {0, 4}), test::WorkedExampleTwoSideGobs(), 0);
  EXPECT_EQ(ReportListing(pages), test::ReadFile(test::BridgeData("laminated-english-lc4.golden")));
}

TEST(BuildComparisonReport, MetricOneSideGobMatchesHandWrittenPages) {
  ProjectParms p = test::WorkedExamplePanel();
  p.EntryWidth = 6.096;
  // Indices 1 to 4 all get the same centre spacing. Entry 0 is left untouched.
  for (int i = 1; i <= 4; ++i) p.EntryCenters[i] = 24.384;
  p.LoadingCondition = 2;
  p.ExtentActiveGob = 300;
  p.ExtentFirstGob = 300;
  p.BarrierFirstGob = 30;
  TraditionalModel model;
  // Index 0 of KovraSF is unused. These traditional factors form the other side of the comparison,
  // set only at index 3 where condition 3 reads them.
  model.KovraSF = {0, 2.3456, 1.5049};
  model.BarrierSF[1][3] = 4.5678;
  model.BarrierSF[2][3] = 3.2109;
  model.RemnantSF[3] = 2.0;
  ReportPages pages = EarlierTraditionalPages();
  pages.OutBuf[0].clear();
  // The expectation {1, 3} asks for Metric units and loading condition 3, matching the file.
  BuildComparisonReport(pages, ReadPrepared("metric-lc3.csv", {1, 3}), model, p, 1, 0);
  EXPECT_EQ(ReportListing(pages), test::ReadFile(test::BridgeData("comparison-metric-lc3.golden")));
}

// A panel without gob gets only the development line on page 1: the summary's 2.345678 printed as
// 2.35. Pages 3 and 4 get no side rows, while page 3 keeps the load unit label.
TEST(BuildNembaReport, NoGobPanelShowsDevelopmentOnlyAndNoZoneRows) {
  ProjectParms p = test::WorkedExamplePanel();  // development load
  ReportPages pages;
  BuildNembaReport(pages, ReadPrepared("english-lc4.csv", {0, 4}), p, 0);
  EXPECT_EQ(
      pages.OutBuf[1],
      "[KOVRA-NEMBA STABILITY FACTORS]\r\n\r\nDevelopment (KOVRA)..........................  2.35\r\n\r\n");
  EXPECT_EQ(pages.OutBuf[3].find("First Side"), std::string::npos);
  EXPECT_NE(pages.OutBuf[3].find("(tons)"), std::string::npos);
  EXPECT_EQ(pages.OutBuf[4].find("First Side"), std::string::npos);
}

// Loading condition 1 with a zero active gob extent still has no retreat line.
TEST(BuildNembaReport, ActiveRetreatWithoutGobExtentShowsDevelopmentOnly) {
  ProjectParms p = test::WorkedExamplePanel();
  p.LoadingCondition = 1;
  p.ExtentActiveGob = 0;
  ReportPages pages;
  BuildNembaReport(pages, ReadPrepared("english-lc4.csv", {0, 4}), p, 0);
  EXPECT_EQ(pages.OutBuf[1].find("Retreat"), std::string::npos);
}

}  // namespace
}  // namespace kovra
