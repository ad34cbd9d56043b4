// Per-row plan values of a run, in the units of the plan's title.
#include "app/engine/planrun.h"

#include <algorithm>

#include "app/project/unitfactors.h"
#include "app/shell/settings.h"

namespace kovra {

namespace {

constexpr double kPsfPerPsi = 144;
constexpr double kPascalsPerKPa = 1000;
constexpr double kLbsPerTon = 2000;

// The strength and capacity arrays hold rows 1 to 9, so the N-1 pillar rows are capped there.
int PillarRows(const ProjectParms& p) {
  return std::min(p.NumberEntries - 1, 9);
}

}  // namespace

PlanPlotOptions PlotOptionsOf(const ProgramOptions& options) {
  return PlanPlotOptions{.PlotEntryDims = options.PlotEntryDims,
                         .PlotXcutDims = options.PlotXcutDims,
                         .PlotGobDims = options.PlotGobDims,
                         .PlotSingleXcutDims = options.PlotSingleXcutDims,
                         .PlotGobExtLoose = options.PlotGobExtLoose};
}

PlanRun PlanRunOf(const ProjectParms& calcParms, int units, const ProgramOptions& options) {
  PlanRun run;
  // Only the record and the output-unit choices are set; strengths and capacities stay zero and
  // both flags false.
  run.CalcParms = calcParms;
  run.Units = units;
  run.OutputStrUnits = options.OutputStrUnits;
  run.OutputStrGradUnits = options.OutputStrGradUnits;
  return run;
}

PlanRun TraditionalPlanRun(const ProjectParms& calcParms, int units, const ProgramOptions& options,
                           const TraditionalModel& convertedModel) {
  PlanRun run = PlanRunOf(calcParms, units, options);
  run.HasStrength = run.HasCapacity = true;
  for (int i = 1; i <= PillarRows(calcParms); ++i) {
    // Copied as they stand: the model was converted to the report units beforehand.
    run.Strength[i] = convertedModel.PillarStrength[i];
    run.Capacity[i] = convertedModel.PillarLoadCapacity[i];
  }
  return run;
}

PlanRun LaminatedPlanRun(const ProjectParms& calcParms, int units, const ProgramOptions& options,
                         const NembaResults& results, const TraditionalModel* unconvertedModel) {
  PlanRun run = PlanRunOf(calcParms, units, options);
  const bool english = units == UnitSystem::kEnglish;
  run.HasStrength = true;
  // Capacities come only from a traditional model run beside this one; otherwise their array stays
  // zero.
  run.HasCapacity = unconvertedModel != nullptr;
  for (int i = 1; i <= PillarRows(calcParms); ++i) {
    const double strength = results.NembaPillarStrength[i];
    // Metric pascals become kilopascals, and English psi stay psi or become psf: 2,000,000 Pa
    // gives 2000 kPa, and 1500 psi gives 216000 psf.
    run.Strength[i] = !english ? strength / kPascalsPerKPa
                               : (options.OutputStrUnits == 0 ? strength : strength * kPsfPerPsi);
    if (unconvertedModel) {
      // The model's loads are pounds (English) or kilonewtons (Metric).
      const double capacity = unconvertedModel->PillarLoadCapacity[i];
      // Only English tons divide by 2000, so 400000 lbs becomes 200 tons; kilonewtons and pounds
      // otherwise pass through.
      run.Capacity[i] = english && options.OutputStrGradUnits == 1 ? capacity / kLbsPerTon : capacity;
    }
  }
  return run;
}

}  // namespace kovra
