// The Graph items of the Output menu: the parametric graph run with its progress window, then the graph
// window over the window that asked for it.
#pragma once

#include <QPointer>
#include <functional>

#include "app/engine/graphrunner.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectstate.h"
#include "app/ui/frmgraph.h"
#include "app/ui/ownedwindow.h"

class QWidget;

namespace kovra {

struct GraphCommandDeps {
  ProjectState& state;
  GraphWindowServices window;  // services of the graph window (messages, settings, dialogs ...)
  // The laminated model; LaminatedAvailable false when its host is missing.
  ProcessRunner* runner = nullptr;
  std::function<NembaRunSetup()> nembaSetup;
  std::function<bool()> laminatedAvailable;
};

class GraphCommand {
public:
  explicit GraphCommand(GraphCommandDeps deps);
  ~GraphCommand();

  // Runs graph `kind` (the Graph item's index) for the stored project and opens
  // its window over `owner`. While the laminated steps run, the progress window
  // is modal to `owner` (which stays painted but takes no command), and a
  // second request is refused.
  void Run(int kind, QWidget* owner);

  bool Running() const { return running_; }
  frmGraph* Window() const { return window_.Get(); }

private:
  GraphCommandDeps deps_;
  TraditionalModel model_;
  WindowHolder<frmGraph> window_;
  bool running_ = false;
};

}  // namespace kovra
