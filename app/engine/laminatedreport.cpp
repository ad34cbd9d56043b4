// Runs the laminated model and writes its report pages, or the comparison pages.
#include "app/engine/laminatedreport.h"

#include "app/engine/comparisonreport.h"
#include "app/engine/nembareport.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"

namespace kovra {

// The caller's `results` is overwritten only after a kDone run, and the caller's `pages` only by
// the builder the kind selects, so a failed or cancelled run changes neither.
NembaRunStatus RunLaminatedReport(LaminatedReportKind kind, ProcessRunner& runner, const NembaRunSetup& setup,
                                  TraditionalModel& model, ReportPages& pages, NembaResults& results,
                                  const ProjectState& project, const ProgramOptions& options,
                                  Messages& messages, const LaminatedRunWatch& watch) {
  const NembaRunResult run = RunNembaModel(runner, setup, project, watch.cancelRequested);
  // Called for every status, including kNotStarted, where RunNembaModel returned before the host
  // was ever started.
  if (watch.hostEnded) watch.hostEnded();
  if (run.status != NembaRunStatus::kDone) {
    // A cancelled run carries no message, so it ends here without a box.
    if (!run.message.empty()) messages.ShowMessage(run.message, MsgStyle::kStop);
    return run.status;
  }
  results = run.results;
  const ProjectParms& calcParms = project.CalcParms;
  if (kind == LaminatedReportKind::kLaminated) {
    BuildNembaReport(pages, results, calcParms, project.Units);
    return NembaRunStatus::kDone;
  }
  // Runs on the caller's model, whose inputs PrepareModelInputs must already hold; the notice
  // comes before the comparison pages are built.
  RunStabilityCalc(model, calcParms);
  messages.ShowMessage(kTraditionalIncludedText);
  BuildComparisonReport(pages, results, model, calcParms, project.Units, options.RoundKOVRASF);
  return NembaRunStatus::kDone;
}

bool MakeLaminatedReport(LaminatedReportKind kind, ProcessRunner& runner, const NembaRunSetup& setup,
                         TraditionalModel& model, ReportPages& pages, NembaResults& results,
                         const ProjectState& project, const ProgramOptions& options, Messages& messages) {
  // With an empty watch nothing asks to stop the run and nobody is told when the host ends; any
  // failure's message has already been shown.
  return RunLaminatedReport(kind, runner, setup, model, pages, results, project, options, messages, {}) ==
         NembaRunStatus::kDone;
}

}  // namespace kovra
