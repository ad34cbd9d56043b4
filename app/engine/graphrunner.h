// The parametric graph run: one input stepped over its range with the traditional model and, when the
// project asks for it, one laminated run per step.
#pragma once

#include <filesystem>
#include <string>

#include "app/engine/graphdata.h"
#include "app/engine/nembabridge.h"
#include "app/engine/processrunner.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectparms.h"

namespace kovra {

class Messages;

inline constexpr const char* kInvalidRangeText = "Invalid Range settings. Check Options-> Output Options";
inline constexpr const char* kEmptyRangeText =
    "The Range settings give no points for this graph. Check Options-> Output Options";

// The progress window of the laminated steps. Open comes before the first step
// and Close after the last (also after a cancel); ShowStep tells step i of n
// (1-based) and lets the user's events through, so that a Cancel can come in.
class GraphProgress {
public:
  virtual ~GraphProgress() = default;
  virtual void Open() = 0;
  virtual void ShowStep(int step, int nSteps) = 0;
  virtual bool CancelRequested() = 0;
  virtual void Close() = 0;
};

struct GraphRunRequest {
  int kind = GraphKind::kEntryHeight;
  ProjectParms calcParms;  // the stored project: each step varies a copy of it
  int units = 0;           // project unit system
  int outputStrGradUnits = 1;
  float plotRangeMin = 50;  // percent of the project's value
  float plotRangeMax = 150;
  std::string fileName;  // the project file: the laminated case files are named after it
};

// How the laminated steps run: through the host program, each step's files in
// a folder of their own made for the run inside setup.optionFolder.
struct LaminatedGraphSteps {
  ProcessRunner& runner;
  NembaRunSetup setup;
};

enum class GraphRunStatus {
  kDone,       // data holds the graph to show
  kStopped,    // refused (range, inputs, files); the user was told
  kCancelled,  // the user cancelled a laminated step: no graph, no files of the run left
};

struct GraphRunResult {
  GraphRunStatus status = GraphRunStatus::kStopped;
  GraphData data;
  int nSteps = 0;
  int nFailedSteps = 0;                // laminated steps whose points are missing after a failed run
  std::filesystem::path reportFolder;  // the laminated files, kept when a step failed
};

// Runs graph `request.kind`. Refuses a minimum above the maximum ("Invalid
// Range settings ...") and a range without points; PrepareModelInputs checks
// the project first and shows its own message. Each step sets the varied field
// of a copy of the project and prepares the model from it, so inputs derived
// from the varied one follow it; a step the model's checks refuse gets missing
// points. With the laminated model (overburden model 1 or 2) `laminated` must
// be given: the traditional columns are filled on the laminated step grid,
// then each step runs the host once; a failed run leaves that step's laminated
// points missing and the user is told once, after the last step, with the
// first failure's details.
GraphRunResult RunParametricGraph(const GraphRunRequest& request, TraditionalModel& model, Messages& messages,
                                  const LaminatedGraphSteps* laminated, GraphProgress* progress);

}  // namespace kovra
