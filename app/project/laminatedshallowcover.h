// What lets the laminated library lay out a panel that no crosscut angle lets it lay out at its
// depth of cover: a deeper cover or a shorter crosscut spacing.
//
// The library's model reaches below the panel by the AMZ breadth and an edge extent that grows
// with the depth of cover (laminatededgeextent.h). Under shallow cover a panel of long pillars
// (crosscuts far apart) hangs the pillars whose values are read within one element of the
// model's bottom at every angle; a deeper cover, or crosscuts nearer together, lifts them clear.
// Each value is searched through the same grid and layout checks (laminatedgrid.h), so that
// following it computes in one step.
#pragma once

#include <optional>

#include "app/project/projectparms.h"

namespace kovra {

// The least depth of cover (the record's unit, two decimals), above the record's own, at which
// every grid and layout check of the record passes, the values derived from the depth (an
// automatic AMZ breadth and arch factor) following it as the parameter form makes them follow;
// nothing when none within a thousand units of the record's does.
std::optional<double> LaminatedLeastDepthOfCover(const ProjectParms& record, int units);

// The greatest crosscut spacing (the record's unit, two decimals), below the record's own, at
// which every grid and layout check of the record passes at its depth and crosscut angle;
// nothing when none does.
std::optional<double> LaminatedGreatestXcutSpacing(const ProjectParms& record, int units);

}  // namespace kovra
