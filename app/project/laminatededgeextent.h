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
// fails (no gob width left for it). `nNewtonSteps`, where given, receives the
// calibration's work (common/overburdencalibration.h).
std::optional<double> LaminatedEdgeExtentFt(const ProjectParms& record, int units,
                                            long* nNewtonSteps = nullptr);

// The least edge extent (ft) any calibration of `record` gives: twice its depth of cover, the
// least distance factor. Nothing where the calibration has no gob width or depth to stand on.
std::optional<double> LeastLaminatedEdgeExtentFt(const ProjectParms& record, int units);

}  // namespace kovra
