// What the link to the panel model adds to each solved step: the zone cells
// that form the barrier and remnant zone pillars, and the readers that turn
// the stored pillar values into the case's result fields.
//
// The hand-over from the panel model keeps one of these in the model's
// `handOver` store; without it the solver finds the grouped pillars only and
// leaves every result field at 0.
#pragma once

#include <functional>
#include <vector>

#include "lib/solver/pillar.h"

namespace nemba {

class CModelDat;

struct PanelModelLink {
  // Zone cell lists in the order their zone pillars join the pillar list
  // (load conditions 3 and 4: side 3 remnant, side 3 barrier, then side 4).
  std::function<std::vector<ZoneCellList>(const CModelDat&)> zoneCells;
  // After each seam's pillar safety factors: the zone results of step `step`.
  std::function<void(CModelDat&, int step)> collectSpecialPillars;
  // After each seam's pillar safety factors: the AMZ and bleeder-row pillar strengths.
  std::function<void(CModelDat&)> collectPillarStrengths;
  // At the end of each step: the AMZ stability factor of step `step`.
  std::function<void(CModelDat&, int step)> collectCellLoads;
};

}  // namespace nemba
