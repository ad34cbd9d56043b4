// Every hundredth in turn, then whole steps: the first value of a field that the laminated checks take.
#include "app/project/laminatedsearch.h"

#include <algorithm>
#include <cmath>

namespace kovra {

namespace {

// The part of a budget the hundredths may spend; the whole steps have the rest.
constexpr double kHundredthsShare = 2.0 / 3.0;

// How far a value may lie from a whole hundredth and still be read as one (in hundredths): far above
// the rounding of a length up to the longest the model takes, far below a hundredth.
constexpr double kOnAHundredth = 1e-6;

double ValueOf(long long hundredths) {
  return static_cast<double>(hundredths) / 100.0;
}

bool Before(long long h, long long last, int direction) {
  return direction > 0 ? h <= last : h >= last;
}

// The last hundredth of the reach: at most its limit, and above 0 going down.
long long LastHundredth(const SearchReach& reach) {
  const double limit = reach.limit * 100;
  if (reach.direction > 0) return static_cast<long long>(std::floor(limit + kOnAHundredth));
  return std::max(static_cast<long long>(std::ceil(limit - kOnAHundredth)), 1LL);
}

// The whole steps after the hundredths: one unit, growing to a fiftieth of the distance gone, so that
// the whole of a length's range is crossed in about four hundred steps.
long long WholeStep(long long gone) {
  return std::max(100LL, gone / 5000 * 100);
}

// Whole steps from `refused`, the last hundredth refused, while the budget lasts: a value found is
// one that computes, not the first.
SearchFinding WholeSteps(long long refused, long long last, int direction, SearchBudget& budget,
                         const std::function<SearchProbe(double)>& probe, SearchFinding finding) {
  const long long start = refused;
  for (long long h = refused; Before(h + direction, last, direction) && !budget.Spent();) {
    h += direction * WholeStep(std::llabs(h - start));
    if (!Before(h, last, direction)) h = last;
    const SearchProbe found = probe(ValueOf(h));
    if (found == SearchProbe::kTaken) {
      finding.taken = ValueOf(h);
      return finding;
    }
    if (found == SearchProbe::kRefusedFromHereOn) return finding;
  }
  return finding;
}

}  // namespace

long long FirstHundredthPast(double value, int direction) {
  const double hundredths = value * 100;
  const double nearest = std::round(hundredths);
  if (std::fabs(hundredths - nearest) <= kOnAHundredth) return static_cast<long long>(nearest) + direction;
  return static_cast<long long>(direction > 0 ? std::ceil(hundredths) : std::floor(hundredths));
}

SearchFinding FirstTakenValue(double from, const SearchReach& reach, SearchBudget& budget,
                              const std::function<SearchProbe(double)>& probe) {
  SearchFinding finding;
  if (!std::isfinite(from) || !std::isfinite(reach.limit)) return finding;
  const int direction = reach.direction;
  const long long last = LastHundredth(reach);
  const double wholeStepsNs = budget.LeftNs() * (1 - kHundredthsShare);
  for (long long h = FirstHundredthPast(from, direction); Before(h, last, direction); h += direction) {
    if (budget.LeftNs() <= wholeStepsNs)
      return WholeSteps(h - direction, last, direction, budget, probe, finding);
    const SearchProbe found = probe(ValueOf(h));
    if (found == SearchProbe::kTaken) {
      finding.taken = ValueOf(h);
      finding.everyHundredth = true;
      return finding;
    }
    finding.refusedTo = ValueOf(h);
    if (found == SearchProbe::kRefusedFromHereOn) break;
  }
  finding.everyHundredth = true;
  return finding;
}

}  // namespace kovra
