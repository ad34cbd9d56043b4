// The depth of cover and crosscut spacing at which the laminated library lays a shallow panel out.
#include "app/project/laminatedshallowcover.h"

#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"
#include "app/project/laminatedsearch.h"

namespace kovra {

namespace {

// How far a search goes, in whole units of the record's unit.
constexpr double kReach = 1000;

SearchProbe EveryCheckPasses(const ProjectParms& p, int units) {
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(p, units);
  return panel && panel->AsEntered().Taken() ? SearchProbe::kTaken : SearchProbe::kRefused;
}

// Within a thousand units of `from`, going `direction`: the whole steps keep a search of a deep
// cover short.
SearchReach Within(double from, int direction) {
  return SearchReach{direction, from + direction * kReach};
}

}  // namespace

std::optional<double> LaminatedLeastDepthOfCover(const ProjectParms& r, int units) {
  const double from = AsWrittenToCase(r.DepthCover);
  return FirstTakenValue(from, Within(from, +1), [&](double depth) {
    ProjectParms p = r;
    p.DepthCover = depth;
    DeriveFromDepthCover(p, units);
    return EveryCheckPasses(p, units);
  });
}

std::optional<double> LaminatedGreatestXcutSpacing(const ProjectParms& r, int units) {
  const double from = AsWrittenToCase(r.XcutSpacing);
  return FirstTakenValue(from, Within(from, -1), [&](double spacing) {
    ProjectParms p = r;
    p.XcutSpacing = spacing;
    return EveryCheckPasses(p, units);
  });
}

}  // namespace kovra
