// Report page 1: the AMZ and barrier stability factors with the warnings and advisory notes.
#pragma once

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectparms.h"

namespace kovra {

class Messages;
struct ProgramOptions;

// After RunStabilityCalc: writes page 1, rebuilds PopWarnings (warnings 1..7
// only, each followed by two CR LF), logs "KOVRA stability factors calculated"
// and converts the model's results to the report units (ConvertOutputUnits),
// so it runs once per calculation, before the detail pages. Reads RoundKOVRASF
// and OutputStrUnits of `options`.
void ReportStabilityFactors(ReportPages& pages, TraditionalModel& model, const ProjectParms& calcParms,
                            const ProgramOptions& options, Messages& messages);

}  // namespace kovra
