// The depth of cover and crosscut spacing at which the laminated library lays a shallow panel out.
#include "app/project/laminatedshallowcover.h"

#include <algorithm>
#include <optional>

#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"
#include "app/project/laminatedprobe.h"

namespace kovra {

namespace {

// How far a search goes, in whole units of the record's unit.
constexpr double kReach = 1000;

// Within a thousand units of `from`, going `direction`, and no further than the model's checks take a
// length: the whole steps keep a search of a deep cover short.
SearchReach Within(double from, int direction) {
  return SearchReach{direction, std::min(from + direction * kReach, kMaxLength)};
}

}  // namespace

SearchFinding LaminatedLeastDepthOfCover(const ProjectParms& r, int units, SearchBudget& budget) {
  const double from = AsWrittenToCase(r.DepthCover);
  return FirstTakenValue(from, Within(from, +1), budget, [&](double depth) {
    ProjectParms p = r;
    p.DepthCover = depth;
    DeriveFromDepthCover(p, units);
    // A deeper cover reaches further round the panel (and its AMZ is no narrower): the smallest element
    // grows with it, and an item it cannot hold stays so.
    return ProbeRecord(p, units, budget,
                       [](const LaminatedPanelGrid::Unresolved& items) { return items.Any(); });
  });
}

SearchFinding LaminatedGreatestXcutSpacing(const ProjectParms& r, int units, SearchBudget& budget) {
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units, &budget);
  if (!panel) return SearchFinding{};
  const double from = AsWrittenToCase(r.XcutSpacing);
  return FirstTakenValue(from, Within(from, -1), budget, [&](double spacing) {
    return ProbeSpacing(*panel, panel->angleDeg(), CaseFeet(spacing, units), false, budget);
  });
}

}  // namespace kovra
