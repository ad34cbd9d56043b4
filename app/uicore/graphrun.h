// What a Graph item decides and runs, without widgets: the request from the
// stored project and the options, the laminated check, the steps with their
// progress, then the graph handed to the view that shows it.
#pragma once

#include <functional>
#include <memory>

#include "app/engine/graphrunner.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectstate.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"

namespace kovra {

// The windows of one graph run: a progress window while laminated steps run,
// then the graph itself.
class GraphView {
public:
  virtual ~GraphView() = default;
  virtual std::unique_ptr<GraphProgress> MakeProgress() = 0;
  virtual void ShowGraph(const GraphRunRequest& request, const GraphData& data) = 0;
};

struct GraphRunDeps {
  ProjectState& state;
  const AppSettings& settings;  // the output options: stress gradient units and the plot range
  Messages& messages;
  // The laminated model; laminatedAvailable false when its host is missing.
  ProcessRunner* runner = nullptr;
  std::function<NembaRunSetup()> nembaSetup;
  std::function<bool()> laminatedAvailable;
};

class GraphRun {
public:
  explicit GraphRun(GraphRunDeps deps) : deps_(std::move(deps)) {}

  // Runs graph `kind` (the Graph item's index) for the stored project and,
  // when it completes, shows it through `view`. A request while a run lasts,
  // or for a kind outside the table, is ignored.
  void Run(int kind, GraphView& view);

  bool Running() const { return running_; }

private:
  GraphRunRequest Request(int kind);
  bool LaminatedReady(const GraphRunRequest& request) const;
  GraphRunResult RunSteps(const GraphRunRequest& request, GraphView& view);

  GraphRunDeps deps_;
  TraditionalModel model_;
  bool running_ = false;
};

}  // namespace kovra
