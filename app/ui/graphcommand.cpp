// The Graph items: run, progress and graph window.
#include "app/ui/graphcommand.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <memory>

#include "app/ui/frmnembacalc.h"
#include "app/ui/ownedwindow.h"
#include "app/uicore/maincommands.h"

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

void OpenWithDesktop(const std::filesystem::path& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

}  // namespace

GraphCommand::GraphCommand(GraphCommandDeps deps) : deps_(std::move(deps)) {
  if (!deps_.window.openSpreadsheet) deps_.window.openSpreadsheet = OpenWithDesktop;
}

GraphCommand::~GraphCommand() = default;

void GraphCommand::Run(int kind, QWidget* owner) {
  if (running_ || kind < 0 || kind >= GraphKind::kCount) return;
  running_ = true;
  const AppSettings& settings = deps_.window.settings;
  GraphRunRequest request;
  request.kind = kind;
  request.calcParms = deps_.state.CalcParms = deps_.state.ProjParms;
  request.units = deps_.state.Units;
  request.outputStrGradUnits = settings.options.OutputStrGradUnits;
  request.plotRangeMin = settings.options.PlotRangeMin;
  request.plotRangeMax = settings.options.PlotRangeMax;
  request.fileName = deps_.state.FileName;
  const bool laminated =
      request.calcParms.OverburdenModel != static_cast<int>(OverburdenModelCode::kTraditional);
  if (laminated && (!deps_.runner || !deps_.laminatedAvailable || !deps_.laminatedAvailable())) {
    deps_.window.messages.ShowMessage(kLaminatedNotAvailableText);
    running_ = false;
    return;
  }
  GraphRunResult result;
  {
    ProgressWindow progress(owner);
    std::unique_ptr<LaminatedGraphSteps> steps;
    if (laminated)
      steps = std::make_unique<LaminatedGraphSteps>(LaminatedGraphSteps{*deps_.runner, deps_.nembaSetup()});
    result = RunParametricGraph(request, model_, deps_.window.messages, steps.get(), &progress);
  }
  running_ = false;
  if (result.status != GraphRunStatus::kDone) return;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  GraphWindowServices services = deps_.window;
  services.units = request.units;
  window_.Replace([&] {
    auto* graph = new frmGraph(services);
    graph->GraphInit(kind, result.data.Columns, request.calcParms);
    graph->DrawCurve(result.data);
    OpenOverOwner(graph, owner);
    return graph;
  });
  QApplication::restoreOverrideCursor();
}

}  // namespace kovra
