// The replaceable solver stages a case runs on CModelDat: unit labels, solution, clean-up.
//
// The solution driver and the result-file writers plug in by setting their member of
// DefaultSolverStages(); until then a stage does the least that keeps a case consistent
// (SetUnits sets the unit labels and factors, Solve fails the case with its own message,
// FreeModelData clears the model). Tests pass their own.
#pragma once

#include <functional>

namespace nemba {

class CModelDat;

struct SolverStages {
  // Unit labels, factors and the element-result header lines, by the model's unit code.
  // A unit code outside 0..3 ends the process ("Unit Code Out of Range in Input File - PU1\n").
  std::function<void(CModelDat&)> SetUnits;
  // Solves every mining step and fills the model's results; 0 on success, else nonzero after
  // its message went to the case ".OUT".
  std::function<int(CModelDat&)> Solve;
  // Returns the model to its empty state after a case, solved or not.
  std::function<void(CModelDat&)> FreeModelData;
};

SolverStages DefaultSolverStages();

// The unit labels and factors of the result files by unit code (0 in/psi, 1 ft/psi,
// 2 m/Pa, 3 m/MPa); ends the process with exit code 1 on any other code.
void SetUnitLabels(CModelDat& model);

}  // namespace nemba
