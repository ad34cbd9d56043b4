// Runs the traditional model and writes its six report pages in the program's fixed order.
#include "app/engine/traditionalreport.h"

#include "app/engine/detailreports.h"
#include "app/engine/inputechoreport.h"
#include "app/engine/modelsetup.h"
#include "app/engine/stabilityfactorsreport.h"
#include "app/shell/settings.h"

namespace kovra {

// Sets up the traditional model from the project's calculation parameters, runs its stability
// calculation and then fills the report pages in a fixed order, ending with LoadOutBuf0. It
// returns false only when PrepareModelInputs refuses the inputs.
bool MakeTraditionalReport(TraditionalModel& model, ReportPages& pages, const ProjectState& project,
                           const ProgramOptions& options, Messages& messages) {
  const ProjectParms& calcParms = project.CalcParms;
  pages.LastOutPage = ReportPage::kLast;
  // A refusal returns before the calculation, so no report step works on a model whose inputs were
  // not accepted.
  if (!PrepareModelInputs(model, calcParms, project.Units, options.OutputStrGradUnits, messages))
    return false;
  RunStabilityCalc(model, calcParms);
  ReportStabilityFactors(pages, model, calcParms, options, messages);
  ReportAMZData(pages, model, calcParms);
  ReportPillarParameters(pages, model, options.PrintPlotReminder);
  ReportBarrierPillars(pages, model, calcParms);
  ReportRemnantAndLeavePillars(pages, model, calcParms);
  LoadOutBuf0(pages, project, options);
  return true;
}

}  // namespace kovra
