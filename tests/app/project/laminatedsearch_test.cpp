// The search behind the values the laminated refusals state: every hundredth in turn, so that the value
// found is the first that is taken wherever it lies within the search's reach, however narrow its
// window; where the budget ends first, whole steps find a value that is taken, and the finding says how
// far the hundredths were judged.
#include "app/project/laminatedsearch.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/project/projectparms.h"

namespace kovra {
namespace {

// Values taken in closed windows (two decimals); from `fromHereOn` on (in the search's direction)
// every value is refused, and the probe says so. Each probe costs `probeNs`.
struct Panel {
  std::vector<std::pair<double, double>> taken;
  double fromHereOn = std::numeric_limits<double>::infinity();
  int direction = +1;
  double probeNs = 0;
  mutable int nProbes = 0;

  SearchProbe operator()(double v) const {
    ++nProbes;
    const bool beyond = direction > 0 ? v >= fromHereOn - 1e-9 : v <= fromHereOn + 1e-9;
    if (beyond) return SearchProbe::kRefusedFromHereOn;
    for (const auto& [low, high] : taken)
      if (v >= low - 1e-9 && v <= high + 1e-9) return SearchProbe::kTaken;
    return SearchProbe::kRefused;
  }
};

SearchFinding Search(const Panel& panel, double from, SearchReach reach,
                     double budgetNs = SearchBudget::kSearchNs) {
  SearchBudget budget(budgetNs);
  return FirstTakenValue(from, reach, budget, [&](double v) {
    budget.Spend(panel.probeNs);
    return panel(v);
  });
}

struct SearchCase {
  const char* name;
  Panel panel;
  double from;
  SearchReach reach;
  std::optional<double> found;
  std::optional<double> refusedTo;  // the last hundredth judged in turn, all refused
};

class LaminatedSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LaminatedSearch, FindsTheFirstTakenValue) {
  const SearchCase& c = GetParam();
  const SearchFinding found = Search(c.panel, c.from, c.reach);
  ASSERT_EQ(found.taken.has_value(), c.found.has_value()) << found.taken.value_or(-1);
  if (c.found) {
    EXPECT_DOUBLE_EQ(*found.taken, *c.found);
  }
  // Within the budget every hundredth on the way is judged: the value found is the first, and where
  // none is, none lies within the reach.
  EXPECT_TRUE(found.everyHundredth);
  ASSERT_EQ(found.refusedTo.has_value(), c.refusedTo.has_value()) << found.refusedTo.value_or(-1);
  if (c.refusedTo) {
    EXPECT_DOUBLE_EQ(*found.refusedTo, *c.refusedTo);
  }
}

constexpr SearchReach kUp{+1, kMaxLength};
constexpr double kOn = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Windows, LaminatedSearch,
    ::testing::Values(
        // A window of taken values 5, 19.99, 20.01 and 30 units above the value searched from, and far
        // beyond: its first hundredth.
        SearchCase{"FiveAbove", {{{28.37, 40}}}, 23.37, kUp, 28.37, 28.36},
        SearchCase{"NineteenNinetyNineAbove", {{{43.36, 50}}}, 23.37, kUp, 43.36, 43.35},
        SearchCase{"TwentyOneHundredthAbove", {{{43.38, 50}}}, 23.37, kUp, 43.38, 43.37},
        SearchCase{"ThirtyAbove", {{{53.37, 60}}}, 23.37, kUp, 53.37, 53.36},
        SearchCase{"FarAbove", {{{81234.56, 90000}}}, 23.37, kUp, 81234.56, 81234.55},
        SearchCase{"AtTheLimit", {{{99999.99, 100000}}}, 23, kUp, 99999.99, 99999.98},
        SearchCase{"BeyondTheLimit", {{{100000.01, 200000}}}, 23, kUp, std::nullopt, 100000},
        // The first of two windows; a value the record holds to more than two decimals, whose hundredth
        // above it is judged first.
        SearchCase{"TheNearerWindow", {{{48, 58.64}, {70, 80}}}, 23.456, kUp, 48, 47.99},
        SearchCase{"TheHundredthAboveTheRecords", {{{23.46, 30}}}, 23.456, kUp, 23.46, std::nullopt},
        // Windows between two whole steps, and a window of one hundredth.
        SearchCase{"ANarrowWindowBetweenWholeSteps", {{{30.5, 30.9}, {41.2, 45}}}, 23, kUp, 30.5, 30.49},
        SearchCase{"AWindowOfOneHundredth", {{{57.23, 57.23}, {60, 70}}}, 23, kUp, 57.23, 57.22},
        // Refused from here on: the values before it are searched, nothing after.
        SearchCase{"JustBeforeTheEnd", {{{39.45, 39.6}, {45, 50}}, 40}, 23, kUp, 39.45, 39.44},
        SearchCase{"NothingBeforeTheEnd", {{{45, 50}}, 40}, 23, kUp, std::nullopt, 40},
        // Down from the value: the greatest value below it, never 0 or less.
        SearchCase{"Down", {{{100, 119.37}}, -kOn, -1}, 150, {-1, 150 - 1000}, 119.37, 119.38},
        SearchCase{"DownToNothing", {{}, -kOn, -1}, 3.5, {-1, 3.5 - 1000}, std::nullopt, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

// Probes that cost a millisecond each: a thousand hundredths fit in two thirds of a budget of one and a
// half seconds, and whole steps then cross the rest of the range.
constexpr double kCostlyProbeNs = 1e6;
constexpr double kBudgetNs = 1.5e9;

TEST(LaminatedSearchBudget, WholeStepsFindAValueBeyondTheHundredthsAndSaySo) {
  const Panel far{{{5123, 5300}}, kOn, +1, kCostlyProbeNs};
  const SearchFinding found = Search(far, 23, kUp, kBudgetNs);
  ASSERT_TRUE(found.taken);
  EXPECT_GE(*found.taken, 5123);
  EXPECT_LE(*found.taken, 5300);
  EXPECT_FALSE(found.everyHundredth);
  EXPECT_FALSE(found.IsFirst());
  // The hundredths judged in turn, all refused: about a thousand of them, from 23.01.
  ASSERT_TRUE(found.refusedTo);
  EXPECT_NEAR(*found.refusedTo, 23 + 10, 0.02);
}

TEST(LaminatedSearchBudget, AWindowBetweenWholeStepsPastTheHundredthsIsNeverCalledTheFirst) {
  const Panel narrow{{{500.5, 500.9}, {9000, 9500}}, kOn, +1, kCostlyProbeNs};
  const SearchFinding found = Search(narrow, 23, kUp, kBudgetNs);
  ASSERT_TRUE(found.taken);
  EXPECT_FALSE(found.IsFirst());
  EXPECT_GE(*found.taken, 9000);
}

TEST(LaminatedSearchBudget, NothingFoundWithinTheBudgetIsNotNoneInReach) {
  const Panel none{{}, kOn, +1, kCostlyProbeNs};
  const SearchFinding found = Search(none, 23, kUp, kBudgetNs);
  EXPECT_FALSE(found.taken);
  EXPECT_FALSE(found.NoneInReach());
  ASSERT_TRUE(found.refusedTo);
  EXPECT_NEAR(*found.refusedTo, 33, 0.02);
  // The whole steps reach the end of a length's range in a few hundred probes: every probe was paid for.
  EXPECT_LT(none.nProbes, 1000 + 1000);
}

// Refused from here on, found by the whole steps: the hundredths before it were not all judged.
TEST(LaminatedSearchBudget, AnEndFoundByWholeStepsLeavesTheRangeOpen) {
  const Panel ending{{}, 2000, +1, kCostlyProbeNs};
  const SearchFinding found = Search(ending, 23, kUp, kBudgetNs);
  EXPECT_FALSE(found.taken);
  EXPECT_FALSE(found.NoneInReach());
}

TEST(LaminatedSearchHundredths, StartPastTheRecordsValueHoweverItIsRounded) {
  EXPECT_EQ(FirstHundredthPast(3.81, +1), 382);
  EXPECT_EQ(FirstHundredthPast(0.07, +1), 8);   // 7.000000000000001 hundredths
  EXPECT_EQ(FirstHundredthPast(0.29, +1), 30);  // 28.999999999999996 hundredths
  EXPECT_EQ(FirstHundredthPast(23.456, +1), 2346);
  EXPECT_EQ(FirstHundredthPast(23.456, -1), 2345);
  EXPECT_EQ(FirstHundredthPast(150, -1), 14999);
}

}  // namespace
}  // namespace kovra
