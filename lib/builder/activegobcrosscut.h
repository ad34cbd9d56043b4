// The crosscut between the active gob and the first pillar line, kept open where the grid is
// too coarse to show it.
#pragma once

#include <array>
#include <vector>

#include "lib/builder/caseinputs.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/paneloutlines.h"
#include "lib/builder/pillarsite.h"
#include "lib/builder/rastergrid.h"

namespace nemba {

// The active gob ends on the crosscut centre line that the first pillar line hangs from,
// so only half the crosscut's span, WE / (2 sin PHI), lies between the gob and the first
// pillars. A cell larger than that can leave a column without an open cell between them:
// the pillar then joins the gob's group of elements (in development the gob area's
// unyielded coal) and the solver finds no pillar there.
//
// The cells of the active gob's own fill that touch coal of a measured pillar
// (MeasuredPillarOutlines) in 4-neighbour contact: their centres lie in the crosscut's
// opening, and they are the cells to leave open in every step. Each fill is made alone on
// a raster like `raster` (same dimensions and element counts), with the rules of the
// case's raster. Empty without an active gob, or where no measured pillar touches it,
// which is every raster whose pillars the solver finds whole.
std::vector<GridCell> CrosscutCellsAtActiveGob(const CaseInputs& in, const PanelLayout& layout,
                                               const PanelOutlines& outlines, const RasterGrid& raster,
                                               const std::array<char, 5>& codeLetters);

}  // namespace nemba
