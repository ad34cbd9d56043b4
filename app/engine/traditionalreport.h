// The whole traditional report of the working record: set-up, calculation and report pages 0 to 5.
#pragma once

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectstate.h"

namespace kovra {

class Messages;
struct ProgramOptions;

// PrepareModelInputs on project.CalcParms, then RunStabilityCalc,
// ReportStabilityFactors (which converts the output units), the four detail
// pages and LoadOutBuf0; LastOutPage becomes 5. When the model refuses the
// inputs its message has been shown, nothing is calculated, the pages stay as
// they were, and the result is false.
bool MakeTraditionalReport(TraditionalModel& model, ReportPages& pages, const ProjectState& project,
                           const ProgramOptions& options, Messages& messages);

}  // namespace kovra
