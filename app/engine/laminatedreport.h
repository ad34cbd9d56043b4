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

// What the caller of a laminated run hears of it: asked while the host runs
// whether to stop it (true ends the host), and told once the host has ended,
// before anything is said to the user. Either may be empty.
struct LaminatedRunWatch {
  std::function<bool()> cancelRequested;
  std::function<void()> hostEnded;
};

// Expects PrepareModelInputs to have accepted project.CalcParms. Runs the
// laminated model (RunNembaModel); for the comparison then runs the traditional
// model, tells the user that its results come without warnings, and writes the
// comparison pages; otherwise the laminated pages. Page 0 is left to the
// caller (LoadOutBuf0). `results` receives the laminated values, and the
// result is kDone. On a failed run (kNotStarted, kFailed) the user sees the
// run's message (a Stop box) and pages and results stay as they were; so they
// do after a cancel (`watch.cancelRequested` answered true while the host ran,
// kCancelled), silently.
NembaRunStatus RunLaminatedReport(LaminatedReportKind kind, ProcessRunner& runner, const NembaRunSetup& setup,
                                  TraditionalModel& model, ReportPages& pages, NembaResults& results,
                                  const ProjectState& project, const ProgramOptions& options,
                                  Messages& messages, const LaminatedRunWatch& watch);

// RunLaminatedReport for a caller that never cancels: true when the pages were made.
bool MakeLaminatedReport(LaminatedReportKind kind, ProcessRunner& runner, const NembaRunSetup& setup,
                         TraditionalModel& model, ReportPages& pages, NembaResults& results,
                         const ProjectState& project, const ProgramOptions& options, Messages& messages);

}  // namespace kovra
