// A laminated refusal whose search spends its budget before it can promise the least value, or that
// none computes, says what it judged: the values it names as refused are refused by the library, the
// value it names as computing is taken, and it never says "at least" or that no value computes. Where it
// says that none computes, none does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"
#include "app/project/laminatedsearch.h"
#include "app/shell/numberformat.h"
#include "tests/app/engine/formchecks.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

// The number that follows `after` in `text`.
std::optional<double> NumberAfter(const std::string& text, const std::string& after) {
  const std::size_t at = text.find(after);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + after.size();
  return ReadNumber(text.substr(from, text.find_first_not_of("0123456789.", from) - from));
}

// The hundredths of the entry width from the one past `from` to `to`, every `step`-th and the last,
// that the library takes for `record` at `angle` degrees.
std::string TakenWidths(ProjectParms record, double angle, double from, double to, long long step) {
  record.XcutAngle = angle;
  std::string taken;
  const long long last = std::llround(to * 100);
  for (long long h = FirstHundredthPast(from, +1); h <= last;
       h = h == last ? last + 1 : std::min(h + step, last)) {
    record.EntryWidth = static_cast<double>(h) / 100;
    if (test::LibraryRefusal(record, 0).empty()) taken += " " + std::to_string(h);
  }
  return taken;
}

// The model's refusal of `record`, which the form gives too: a search that ends on its budget never
// says "at least".
std::string BudgetedRefusal(const ProjectParms& record) {
  const std::string message = FirstInvalidModelInput(record, 0).value_or("");
  EXPECT_EQ(message.find("at least"), std::string::npos) << message;
  EXPECT_EQ(test::FormMessage(record, 0), message);
  return message;
}

// The wide panel with its fields at the far ends of the form's limits: each calibration of its
// overburden runs its lamination steps to their limit, and no entry width the search judges computes,
// at 30 degrees or at square crosscuts.
TEST(LaminatedRefusalBudget, NamesTheEntryWidthsItJudgedAtTheFormsFarLimits) {
  const ProjectParms record = test::WideAtTheFormsFarLimits();
  const std::string message = BudgetedRefusal(record);
  const std::string lead = "Invalid entry width\r\nUnder the laminated model no entry width from 0.5 to ";
  ASSERT_EQ(message.substr(0, lead.size()), lead) << message;
  const std::optional<double> judged = NumberAfter(message, lead);
  const std::optional<double> judgedAtSquare =
      NumberAfter(message, "square crosscuts at any entry width from 0.5 to ");
  ASSERT_TRUE(judged && judgedAtSquare) << message;
  EXPECT_GT(*judged, 10.0) << "past the entries narrower than the grid's 10 ft elements";
  EXPECT_EQ(TakenWidths(record, 30, 0.5, *judged, 7), "");
  EXPECT_EQ(TakenWidths(record, 90, 0.5, *judgedAtSquare, 7), "");
  // The reason it gives at square crosscuts is the library's at the last width judged: the pillars,
  // 99,999 ft long, end below the model's bottom.
  EXPECT_NE(message.find("the pillars whose values are read end within one element of the model's bottom"),
            std::string::npos)
      << message;
  ProjectParms last = record;
  last.XcutAngle = 90;
  last.EntryWidth = *judgedAtSquare;
  EXPECT_NE(test::LibraryRefusal(last, 0).find("KOVRA_GEN_DN3a"), std::string::npos);
}

// Two entries 9,999 ft apart with crosscuts 100,000 ft apart under 171.5 ft of cover: its entry width
// computes far above the hundredths its budget judges, where its whole steps find one.
ProjectParms TwoEntriesFarApart() {
  ProjectParms p = test::Laminated(test::RetreatTwoSideGobsExample(), 2);
  p.NumberEntries = 2;
  p.EntryCenters = {0, 9999};
  p.EntryHeight = 0.5;
  p.DepthCover = 171.5;
  p.EntryWidth = 3.81;
  p.XcutSpacing = 100000;
  p.XcutAngle = 89.99;
  p.CoalStrength = 0.001;
  p.UnitWeight = 1;
  p.AutoAMZ = 0;
  p.BreadthAMZ = 50000;
  p.ExtentActiveGob = 50000;
  p.ExtentFirstGob = 171.5;
  p.BarrierFirstGob = 50000;
  return p;
}

