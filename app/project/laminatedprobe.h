// How the laminated refusals' searches judge one value: a record changed in one field, or one
// panel at another crosscut spacing, within the search's budget (laminatedsearch.h).
#pragma once

#include <functional>

#include "app/project/laminatedgrid.h"
#include "app/project/laminatedsearch.h"
#include "app/project/projectparms.h"

namespace kovra {

// Which of the items the smallest element leaves unresolved stay so as a field grows.
using StaysUnresolved = std::function<bool(const LaminatedPanelGrid::Unresolved&)>;

// A record (unit system `units`) changed in one field: refused where the smallest element that any
// calibration lets its grid search choose (LaminatedPanelGrid::WithLeastEdgeExtent) already leaves an
// item unresolved, and refused from here on where `stays` says the field's growth leaves it so; else
// as every check of its calibrated panel finds. The first judgement costs no calibration, and ends
// most of a long search's probes. What it costs is spent on `budget`.
SearchProbe ProbeRecord(const ProjectParms& record, int units, SearchBudget& budget,
                        const StaysUnresolved& stays);

// `panel` at a crosscut angle (degrees) and spacing (ft): taken where every check passes, refused from
// here on where every greater spacing is refused (LaminatedPanelGrid::RefusesEveryGreaterSpacing, asked
// only where `upward`). What it costs is spent on `budget`.
SearchProbe ProbeSpacing(const LaminatedPanelGrid& panel, double angleDeg, double spacingFt, bool upward,
                         SearchBudget& budget);

}  // namespace kovra
