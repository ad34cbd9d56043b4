// The traditional model's sign rules refuse a design only where the traditional
// model runs (overburden model traditional, or both); a laminated-only design
// meets the library's limits alone: in the model's checks, the parameter form,
// the plan and the Results command, which then starts the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine/laminatedreport.h"
#include "app/engine/modelsetup.h"
#include "app/engine/plandrawing.h"
#include "app/engine/planrun.h"
#include "app/project/derivedvalues.h"
#include "app/project/parameterform.h"
#include "app/shell/settings.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// A host that only counts its starts; it leaves no results, so the run then fails.
class CountingHost : public ProcessRunner {
public:
  ProcessOutcome Run(const fs::path&, const std::vector<std::string>&,
                     const std::function<bool()>&) override {
    ++starts;
    return {ProcessOutcome::Status::kExited, 0, "", ""};
  }
  int starts = 0;
};

struct Design {
  const char* name;
  ProjectParms record;
  int units;
  const char* signMessage;  // what the traditional model's rules say
};

// The shipped two-side-gob example under 150 ft of cover with 21 ft slab cuts from both barriers.
Design TwoSideGobsUnderShallowCover() {
  ProjectParms p = test::RetreatTwoSideGobsExample();
  p.DepthCover = 150;
  p.SlabcutFirstGob = p.SlabcutSecondGob = 21;
  DeriveFromDepthCover(p, 0);
  return {
      "TwoSideGobsUnderShallowCover", p, 0,
      "The slab cuts (42 ft) are too wide for the front abutment at this depth of cover and abutment angle: "
      "the load left for the remnant barriers would be negative. Take narrower slab cuts or enter a larger "
      "abutment angle of the active gob."};
}

// A Metric panel at 380 m between two side gobs with a 5.79 m active gob beside 10.05 m slab cuts.
Design ShortActiveGobBesideSlabCuts() {
  ProjectParms p = test::MetricRetreatExample();
  p.LoadingCondition = static_cast<std::int16_t>(LoadingConditionCode::kActiveTwoSideGobs);
  p.DepthCover = 380;
  p.ExtentActiveGob = 5.79;
  p.ExtentFirstGob = p.ExtentSecondGob = 300;
  p.BarrierFirstGob = p.BarrierSecondGob = 30;
  p.SlabcutFirstGob = p.SlabcutSecondGob = 10.05;
  DeriveFromDepthCover(p, 1);
  return {
      "ShortActiveGobBesideSlabCuts", p, 1,
      "The extent of the active gob (5.79 m) is too short for the slab cuts (20.1 m): the load left for the "
      "remnant barriers would be negative. Enter a longer extent of the active gob or take narrower slab "
      "cuts."};
}

// What the Results command of the parameter form does with the design: the
// messages it shows and how often it starts the host.
struct FormRun {
  std::vector<std::string> prompts;
  int hostStarts = 0;
};

FormRun RunFromTheForm(const ProjectParms& record, int units) {
  test::ScratchFolder scratch;
  test::RecordingMessages out;
  out.presenter.yesNoAnswer = MsgResult::kYes;
  ProjectState state = test::ProjectHolding(record, units);
  state.FileName = (scratch.Path() / "design.KVN").string();
  CountingHost host;
  TraditionalModel model;
  ReportPages pages;
  NembaResults results;
  const ProgramOptions options;
  ResultsCommand command;
  command.PrepareModelInputs = [&](ProjectState& s) {
    return PrepareModelInputs(model, s.CalcParms, s.Units, 1, out.messages);
  };
  command.RunAndShow = [&](ProjectState& s, int overburdenModel) {
    const LaminatedReportKind kind = overburdenModel == static_cast<int>(OverburdenModelCode::kLaminated)
                                         ? LaminatedReportKind::kLaminated
                                         : LaminatedReportKind::kComparison;
    const NembaRunSetup setup{scratch.Path() / "kovra-nemba-run", scratch.Path() / "Temp"};
    return MakeLaminatedReport(kind, host, setup, model, pages, results, s, options, out.messages);
  };
  ParameterForm form(state, out.messages);
  form.Load();
  form.Results(command);
  return {out.presenter.Prompts(), host.starts};
}

TEST(OverburdenModelRefusals, SignRulesApplyOnlyWhereTheTraditionalModelRuns) {
  for (const Design& d : {TwoSideGobsUnderShallowCover(), ShortActiveGobBesideSlabCuts()}) {
    for (OverburdenModelCode model : {OverburdenModelCode::kTraditional, OverburdenModelCode::kLaminated,
                                      OverburdenModelCode::kLaminatedCompared}) {
      ProjectParms p = d.record;
      p.OverburdenModel = static_cast<std::int16_t>(model);
      const bool traditionalRuns = model != OverburdenModelCode::kLaminated;
      const std::string where =
          std::string(d.name) + ", overburden model " + std::to_string(p.OverburdenModel);
      const std::string expected = traditionalRuns ? d.signMessage : "";
      EXPECT_EQ(ModelRefusal(p, d.units).value_or(""), expected) << where;
      EXPECT_EQ(test::FormMessage(p, d.units), expected) << where;
      EXPECT_EQ(PlanRefusal(p, d.units).value_or(""), expected) << where;

      const FormRun run = RunFromTheForm(p, d.units);
      if (traditionalRuns) {
        EXPECT_EQ(run.prompts, std::vector<std::string>{d.signMessage}) << where;
        EXPECT_EQ(run.hostStarts, 0) << where;
        continue;
      }
      EXPECT_EQ(run.hostStarts, 1) << where;
      // The plan draws what the laminated model takes.
      const PlanView view =
          MakePlanView(PlanRunOf(p, d.units, {}), {}, PlanKind::kDimensions, PlanTarget::kWindow);
      EXPECT_TRUE(ComputePlanGeometry(view).Valid()) << where;
    }
  }
}

}  // namespace
}  // namespace kovra
