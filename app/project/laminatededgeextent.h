// How far the laminated library's model reaches beyond the panel's area: the
// edge extent, the depth of cover times the distance factor of the library's
// overburden calibration (at least 2). The crosscut-angle limit of its layout
// stands on it (laminatedcrosscutangles.h).
#pragma once

#include <optional>

#include "app/project/projectparms.h"

namespace kovra {

// The edge extent (ft) of `record` (unit system `units`), computed as the
// library computes it from the values it reads; nothing where its calibration
// fails (no gob width left for it).
std::optional<double> LaminatedEdgeExtentFt(const ProjectParms& record, int units);

}  // namespace kovra
