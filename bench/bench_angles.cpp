// Crosscut angle ranges of the laminated limits: the time of one judgement of a panel at an
// angle (with the grid search, and as the scan of every angle makes it), of the crosscut angles a
// refusal states (every hundredth from 30 to 90 judged), and of the model's checks and the
// parameter form's OK on a panel refused for its angle, its crosscut spacing, its entry width or a
// centre distance, on small and large models, Metric and English. The panel at the far ends of the
// form's limits, whose every calibration runs its lamination steps to their limit, shows what a
// refusal's budget holds it to (its CPU time: within two seconds).
//
//   bench_angles [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedgrid.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/samplepanels.h"

namespace {

using kovra::ProjectParms;
using kovra::test::Laminated;

struct Panel {
  const char* name;
  int units;
  std::function<ProjectParms()> record;
};

// Ten Metric entries 5 m wide on 30 m centres beside a side gob under 27.74 m of cover, crosscuts
// 9.72 m apart at 57 degrees: refused for its angle, two runs taken.
ProjectParms MetricBesideAGob() {
  return kovra::test::MetricTenEntriesBesideAGob(9.72);
}

// The same in one active retreat section with crosscuts 7.6 m apart: no spacing computes at 57
// degrees, and the refusal states the angles that do.
ProjectParms MetricNoSpacingAtItsAngle() {
  ProjectParms p = kovra::test::MetricTenEntriesBesideAGob(7.6);
  p.LoadingCondition = 1;
  return p;
}

// The same with crosscuts 7.39 m apart: no spacing computes at 57 degrees nor any angle at 7.39 m; the
// refusal states the angles at the least spacing at which square crosscuts compute (two scans).
ProjectParms MetricTooCloseForEveryAngle() {
  return kovra::test::MetricTenEntriesBesideAGob(7.39);
}

// The shipped Metric example under 700 m of cover (10 ft elements only) with crosscuts at 45
// degrees: a deep model, taken.
ProjectParms DeepMetric() {
  ProjectParms p = Laminated(kovra::test::MetricRetreatExample(), 1);
  p.DepthCover = 700;
  kovra::DeriveFromDepthCover(p, 1);
  p.XcutAngle = 45;
  return p;
}

// Nine entries on 80 ft centres under 150 ft of cover, crosscuts 48 ft apart at 43 degrees.
ProjectParms EnglishNineEntries() {
  ProjectParms p = Laminated(kovra::test::WorkedExampleTwoSideGobs(), 1);
  p.NumberEntries = 9;
  for (int i = 1; i <= 8; ++i) p.EntryCenters[i] = 80;
  p.DepthCover = 150;
  kovra::DeriveFromDepthCover(p, 0);
  p.XcutSpacing = 48;
  p.XcutAngle = 43;
  return p;
}

// The wide ten-entry panel (1,500 ft) with crosscuts 60 ft apart at 78 degrees: refused for its angle.
ProjectParms EnglishWide() {
  return kovra::test::WideTenEntryPanel(60);
}

// The two-side-gob example under 2,000 ft of cover: a deep model, taken.
ProjectParms EnglishDeep() {
  ProjectParms p = Laminated(kovra::test::RetreatTwoSideGobsExample(), 3);
  p.DepthCover = 2000;
  kovra::DeriveFromDepthCover(p, 0);
  return p;
}

// The wide panel at its least crosscut spacing, 48 ft, with entries 3.81 ft wide: refused for its entry
// width, whose least, 6.15 ft, lies between whole steps from 3.81.
ProjectParms EnglishWideNarrowEntries() {
  ProjectParms p = kovra::test::WideTenEntryPanel(48);
  p.EntryWidth = 3.81;
  return p;
}

// On 15 m centres at 76.72 degrees, crosscuts 7.39 m apart: refused for its spacing, whose least, 7.95 m,
// lies between whole steps from 7.39.
ProjectParms MetricSpacingBetweenWholeSteps() {
  return kovra::test::MetricTenEntriesBetweenGobs(15, 76.72, 7.39);
}

// On 30 m centres with square crosscuts 10 m apart and a first centre distance of 6.32 m: refused for it,
// its least, 7.13 m, lying between whole steps from 6.32.
ProjectParms MetricCentreBetweenWholeSteps() {
  ProjectParms p = kovra::test::MetricTenEntriesBetweenGobs(30, 90, 10);
  p.EntryCenters[1] = 6.32;
  return p;
}

const std::vector<Panel>& Panels() {
  static const std::vector<Panel> panels = {
      {"MetricBesideAGob", 1, MetricBesideAGob},
      {"MetricNoSpacingAtItsAngle", 1, MetricNoSpacingAtItsAngle},
      {"MetricTooCloseForEveryAngle", 1, MetricTooCloseForEveryAngle},
      {"MetricDeep", 1, DeepMetric},
      {"EnglishNineEntries", 0, EnglishNineEntries},
      {"EnglishWide", 0, EnglishWide},
      {"EnglishDeep", 0, EnglishDeep},
      {"EnglishWideNarrowEntries", 0, EnglishWideNarrowEntries},
      {"MetricSpacingBetweenWholeSteps", 1, MetricSpacingBetweenWholeSteps},
      {"MetricCentreBetweenWholeSteps", 1, MetricCentreBetweenWholeSteps},
      {"EnglishAtTheFormsFarLimits", 0, kovra::test::WideAtTheFormsFarLimits},
  };
  return panels;
}

// One judgement at an angle, the panel's grid searches made.
void Probe(benchmark::State& state, const Panel& panel) {
  const std::optional<kovra::LaminatedPanelGrid> grid =
      kovra::LaminatedPanelGrid::Of(panel.record(), panel.units);
  int angle = 3000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid->At(angle / 100.0, grid->spacingFt()).Taken());
    angle = angle == 9000 ? 3000 : angle + 1;
  }
}

// One judgement as the scan of every angle makes it: the search run only where the element chosen decides.
void Takes(benchmark::State& state, const Panel& panel) {
  const std::optional<kovra::LaminatedPanelGrid> grid =
      kovra::LaminatedPanelGrid::Of(panel.record(), panel.units);
  int angle = 3000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid->Takes(angle / 100.0, grid->spacingFt()));
    angle = angle == 9000 ? 3000 : angle + 1;
  }
}

// The angles stated, from the record as the checks start from it.
void AngleRangeText(benchmark::State& state, const Panel& panel) {
  const ProjectParms record = panel.record();
  for (auto _ : state) {
    const std::optional<kovra::LaminatedPanelGrid> grid = kovra::LaminatedPanelGrid::Of(record, panel.units);
    const std::string text = kovra::LaminatedAngleRangeText(*grid, grid->spacingFt());
    state.SetLabel(text);
  }
}

void ModelChecks(benchmark::State& state, const Panel& panel) {
  const ProjectParms record = panel.record();
  for (auto _ : state) benchmark::DoNotOptimize(kovra::FirstInvalidModelInput(record, panel.units));
}

void FormOk(benchmark::State& state, const Panel& panel) {
  const ProjectParms record = panel.record();
  for (auto _ : state) benchmark::DoNotOptimize(kovra::test::FormMessage(record, panel.units));
}

}  // namespace

int main(int argc, char** argv) {
  for (const Panel& panel : Panels()) {
    const std::string name = panel.name;
    benchmark::RegisterBenchmark(("Probe/" + name).c_str(), Probe, panel)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Takes/" + name).c_str(), Takes, panel)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("AngleRangeText/" + name).c_str(), AngleRangeText, panel)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ModelChecks/" + name).c_str(), ModelChecks, panel)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FormOk/" + name).c_str(), FormOk, panel)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
