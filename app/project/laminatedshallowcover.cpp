// The depth of cover and crosscut spacing at which the laminated library lays a shallow panel out.
#include "app/project/laminatedshallowcover.h"

#include <functional>

#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"

namespace kovra {

namespace {

// How far a search goes, in whole units of the record's unit.
constexpr int kWholeSteps = 1000;

bool EveryCheckPasses(const ProjectParms& p, int units) {
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(p, units);
  return panel && panel->AsEntered().Taken();
}

// The first value past `from` (whole units in `direction`, +1 or -1, then hundredths over the
// last whole unit) that `takes` accepts. The whole steps keep a search of a deep cover short;
// the hundredths make the value the nearest to `from` within that unit.
std::optional<double> FirstTaken(double from, int direction, const std::function<bool(double)>& takes) {
  double refused = TypedValue(from);
  for (int step = 1; step <= kWholeSteps; ++step) {
    const double whole = TypedValue(from + direction * step);
    if (!(whole > 0)) return std::nullopt;
    if (!takes(whole)) {
      refused = whole;
      continue;
    }
    for (double v = TypedValue(refused + direction * 0.01); direction > 0 ? v < whole : v > whole;
         v = TypedValue(v + direction * 0.01))
      if (takes(v)) return v;
    return whole;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> LaminatedLeastDepthOfCover(const ProjectParms& r, int units) {
  return FirstTaken(AsWrittenToCase(r.DepthCover), +1, [&](double depth) {
    ProjectParms p = r;
    p.DepthCover = depth;
    DeriveFromDepthCover(p, units);
    return EveryCheckPasses(p, units);
  });
}

std::optional<double> LaminatedGreatestXcutSpacing(const ProjectParms& r, int units) {
  return FirstTaken(AsWrittenToCase(r.XcutSpacing), -1, [&](double spacing) {
    ProjectParms p = r;
    p.XcutSpacing = spacing;
    return EveryCheckPasses(p, units);
  });
}

}  // namespace kovra
