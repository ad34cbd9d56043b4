// The Graph items' windows: progress and graph.
#include "app/ui/graphcommand.h"

#include <QApplication>
#include <memory>

#include "app/platform/desktopopener.h"
#include "app/project/busyguard.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/runprogresswindow.h"
#include "app/ui/waitcursor.h"

namespace kovra {

namespace {

// The progress window for the runner, over the window that started the run,
// so that no second command starts under it.
class ProgressWindow : public GraphProgress {
public:
  // The progress window stands over `owner`; `main` comes from GraphCommandDeps::mainWindow and
  // may be null.
  ProgressWindow(QWidget* owner, frmMain* main) : window_(owner, main) {}

  void Open() override { window_.Open(); }
  void ShowStep(int step, int nSteps) override {
    // A step report does nothing once the window is not open.
    if (!window_.Window()) return;
    window_.Window()->SetProgress(QString("Calculating step...%1/%2\n").arg(step).arg(nSteps));
    // Processing events here lets the step text paint and a Cancel click reach CancelRequested
    // during the calculation.
    QCoreApplication::processEvents();
  }
  bool CancelRequested() override { return window_.CancelRequested(); }
  void Close() override { window_.Close(); }

private:
  RunProgressWindow window_;
};

// Given to frmGraph as its way to open a file; a failure is reported through `failed`.
void OpenWithDesktop(const std::filesystem::path& path, OpenFailed failed) {
  DesktopOpener().Open(path.string(), std::move(failed));
}

}  // namespace

// The windows of one run, over the window that asked for it.
class GraphCommand::OwnerView : public GraphView {
public:
  OwnerView(GraphCommand& command, QWidget* owner) : command_(command), owner_(owner) {}

  std::unique_ptr<GraphProgress> MakeProgress() override {
    return std::make_unique<ProgressWindow>(owner_, command_.deps_.mainWindow);
  }
  void ShowGraph(const GraphRunRequest& request, const GraphData& data) override {
    // The wait cursor and busy state last while the graph window is built and drawn, and end when
    // ShowGraph returns.
    WaitCursor pointer;
    BusyGuard busy(pointer);
    // The factory captures `request` and `data` by reference, so it must be used before ShowGraph
    // returns.
    command_.window_.Open(owner_, [&] { return MakeGraph(request, data); });
  }

private:
  frmGraph* MakeGraph(const GraphRunRequest& request, const GraphData& data) {
    const GraphCommandDeps& deps = command_.deps_;
    auto* graph =
        new frmGraph(deps.services, deps.settings, deps.dialogs, deps.printer, request.units,
                     deps.saveGraphSettings, OpenWithDesktop, deps.projectFile, deps.documentsFolder);
    // The graph is set up with its kind, columns and parameters before the curve is drawn into it.
    graph->GraphInit(request.kind, data.Columns, request.calcParms);
    graph->DrawCurve(data);
    return graph;
  }

  GraphCommand& command_;
  QWidget* owner_;
};

// run_ is built from deps_.run after deps_ has taken the moved dependencies; this works because
// deps_ is declared before run_ and is initialised first.
GraphCommand::GraphCommand(GraphCommandDeps deps) : deps_(std::move(deps)), run_(deps_.run) {}

GraphCommand::~GraphCommand() = default;

void GraphCommand::Run(int kind, QWidget* owner) {
  // The view is a local, so it exists only for the duration of run_.Run.
  OwnerView view(*this, owner);
  run_.Run(kind, view);
}

}  // namespace kovra
