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

#include "app/project/laminatedsearch.h"
#include "app/project/projectparms.h"

namespace kovra {

// The depths of cover (the record's unit, two decimals) up from the record's own, within a thousand
// units of it, searched for one at which every grid and layout check of the record passes, the values
// derived from the depth (an automatic AMZ breadth and arch factor) following it as the parameter form
// makes them follow.
SearchFinding LaminatedLeastDepthOfCover(const ProjectParms& record, int units, SearchBudget& budget);

// The crosscut spacings (the record's unit, two decimals) down from the record's own, within a thousand
// units of it and above 0, searched for one at which every grid and layout check of the record passes
// at its depth and crosscut angle.
SearchFinding LaminatedGreatestXcutSpacing(const ProjectParms& record, int units, SearchBudget& budget);

}  // namespace kovra
