// RasterModel: the raster, the pillar-site table, the zone cell lists and the reference cells of one case.
//
// Kept with the case as kovra.stageData.Get<RasterModel>(). SetRasterDimensions fills
// `dimensions`; CellRaster makes `raster` for the current mining step (FreeRaster drops
// it after the step is written) and, in step 1 only, locates the pillars and zones. The
// located tables stay until the case is reset; the retreat step reuses them and the
// solver copies them before it solves.
#pragma once

#include <array>
#include <vector>

#include "lib/builder/pillarsite.h"
#include "lib/builder/rastergrid.h"

namespace nemba {

// Index of the zone list of a side (3 first, 4 second) and zone (0 remnant, 1 barrier):
// side 3 remnant, side 3 barrier, side 4 remnant, side 4 barrier, the order in which
// the solver's zone pillars join its pillar list.
constexpr int ZoneIndex(int side, int zone) {
  return 2 * (side - 3) + zone;
}

struct RasterModel {
  RasterDimensions dimensions;        // C, R, Cl, Rt and g of the case
  std::array<char, 5> CodeLetters{};  // GobCodeLetters of the material count, set per raster
  RasterGrid raster;                  // the current step's cells; empty between steps

  bool located = false;  // the tables below were located (in step 1)

  // AMZ pillar sites: PillarSites[r][c] for rows r = 1..PillarSiteRows (AMZ pillar rows,
  // from the first pillar line down) and columns c = 1..PillarSiteColumns (AMZ columns,
  // c = k - kFirst + 1 of the layout column k); row 0 and column 0 exist and stay zero.
  int PillarSiteRows = 0;
  int PillarSiteColumns = 0;
  std::vector<std::vector<PillarSite>> PillarSites;

  // Cells whose clipped area of the zone outline exceeds half a cell, row by row from
  // the top, columns from the left; index ZoneIndex(side, zone). The count of a zone
  // is its list's size; a zone that is absent has an empty list.
  std::array<std::vector<GridCell>, 4> ZoneCells;

  // EntryEnds[k], k = 1..NE - 1: the cell of the vertex mean of layout pillar column k
  // in the first pillar row (Pillar1_Strength..Pillar9_Strength). [0] and the rest (0, 0).
  std::array<GridCell, 10> EntryEnds{};
  // Cells of the active gob's fill left open in every step (CrosscutCellsAtActiveGob),
  // found in step 1.
  std::vector<GridCell> GobCrosscutCells;
  // ZoneEnds[3] (row C) and [4] (row D): the cell of the vertex mean of the row's first
  // pillar when the row is present with a width above 0; the others (0, 0).
  std::array<GridCell, 5> ZoneEnds{};
};

}  // namespace nemba
