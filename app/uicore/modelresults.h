// The one road from a model run to the results window, for the main window's
// Stability Factors and for the parameter form's Results.
#pragma once

#include "app/shell/messages.h"
#include "app/uicore/mainservices.h"
#include "app/uicore/mainview.h"

namespace kovra {

inline constexpr const char* kLaminatedRunNotice =
    "The laminated model will invoke Nembaform in the background and may take a few minutes to run.";

class ModelResults {
public:
  ModelResults(MainServices& services, MainView& view, Messages& messages)
      : services_(services), view_(view), messages_(messages) {}

  // The parameter form's checks of its working copy: the model's inputs, then,
  // for a laminated run, whether its program is there (said before the form
  // asks whether to start a run of a few minutes).
  bool PrepareFormRun();

  // Runs `overburdenModel` on the prepared working copy and opens the results
  // window over the window of `origin`; the pointer is busy while a laminated
  // run lasts. From the main window a laminated run is announced, and with
  // both models the laminated pages are shown alone; the form shows both
  // models side by side. While the laminated host runs, its window
  // (MainView::OpenRunProgress) stands over the window of `origin`. False when
  // the run failed (the user was told and no window opens) or was stopped by
  // the user (nothing is said and no window opens).
  bool RunAndShow(int overburdenModel, ResultsOrigin origin);

private:
  LaminatedOutcome RunLaminated(int overburdenModel, ResultsOrigin origin);
  static LaminatedReportKind LaminatedKind(int overburdenModel, ResultsOrigin origin);

  MainServices& services_;
  MainView& view_;
  Messages& messages_;
};

}  // namespace kovra
