// The parametric graph run over the traditional model and the laminated host program.
#include "app/engine/graphrunner.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <system_error>

#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/retreatloads.h"
#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

bool IsLaminated(const ProjectParms& record) {
  return record.OverburdenModel != static_cast<int>(OverburdenModelCode::kTraditional);
}

// The project as a user would have it after typing the step's value into the
// parameter form: the form's automatic values follow a typed depth. (The form
// also clears a row C or D box when its barrier becomes 0; a barrier of width 0
// gives the model nothing that row could change.)
ProjectParms StepRecord(const GraphRunRequest& request, double x) {
  ProjectParms record = request.calcParms;
  SetGraphField(request.kind, record, x);
  if (GraphKindOf(request.kind).field == GraphField::kDepthCover) DeriveFromDepthCover(record, request.units);
  return record;
}

// The development and retreat factors of the kind: the panel's, or its barrier's.
template <typename PanelFactors, typename BarrierFactors>
std::pair<double, double> FactorPair(int kind, const PanelFactors& panel, const BarrierFactors& barriers) {
  const int barrier = static_cast<int>(GraphKindOf(kind).side);
  if (barrier == 0) return {panel[kDevelopmentPass], panel[kRetreatPass]};
  return {barriers[kDevelopmentPass][barrier], barriers[kRetreatPass][barrier]};
}

std::array<float, 5> EmptyRow(int kind, double x) {
  std::array<float, 5> row;
  row.fill(kMissingPoint);
  row[GraphColumn::kX] = GraphColumnX(kind, x);
  return row;
}

void TraditionalSteps(const GraphRunRequest& request, const GraphRange& range, TraditionalModel& model,
                      GraphData& data) {
  for (double x : range.Values) {
    std::array<float, 5> row = EmptyRow(request.kind, x);
    const ProjectParms record = StepRecord(request, x);
    // Checked here rather than by the set-up, which would show a refusal as a message box. The
    // traditional curve keeps the traditional model's own limits beside a laminated-only project.
    if (!RefusesModelInput(record, request.units) && !RetreatLoadFaultOf(record, request.units)) {
      CopyModelInputs(model, record, request.units, request.outputStrGradUnits);
      RunStabilityCalc(model, record);
      if (!UnsoundStabilityFactor(model)) {
        const auto [development, retreat] = FactorPair(request.kind, model.KovraSF, model.BarrierSF);
        row[GraphColumn::kTraditionalDevelopment] = static_cast<float>(development);
        row[GraphColumn::kTraditionalRetreat] = static_cast<float>(retreat);
      }
    }
    data.Rows.push_back(row);
  }
}

void RemoveFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
}

// A new folder for the run's files: a cancelled run can then take away all it left.
// The "." keeps its name apart from the folder a single run names after its project.
std::optional<fs::path> MakeRunFolder(const fs::path& optionFolder, std::string& problem) {
  std::error_code error;
  fs::create_directories(optionFolder, error);
  QTemporaryDir folder(QString::fromStdString((optionFolder / "graph.XXXXXX").string()));
  if (error || !folder.isValid()) {
    problem = "The folder for the laminated model files cannot be made in: " + optionFolder.string();
    return std::nullopt;
  }
  folder.setAutoRemove(false);
  return fs::path(folder.path().toStdString());
}

class LaminatedLoop {
public:
  LaminatedLoop(const GraphRunRequest& request, const std::vector<double>& values,
                const LaminatedGraphSteps& laminated, GraphProgress& progress, Messages& messages)
      : request_(request), values_(values), laminated_(laminated), progress_(progress), messages_(messages) {}

