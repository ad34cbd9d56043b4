// The laminated and the comparison report of the working record: library run, checks and pages 1 to 5.
#pragma once

#include <functional>

#include "app/engine/nembabridge.h"
#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectstate.h"

namespace kovra {

class Messages;
struct ProgramOptions;

enum class LaminatedReportKind {
  kLaminated,   // the laminated model alone
  kComparison,  // the laminated model beside the traditional one
};

inline constexpr const char* kTraditionalIncludedText =
    "Results from the Traditional Overburden KOVRA will be included in the results without any warnings. "
    "Results "
    "should be used with caution.";

// Expects PrepareModelInputs to have accepted project.CalcParms. Runs the
// laminated model (RunNembaModel); for the comparison then runs the traditional
// model, tells the user that its results come without warnings, and writes the
// comparison pages; otherwise the laminated pages. Page 0 is left to the
// caller (LoadOutBuf0). `results` receives the laminated values.
// On a failed run the user sees the run's message (a Stop box), pages and
// results stay as they were, and the result is false; so it is after a
// cancel, silently.
bool MakeLaminatedReport(LaminatedReportKind kind, ProcessRunner& runner, const NembaRunSetup& setup,
                         TraditionalModel& model, ReportPages& pages, NembaResults& results,
                         const ProjectState& project, const ProgramOptions& options, Messages& messages);

}  // namespace kovra
