// Coarse, then fine: the first value of a field that the laminated checks take.
#include "app/project/laminatedsearch.h"

#include <algorithm>
#include <cmath>

#include "app/project/laminatedlimits.h"

namespace kovra {

namespace {

constexpr double kHundredth = 0.01;

bool Before(double value, double end, int direction) {
  return direction > 0 ? value < end : value > end;
}

// The step that searches over one step of `step`: a tenth of it in whole units, then hundredths.
double FinerStep(double step) {
  return step > 1 ? std::max(1.0, std::floor(step / 10)) : kHundredth;
}

// The first value strictly between `refused` and `end` that `probe` takes, in steps of `step`, each
// step before the first value not refused searched again in finer steps.
std::optional<double> FirstTakenBetween(double refused, double end, int direction, double step,
                                        const std::function<SearchProbe(double)>& probe) {
  for (double v = TypedValue(refused + direction * step); Before(v, end, direction);
       v = TypedValue(v + direction * step)) {
    const SearchProbe found = probe(v);
    if (found == SearchProbe::kRefused) {
      refused = v;
      continue;
    }
    if (step > kHundredth) {
      if (auto between = FirstTakenBetween(refused, v, direction, FinerStep(step), probe)) return between;
    }
    return found == SearchProbe::kTaken ? std::optional<double>(v) : std::nullopt;
  }
  if (step > kHundredth) return FirstTakenBetween(refused, end, direction, FinerStep(step), probe);
  return std::nullopt;
}

double CoarseStep(double gone, bool widening) {
  return widening ? std::max(1.0, std::floor(gone / 100)) : 1.0;
}

}  // namespace

std::optional<double> FirstTakenValue(double from, const SearchReach& reach,
                                      const std::function<SearchProbe(double)>& probe) {
  const int direction = reach.direction;
  const double start = TypedValue(from);
  double refused = start;
  while (true) {
    const double step = CoarseStep(std::fabs(refused - start), reach.widening);
    double next = TypedValue(refused + direction * step);
    const bool last = !Before(next, reach.limit, direction);
    if (last) next = TypedValue(reach.limit);
    if (!(next > 0) || !Before(refused, next, direction)) return std::nullopt;
    const SearchProbe found = probe(next);
    if (found == SearchProbe::kRefused) {
      if (last) return std::nullopt;
      refused = next;
      continue;
    }
    // Taken here, or refused from here on: what lies over the last step comes first.
    if (auto between = FirstTakenBetween(refused, next, direction, FinerStep(step), probe)) return between;
    if (found == SearchProbe::kTaken) return next;
    return std::nullopt;
  }
}

}  // namespace kovra