  GraphRunStatus Run(GraphRunResult& result) {
    std::string problem;
    const std::optional<fs::path> folder = MakeRunFolder(laminated_.setup.optionFolder, problem);
    if (!folder) {
      messages_.ShowMessage(problem, MsgStyle::kStop);
      return GraphRunStatus::kStopped;
    }
    NembaRunSetup setup = laminated_.setup;
    setup.optionFolder = *folder;
    setup.iOptDir = NembaFolderOption::kProductTemp;  // the files straight into the run's folder
    progress_.Open();
    const GraphRunStatus status = Steps(setup, result);
    progress_.Close();
    if (status != GraphRunStatus::kDone || result.nFailedSteps == 0) {
      RemoveFolder(*folder);
    } else {
      result.reportFolder = *folder;
      messages_.ShowMessage("The laminated model failed in " + std::to_string(result.nFailedSteps) + " of " +
                                std::to_string(result.nSteps) +
                                " steps of the graph; their laminated points are missing." + kLineBreak +
                                firstFailure_,
                            MsgStyle::kWarning);
    }
    if (status == GraphRunStatus::kStopped) messages_.ShowMessage(firstFailure_, MsgStyle::kStop);
    return status;
  }

private:
  GraphRunStatus Steps(const NembaRunSetup& setup, GraphRunResult& result) {
    const auto cancelRequested = [this] { return progress_.CancelRequested(); };
    for (int i = 0; i < result.nSteps; ++i) {
      progress_.ShowStep(i + 1, result.nSteps);
      if (progress_.CancelRequested()) return GraphRunStatus::kCancelled;
      std::array<float, 5>& row = result.data.Rows[static_cast<std::size_t>(i)];
      ProjectState step;
      step.CalcParms = StepRecord(request_, values_[static_cast<std::size_t>(i)]);
      if (RefusesModelInput(step.CalcParms, request_.units)) continue;
      step.Units = request_.units;
      step.FileName = request_.fileName;
      const NembaRunResult run = RunNembaModel(laminated_.runner, setup, step, cancelRequested);
      switch (run.status) {
        case NembaRunStatus::kDone: {
          const auto [development, retreat] =
              FactorPair(request_.kind, run.results.NembaSF, run.results.NembaBarrierSF);
          row[GraphColumn::kLaminatedDevelopment] = static_cast<float>(development);
          row[GraphColumn::kLaminatedRetreat] = static_cast<float>(retreat);
          break;
        }
        case NembaRunStatus::kCancelled:
          return GraphRunStatus::kCancelled;
        case NembaRunStatus::kNotStarted:
          // The files cannot be written: every further step would fail the same way.
          firstFailure_ = run.message;
          return GraphRunStatus::kStopped;
        case NembaRunStatus::kFailed:
          if (result.nFailedSteps++ == 0) firstFailure_ = run.message;
          break;
      }
    }
    return GraphRunStatus::kDone;
  }

  const GraphRunRequest& request_;
  const std::vector<double>& values_;
  const LaminatedGraphSteps& laminated_;
  GraphProgress& progress_;
  Messages& messages_;
  std::string firstFailure_;
};

}  // namespace

GraphRunResult RunParametricGraph(const GraphRunRequest& request, TraditionalModel& model, Messages& messages,
                                  const LaminatedGraphSteps* laminated, GraphProgress* progress) {
  GraphRunResult result;
  result.data.Kind = request.kind;
  if (request.plotRangeMin > request.plotRangeMax) {
    messages.ShowMessage(kInvalidRangeText, MsgStyle::kDefaultButton2);
    return result;
  }
  if (!PrepareModelInputs(model, request.calcParms, request.units, request.outputStrGradUnits, messages))
    return result;
  const bool withLaminated = IsLaminated(request.calcParms);
  if (withLaminated && (!laminated || !progress)) return result;
  const double x0 = GraphModelInput(request.kind, model.Inputs);
  const float fraction = GraphStepFraction(request.plotRangeMin, request.plotRangeMax, withLaminated);
  const GraphRange range =
      MakeGraphRange(request.kind, x0, request.plotRangeMin, request.plotRangeMax, fraction);
  if (range.Values.empty()) {
    messages.ShowMessage(kEmptyRangeText);
    return result;
  }
  result.nSteps = static_cast<int>(range.Values.size());
  result.data.Columns = withLaminated ? 4 : 2;
  TraditionalSteps(request, range, model, result.data);
  if (withLaminated) {
    LaminatedLoop loop(request, range.Values, *laminated, *progress, messages);
    result.status = loop.Run(result);
    if (result.status != GraphRunStatus::kDone) result.data.Rows.clear();
    return result;
  }
  result.status = GraphRunStatus::kDone;
  return result;
}

}  // namespace kovra
