// The one road from a model run to the results window.
#include "app/uicore/modelresults.h"

#include "app/engine/reportpages.h"
#include "app/project/busyguard.h"

namespace kovra {

namespace {

bool IsTraditional(int overburdenModel) {
  return overburdenModel == static_cast<int>(OverburdenModelCode::kTraditional);
}

}  // namespace

bool ModelResults::PrepareFormRun() {
  if (!services_.PrepareModelInputs()) return false;
  if (IsTraditional(services_.CalcParms().OverburdenModel)) return true;
  if (services_.LaminatedAvailable()) return true;
  messages_.ShowMessage(services_.LaminatedUnavailableText());
  return false;
}

bool ModelResults::RunAndShow(int overburdenModel, ResultsOrigin origin) {
  services_.SetLastOutPage(ReportPage::kLast);
  if (IsTraditional(overburdenModel)) {
    services_.RunTraditionalReports();
  } else {
    BusyGuard busy(view_);
    if (origin == ResultsOrigin::kMainWindow) messages_.ShowMessage(kLaminatedRunNotice);
    // A failed run has told the user and built no pages; a stopped one needs no
    // word: either way there is nothing to show.
    if (RunLaminated(overburdenModel, origin) != LaminatedOutcome::kDone) return false;
  }
  services_.LoadOutBuf0();
  view_.OpenResults(services_.Pages(), origin);
  return true;
}

// The run's window closes as soon as the host has ended: what follows (a
// failure, the comparison's notice, the results) no longer comes from a run.
// A run the user stopped just as its host ended by itself opens nothing
// either: the window it was to open over may be closing.
LaminatedOutcome ModelResults::RunLaminated(int overburdenModel, ResultsOrigin origin) {
  std::unique_ptr<RunProgress> progress = view_.OpenRunProgress(origin);
  bool stopped = false;
  const LaminatedOutcome outcome = services_.RunLaminatedReports(
      LaminatedKind(overburdenModel, origin),
      {.cancelRequested = [&progress] { return progress && progress->CancelRequested(); },
       .hostEnded =
           [&progress, &stopped] {
             stopped = progress && progress->CancelRequested();
             progress.reset();
           }});
  return outcome == LaminatedOutcome::kDone && stopped ? LaminatedOutcome::kCancelled : outcome;
}

LaminatedReportKind ModelResults::LaminatedKind(int overburdenModel, ResultsOrigin origin) {
  if (origin == ResultsOrigin::kMainWindow ||
      overburdenModel == static_cast<int>(OverburdenModelCode::kLaminated))
    return LaminatedReportKind::kLaminated;
  return LaminatedReportKind::kComparison;
}

}  // namespace kovra
