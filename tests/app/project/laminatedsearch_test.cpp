// The search behind the values the laminated refusals state: whole steps, then hundredths, so that
// the value found is taken and its hundredth nearer the record's value is refused, wherever it lies
// within the search's reach.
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
// every value is refused, and the probe says so.
struct Panel {
  std::vector<std::pair<double, double>> taken;
  double fromHereOn = std::numeric_limits<double>::infinity();
  int direction = +1;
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

std::optional<double> Search(const Panel& panel, double from, SearchReach reach) {
  return FirstTakenValue(from, reach, [&panel](double v) { return panel(v); });
}

struct SearchCase {
  const char* name;
  Panel panel;
  double from;
  SearchReach reach;
  std::optional<double> found;
};

class LaminatedSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LaminatedSearch, FindsTheFirstTakenValue) {
  const SearchCase& c = GetParam();
  const std::optional<double> found = Search(c.panel, c.from, c.reach);
  ASSERT_EQ(found.has_value(), c.found.has_value()) << found.value_or(-1);
  if (found) {
    EXPECT_DOUBLE_EQ(*found, *c.found);
  }
}

constexpr SearchReach kUp{+1, kMaxLength};
constexpr double kOn = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Windows, LaminatedSearch,
    ::testing::Values(
        // A window of taken values 5, 19.99, 20.01 and 30 units above the value searched from, and far
        // beyond: its first hundredth.
        SearchCase{"FiveAbove", {{{28.37, 40}}}, 23.37, kUp, 28.37},
        SearchCase{"NineteenNinetyNineAbove", {{{43.36, 50}}}, 23.37, kUp, 43.36},
        SearchCase{"TwentyOneHundredthAbove", {{{43.38, 50}}}, 23.37, kUp, 43.38},
        SearchCase{"ThirtyAbove", {{{53.37, 60}}}, 23.37, kUp, 53.37},
        SearchCase{"FarAbove", {{{81234.56, 90000}}}, 23.37, kUp, 81234.56},
        SearchCase{"AtTheLimit", {{{99999.99, 100000}}}, 23, kUp, 99999.99},
        SearchCase{"BeyondTheLimit", {{{100000.01, 200000}}}, 23, kUp, std::nullopt},
        // The first of two windows; a value the record holds to more than two decimals.
        SearchCase{"TheNearerWindow", {{{48, 58.64}, {70, 80}}}, 23.456, kUp, 48},
        SearchCase{"TheHundredthAboveTheRecords", {{{23.47, 30}}}, 23.456, kUp, 23.47},
        // A window between two whole steps is passed over.
        SearchCase{"ANarrowWindowBetweenWholeSteps", {{{30.5, 30.9}, {41.2, 45}}}, 23, kUp, 41.2},
        // Refused from here on: the step before it is searched, nothing after.
        SearchCase{"JustBeforeTheEnd", {{{39.45, 39.6}, {45, 50}}, 40}, 23, kUp, 39.45},
        SearchCase{"NothingBeforeTheEnd", {{{45, 50}}, 40}, 23, kUp, std::nullopt},
        // Down from the value: the greatest value below it, never 0 or less.
        SearchCase{"Down", {{{100, 119.37}}, -kOn, -1}, 150, {-1, 150 - 1000}, 119.37},
        SearchCase{"DownToNothing", {{}, -kOn, -1}, 3.5, {-1, 3.5 - 1000}, std::nullopt},
        // Widening steps find a window far away by its first hundredth when it holds a step.
        SearchCase{"WideningFarAbove", {{{5123.45, 5300}}}, 23, {+1, kMaxLength, true}, 5123.45},
        SearchCase{"WideningNear", {{{43.38, 50}}}, 23.37, {+1, kMaxLength, true}, 43.38}),
    [](const auto& info) { return std::string(info.param.name); });

// A widening search reaches the end of a length's range in a few hundred probes; whole steps alone
// take one for each unit.
TEST(LaminatedSearchCost, WideningStepsKeepASearchOfTheWholeRangeShort) {
  const Panel none;
  EXPECT_EQ(Search(none, 23, {+1, kMaxLength, true}), std::nullopt);
  EXPECT_LT(none.nProbes, 1000);
  const Panel refusedOnward{{}, 60};
  EXPECT_EQ(Search(refusedOnward, 23, kUp), std::nullopt);
  EXPECT_LT(refusedOnward.nProbes, 40 + 100);
}

}  // namespace
}  // namespace kovra
