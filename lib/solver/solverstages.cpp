// The solver stages a case runs until the solution driver and result writers plug in theirs.
#include "lib/solver/solverstages.h"

#include <cstdio>
#include <cstdlib>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/resultfiles.h"
#include "lib/solver/solutiondriver.h"

namespace nemba {

void SetUnitLabels(CModelDat& m) {
  struct UnitRow {
    const char* length;
    const char* stress;
    const char* energy;
    double lengthFactor, stressFactor, energyFactor;
  };
  static const UnitRow kRows[] = {
      {"in", "psi", "in-lbs", 1.0, 1.0, 1.0},
      {"ft", "psi", "ft-lbs", 1.0 / 12.0, 1.0, 1.0 / 12.0},
      {"m", "Pa", "Joules", 1.0, 1.0, 1.0},
      {"m", "MPa", "MJoules", 1.0, 1.0e-6, 1.0e-6},
  };
  if (m.unitCode < 0 || m.unitCode > 3) {
    std::fprintf(stdout, "Unit Code Out of Range in Input File - PU1\n");
    std::fflush(stdout);
    std::exit(1);
  }
  const UnitRow& row = kRows[m.unitCode];
  m.lengthUnit = row.length;
  m.stressUnit = row.stress;
  m.energyUnit = row.energy;
  m.lengthFactor = row.lengthFactor;
  m.stressFactor = row.stressFactor;
  m.energyFactor = row.energyFactor;
}

SolverStages DefaultSolverStages() {
  SolverStages stages;
  // The solution driver and the result-file writers.
  stages.SetUnits = SetUnits;
  stages.Solve = Solve;
  stages.FreeModelData = FreeSolverModelData;
  return stages;
}

}  // namespace nemba
