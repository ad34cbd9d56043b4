// The Graph items' windows: progress and graph.
#include "app/ui/graphcommand.h"

#include <QApplication>
#include <memory>

#include "app/platform/desktopopener.h"
#include "app/ui/frmnembacalc.h"
#include "app/ui/ownedwindow.h"

namespace kovra {

namespace {

constexpr int kProgressWidth = 460;

// The progress window for the runner: modal to the window that started the
// run, so that no second command starts under it.
class ProgressWindow : public GraphProgress {
public:
  explicit ProgressWindow(QWidget* owner) : owner_(owner) {}
  ~ProgressWindow() override { Close(); }

  void Open() override {
    window_.Replace([this] { return new frmNembaCalc(owner_); });
    window_->setWindowModality(owner_ ? Qt::WindowModal : Qt::ApplicationModal);
    // Wide enough for the notice to wrap into a few full lines.
    window_->setMinimumWidth(kProgressWidth);
    window_->show();
  }
  void ShowStep(int step, int nSteps) override {
    if (!window_) return;
    window_->SetProgress(QString("Calculating step...%1/%2\n").arg(step).arg(nSteps));
    QCoreApplication::processEvents();
  }
  bool CancelRequested() override { return window_ && window_->NembaCancel(); }
  void Close() override {
    if (!window_) return;
    window_->hide();
    window_.Reset();
  }

private:
  QWidget* owner_;
  WindowHolder<frmNembaCalc> window_;
};

void OpenWithDesktop(const std::filesystem::path& path, OpenFailed failed) {
  DesktopOpener().Open(path.string(), std::move(failed));
}

}  // namespace

// The windows of one run, over the window that asked for it.
class GraphCommand::OwnerView : public GraphView {
public:
  OwnerView(GraphCommand& command, QWidget* owner) : command_(command), owner_(owner) {}

  std::unique_ptr<GraphProgress> MakeProgress() override { return std::make_unique<ProgressWindow>(owner_); }
  void ShowGraph(const GraphRunRequest& request, const GraphData& data) override {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command_.window_.Replace([&] { return OpenGraph(request, data); });
    QApplication::restoreOverrideCursor();
  }

private:
  frmGraph* OpenGraph(const GraphRunRequest& request, const GraphData& data) {
    const GraphCommandDeps& deps = command_.deps_;
    auto* graph =
        new frmGraph(deps.services, deps.settings, deps.dialogs, deps.printer, request.units,
                     deps.saveGraphSettings, OpenWithDesktop, deps.projectFile, deps.documentsFolder);
    graph->GraphInit(request.kind, data.Columns, request.calcParms);
    graph->DrawCurve(data);
    OpenOverOwner(graph, owner_);
    return graph;
  }

  GraphCommand& command_;
  QWidget* owner_;
};

GraphCommand::GraphCommand(GraphCommandDeps deps) : deps_(std::move(deps)), run_(deps_.run) {}

GraphCommand::~GraphCommand() = default;

void GraphCommand::Run(int kind, QWidget* owner) {
  OwnerView view(*this, owner);
  run_.Run(kind, view);
}

}  // namespace kovra