TEST(LaminatedRefusalBudget, NamesAnEntryWidthThatComputesPastTheHundredthsItJudged) {
  const ProjectParms record = TwoEntriesFarApart();
  const std::string message = BudgetedRefusal(record);
  const std::string lead = "Invalid entry width\r\nUnder the laminated model an entry of this panel ";
  ASSERT_EQ(message.substr(0, lead.size()), lead) << message;
  const std::optional<double> computes = NumberAfter(message, lead);
  const std::optional<double> judged = NumberAfter(message, "no entry width from 3.81 to ");
  ASSERT_TRUE(computes && judged) << message;
  ASSERT_LT(*judged, *computes);
  ProjectParms taken = record;
  taken.EntryWidth = *computes;
  EXPECT_EQ(test::LibraryRefusal(taken, 0), "");
  EXPECT_EQ(FirstInvalidModelInput(taken, 0).value_or(""), "");
  EXPECT_EQ(TakenWidths(record, record.XcutAngle, 3.81, *judged, 13), "");
}

// Two entries 9,999 ft apart, 48 ft wide, crosscuts 50,000 ft apart at 45 degrees under 1 ft of cover,
// with an AMZ of 0.01 ft: no crosscut angle computes at its depth, and the depth of cover that does lies
// far above the hundredths its budget judges.
ProjectParms TwoEntriesUnderAFootOfCover() {
  ProjectParms p = test::WideTenEntryPanel(48);
  p.NumberEntries = 2;
  p.EntryCenters = {0, 9999};
  p.EntryHeight = 0.5;
  p.DepthCover = 1;
  p.EntryWidth = 48;
  p.XcutSpacing = 50000;
  p.XcutAngle = 45;
  p.CoalStrength = 1;
  p.LoadingCondition = 1;
  p.AutoAMZ = 0;
  p.BreadthAMZ = 0.01;
  p.ExtentActiveGob = 1;
  return p;
}

TEST(LaminatedRefusalBudget, NamesADepthOfCoverThatComputesPastTheHundredthsItJudged) {
  const ProjectParms record = TwoEntriesUnderAFootOfCover();
  const std::string message = BudgetedRefusal(record);
  ASSERT_EQ(message.rfind("Invalid depth of cover\r\n", 0), 0u) << message;
  const std::optional<double> computes = NumberAfter(message, "A depth of cover of ");
  const std::optional<double> judged = NumberAfter(message, "no depth of cover from 1 to ");
  ASSERT_TRUE(computes && judged) << message;
  ASSERT_LT(*judged, *computes);
  const auto atDepth = [&record](double depth) {
    ProjectParms p = record;
    p.DepthCover = depth;
    DeriveFromDepthCover(p, 0);
    return p;
  };
  EXPECT_EQ(test::LibraryRefusal(atDepth(*computes), 0), "");
  EXPECT_EQ(FirstInvalidModelInput(atDepth(*computes), 0).value_or(""), "");
  std::string taken;
  const long long last = std::llround(*judged * 100);
  for (long long h = FirstHundredthPast(record.DepthCover, +1); h <= last;
       h = h == last ? last + 1 : std::min(h + 37, last))
    if (test::LibraryRefusal(atDepth(static_cast<double>(h) / 100), 0).empty())
      taken += " " + std::to_string(h);
  EXPECT_EQ(taken, "");
}

// Where a refusal says that no crosscut spacing computes at the present angle, none does: every hundredth
// from the entered spacing up to 2,000 units is refused (the search ended on a reason that stays, far
// below; a scan to the longest length the model takes finds none either, in seconds).
struct NoSpacingCase {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
};

class LaminatedNoSpacingComputes : public ::testing::TestWithParam<NoSpacingCase> {};

TEST_P(LaminatedNoSpacingComputes, WhereItSaysSo) {
  const NoSpacingCase& c = GetParam();
  const ProjectParms record = c.record();
  const std::string message = FirstInvalidModelInput(record, c.units).value_or("");
  ASSERT_NE(message.find("no crosscut spacing computes for this panel at this crosscut angle"),
            std::string::npos)
      << message;
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(record, c.units);
  ASSERT_TRUE(panel);
  std::string taken;
  for (long long h = FirstHundredthPast(record.XcutSpacing, +1); h <= 200000; ++h)
    if (panel->Takes(panel->angleDeg(), CaseFeet(static_cast<double>(h) / 100, c.units)))
      taken += " " + std::to_string(h);
  EXPECT_EQ(taken, "");
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LaminatedNoSpacingComputes,
    ::testing::Values(
        NoSpacingCase{"MetricBesideAGobAt8M", [] { return test::MetricTenEntriesBesideAGob(8); }, 1},
        NoSpacingCase{"MetricBesideAGobAt739M", [] { return test::MetricTenEntriesBesideAGob(7.39); }, 1},
        NoSpacingCase{"MetricBetweenGobsOn30MCentres",
                      [] { return test::MetricTenEntriesBetweenGobs(30, 76.72, 7.39); }, 1},
        NoSpacingCase{"TenDevelopmentEntriesUnder40Ft", test::TenDevelopmentEntriesUnder40Ft, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra
