// Report pages comparing the laminated model with the traditional model.
#pragma once

#include "app/engine/nembasummaryreader.h"
#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectparms.h"

namespace kovra {

// Page 1 sets the laminated stability factors of `results` beside those of the
// traditional `model`, which has just run on the same record (its AMZ factors
// rounded by the RoundKOVRASF option `roundKOVRASF`, its barrier and remnant
// factors as computed; remnant factors of the retreat pass only). Pages 2 to 4
// are the laminated ones; page 5 and the warnings text are emptied.
void BuildComparisonReport(ReportPages& pages, const NembaResults& results, const TraditionalModel& model,
                           const ProjectParms& calcParms, int units, int roundKOVRASF);

}  // namespace kovra
