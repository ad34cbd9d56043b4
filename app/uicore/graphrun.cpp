// The Graph items' run: request, laminated check, steps, then the view.
#include "app/uicore/graphrun.h"

#include "app/uicore/maincommands.h"

namespace kovra {

namespace {

// Any OverburdenModel code other than the traditional one counts as laminated.
bool IsLaminated(const GraphRunRequest& request) {
  return request.calcParms.OverburdenModel != static_cast<int>(OverburdenModelCode::kTraditional);
}

}  // namespace

// The chained assignment also resets the shared working copy deps_.state.CalcParms to the stored
// project as a side effect, and the request receives that same copy.
GraphRunRequest GraphRun::Request(int kind) {
  const ProgramOptions& options = deps_.settings.options;
  GraphRunRequest request;
  request.kind = kind;
  // The working copy restarts from the stored project.
  request.calcParms = deps_.state.CalcParms = deps_.state.ProjParms;
  request.units = deps_.state.Units;
  request.outputStrGradUnits = options.OutputStrGradUnits;
  request.plotRangeMin = options.PlotRangeMin;
  request.plotRangeMax = options.PlotRangeMax;
  request.fileName = deps_.state.FileName;
  return request;
}

bool GraphRun::LaminatedReady(const GraphRunRequest& request) const {
  if (!IsLaminated(request)) return true;
  return deps_.runner && deps_.laminatedAvailable && deps_.laminatedAvailable();
}

// steps stays null for a traditional request. Both unique_ptrs are destroyed when this returns,
// steps first and then progress, so the progress window is gone before Run shows the graph.
GraphRunResult GraphRun::RunSteps(const GraphRunRequest& request, GraphView& view) {
  // The progress window closes before the graph opens.
  std::unique_ptr<GraphProgress> progress = view.MakeProgress();
  std::unique_ptr<LaminatedGraphSteps> steps;
  if (IsLaminated(request))
    steps = std::make_unique<LaminatedGraphSteps>(LaminatedGraphSteps{*deps_.runner, deps_.nembaSetup()});
  return RunParametricGraph(request, model_, deps_.messages, steps.get(), progress.get());
}

// running_ rejects a second request while one run lasts. It is cleared before ShowGraph, so a
// graph window does not keep later runs out. Only kDone shows a graph; any other status returns
// with nothing shown.
void GraphRun::Run(int kind, GraphView& view) {
  if (running_ || kind < 0 || kind >= GraphKind::kCount) return;
  const GraphRunRequest request = Request(kind);
  if (!LaminatedReady(request)) {
    deps_.messages.ShowMessage(kLaminatedNotAvailableText);
    return;
  }
  running_ = true;
  const GraphRunResult result = RunSteps(request, view);
  running_ = false;
  if (result.status == GraphRunStatus::kDone) view.ShowGraph(request, result.data);
}

}  // namespace kovra
