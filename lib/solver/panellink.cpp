// The solver's side of the panel model hand-over: result fields from the pillar values at the handed-over
// cells.
#include "lib/solver/panellink.h"

#include "lib/solver/cmodeldat.h"

namespace nemba {
namespace {

// A pillar value of seam 1 at a cell counted from the top row; 0 for a cell outside the grid
// (a reference cell that the panel model did not record).
double ValueAt(const CModelDat& m, const DCube& cube, const ZoneCell& cell) {
  // Rows are counted from the top while the grid's index runs from the bottom: with ny 50, row 1
  // reads index 50 and row 50 reads index 1. Only seam 1 is read.
  const auto [row, column] = cell;
  if (row < 1 || row > m.ny || column < 1 || column > m.nx || cube.empty()) return 0.0;
  return cube(1, column, m.ny - row + 1);
}

// Null when no Kovra hand-over has been stored, which every collector treats as nothing to do.
KovraHandOver* Find(CModelDat& m) {
  return m.handOver.Find<KovraHandOver>();
}

}  // namespace

void SetKovraCase(CModelDat& m, int loadCondition, int nEntries) {
  m.loadCondition = loadCondition;
  m.nEntries = nEntries;
}

KovraHandOver& InitKovraResults(CModelDat& m, int rows, int columns, const std::array<int, 4>& zoneCounts) {
  // The results and the hand-over both start over, so nothing from an earlier case survives.
  m.results = KovraResults{};
  KovraHandOver& h = m.handOver.Get<KovraHandOver>();
  h = KovraHandOver{};
  // Negative sizes become 0; sites get an extra unused row and column so that they index from 1.
  h.rows = rows > 0 ? rows : 0;
  h.columns = columns > 0 ? columns : 0;
  h.sites.assign(static_cast<std::size_t>(h.rows) + 1,
                 std::vector<PillarSiteResult>(static_cast<std::size_t>(h.columns) + 1));
  // Zone lists start with {0, 0} cells, which ValueAt reads as 0 until the cells are filled in.
  for (std::size_t z = 0; z < h.zoneCells.size(); ++z)
    h.zoneCells[z].assign(static_cast<std::size_t>(zoneCounts[z] > 0 ? zoneCounts[z] : 0), ZoneCell{0, 0});
  // Points the link's callbacks at this file's collectors.
  m.handOver.Get<PanelModelLink>() = MakePanelModelLink();
  return h;
}

PanelModelLink MakePanelModelLink() {
  PanelModelLink link;
  // Copies the zone lists when a hand-over exists; otherwise it returns an empty list.
  link.zoneCells = [](const CModelDat& m) {
    const KovraHandOver* h = m.handOver.Find<KovraHandOver>();
    return h ? std::vector<ZoneCellList>(h->zoneCells.begin(), h->zoneCells.end())
             : std::vector<ZoneCellList>{};
  };
  link.collectSpecialPillars = CollectSpecialPillars;
  link.collectPillarStrengths = CollectPillarStrengths;
  link.collectCellLoads = CollectCellLoads;
  return link;
}

void CollectSpecialPillars(CModelDat& m, int step) {
  const KovraHandOver* h = Find(m);
  // Only load conditions 3 and 4 and steps 1 and 2 have special pillars.
  if (!h || (m.loadCondition != 3 && m.loadCondition != 4) || (step != 1 && step != 2)) return;
  KovraResults& r = m.results;
  // Condition 3 visits side 3 only; condition 4 visits sides 3 and 4.
  for (int side = 3; side <= m.loadCondition; ++side) {
    for (int zone = 0; zone <= 1; ++zone) {
      const ZoneCellList& cells = h->zoneCells[static_cast<std::size_t>(PanelZoneIndex(side, zone))];
      if (cells.empty()) continue;
      const ZoneCell& first = cells.front();
      // Zone 0 fills the side's RP results and zone 1 its BP results; only the first cell of each
      // zone is read.
      ZonePillarResult& pillar = zone == 0 ? (side == 3 ? r.RP3 : r.RP4) : (side == 3 ? r.BP3 : r.BP4);
      double& devSF =
          zone == 0 ? (side == 3 ? r.RP3_SF_Dev : r.RP4_SF_Dev) : (side == 3 ? r.BP3_SF_Dev : r.BP4_SF_Dev);
      double& retSF =
          zone == 0 ? (side == 3 ? r.RP3_SF_Ret : r.RP4_SF_Ret) : (side == 3 ? r.BP3_SF_Ret : r.BP4_SF_Ret);
      (step == 1 ? devSF : retSF) = ValueAt(m, m.pillarStressSF, first);
      // Strength and area are written at both steps, while the safety factor and the load go to
      // the development field at step 1 and the retreat field at step 2.
      pillar.Strength = ValueAt(m, m.pillarStrength, first);
      pillar.Area = ValueAt(m, m.pillarArea, first);
      (step == 1 ? pillar.Load_Dev : pillar.Load_Ret) = ValueAt(m, m.pillarLoad, first);
    }
  }
}

void CollectPillarStrengths(CModelDat& m) {
  const KovraHandOver* h = Find(m);
  if (!h) return;
  KovraResults& r = m.results;
  // Covers entries 1 to nEntries - 1, at most 9: with 5 entries, k runs from 1 to 4.
  for (int k = 1; k <= m.nEntries - 1 && k <= 9; ++k)
    r.PillarStrength[static_cast<std::size_t>(k)] =
        ValueAt(m, m.pillarStrength, h->entryEnds[static_cast<std::size_t>(k)]);
  // Each side's zone end is read only when that side's bleederRows value equals 1.
  if (h->bleederRows[3] == 1) r.LP3_Strength = ValueAt(m, m.pillarStrength, h->zoneEnds[3]);
  if (h->bleederRows[4] == 1) r.LP4_Strength = ValueAt(m, m.pillarStrength, h->zoneEnds[4]);
}

void CollectCellLoads(CModelDat& m, int step) {
  KovraHandOver* h = Find(m);
  if (!h) return;
  // Steps beyond the retreat step have no result field; their site values are kept only.
  double sum = 0.0;
  // Sums each site's safety factor weighted by its area fraction.
  for (int row = 1; row <= h->rows; ++row) {
    for (int column = 1; column <= h->columns; ++column) {
      PillarSiteResult& site = h->sites[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      const double v = ValueAt(m, m.pillarStressSF, ZoneCell{site.gridRow, site.gridColumn});
      if (step == 1) {
        site.devStressSF = v;
        site.devWeightedSF = v * site.areaFraction;
        sum += site.devWeightedSF;
      } else {
        site.retStressSF = v;
        site.retWeightedSF = v * site.areaFraction;
        sum += site.retWeightedSF;
      }
    }
  }
  if (step == 1) m.results.AMZ_SF_Dev = sum;
  if (step == 2) m.results.AMZ_SF_Ret = sum;
}

}  // namespace nemba
