// PanelLink: the solver's side of the hand-over from the panel model, and the readers that turn
// stored pillar values into the case's result fields.
//
// The panel model hands over its AMZ pillar sites, its zone cell lists and its reference cells
// (cells counted from the top row: the element of row r and column c is i = c, j = ny - r + 1).
// After each step's safety factors the readers fill CModelDat::results: the AMZ stability
// factor as the area-fraction-weighted sum of the pillar stress safety factors at the sites,
// the barrier and remnant zone values and the reference pillars' strengths. All values are
// read from seam 1.
#pragma once

#include <array>
#include <vector>

#include "lib/solver/panelmodellink.h"
#include "lib/solver/pillar.h"

namespace nemba {

class CModelDat;

// One AMZ pillar site with its safety factors by step.
struct PillarSiteResult {
  int gridRow = 0;
  int gridColumn = 0;
  int rowIndex = 0;
  int columnIndex = 0;
  double area = 0.0;
  double areaFraction = 0.0;
  double devStressSF = 0.0;
  double devWeightedSF = 0.0;
  double retStressSF = 0.0;
  double retWeightedSF = 0.0;
};

// Zone list index of a side (3 first, 4 second) and zone (0 remnant, 1 barrier).
constexpr int PanelZoneIndex(int side, int zone) {
  return 2 * (side - 3) + zone;
}

// What the solver keeps of the panel model (model.handOver.Get<KovraHandOver>()).
struct KovraHandOver {
  int rows = 0;
  int columns = 0;
  std::vector<std::vector<PillarSiteResult>> sites;  // [0..rows][0..columns]; 1.. used
  std::array<ZoneCellList, 4> zoneCells;             // by PanelZoneIndex
  std::array<ZoneCell, 10> entryEnds{};              // [1..NE-1]
  std::array<int, 5> bleederRows{};                  // BP[1..4], rows A..D
  std::array<ZoneCell, 5> zoneEnds{};                // [3] row C, [4] row D
};

// Sets the case's load condition (1..4) and entry count.
void SetKovraCase(CModelDat& model, int loadCondition, int nEntries);

// Sets the table size and the zone list sizes, clears every result field and reference
// cell, and installs the readers in model.handOver.
KovraHandOver& InitKovraResults(CModelDat& model, int rows, int columns,
                                const std::array<int, 4>& zoneCounts);

// The readers of the link.
PanelModelLink MakePanelModelLink();
void CollectSpecialPillars(CModelDat& model, int step);
void CollectPillarStrengths(CModelDat& model);
void CollectCellLoads(CModelDat& model, int step);

}  // namespace nemba
