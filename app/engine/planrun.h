// The values a plan shows, taken from the run whose results are on screen.
#pragma once

#include "app/engine/nembasummaryreader.h"
#include "app/engine/plandrawing.h"
#include "app/engine/traditionalmodel.h"

namespace kovra {

struct ProgramOptions;

// The plot options of the program's options.
PlanPlotOptions PlotOptionsOf(const ProgramOptions& options);

// A plan of the record alone (pillar dimensions; no run behind it).
PlanRun PlanRunOf(const ProjectParms& calcParms, int units, const ProgramOptions& options);

// After a traditional run whose results ConvertOutputUnits has converted to the report units.
PlanRun TraditionalPlanRun(const ProjectParms& calcParms, int units, const ProgramOptions& options,
                           const TraditionalModel& convertedModel);

// After a laminated run: the laminated strengths, converted from the solver's
// units (psi, or pascals for a Metric case) to the title's. With the traditional
// model run beside it (a comparison, results in the model's own units), its
// load-bearing capacities too; without, the plan offers no capacities.
PlanRun LaminatedPlanRun(const ProjectParms& calcParms, int units, const ProgramOptions& options,
                         const NembaResults& results, const TraditionalModel* unconvertedModel);

}  // namespace kovra
