// The hand-over of the panel model's pillar sites, zone cells and reference cells to the solver.
#include "lib/builder/panelhandover.h"

#include "lib/builder/ckovradat.h"
#include "lib/builder/rastermodel.h"
#include "lib/solver/panellink.h"

namespace nemba {
namespace {

// Keeps only the row and column of the raster cell; any other field of the GridCell is left
// behind.
ZoneCell ToZoneCell(const GridCell& cell) {
  return ZoneCell{cell.row, cell.column};
}

}  // namespace

// Sizes the hand-over from the raster first: the zone counts and site table dimensions go to
// InitKovraResults, and every copy loop after it is bounded by both the hand-over's size and the
// raster's. It always returns true; any raster shortfall just leaves hand-over slots as
// InitKovraResults set them.
bool LoadKovraModel(CModelDat& model, const CKOVRADat& kovra) {
  SetKovraCase(model, kovra.LCOND, kovra.NE);
  const RasterModel* raster = kovra.stageData.Find<RasterModel>();
  const RasterModel empty;
  // With no RasterModel in the case's stage data, a default-constructed one stands in. Its empty
  // lists give zero zone counts and copy nothing.
  const RasterModel& r = raster ? *raster : empty;
  std::array<int, 4> zoneCounts{};
  for (std::size_t z = 0; z < zoneCounts.size(); ++z) zoneCounts[z] = static_cast<int>(r.ZoneCells[z].size());
  KovraHandOver& h = InitKovraResults(model, r.PillarSiteRows, r.PillarSiteColumns, zoneCounts);
  // Pillar sites are 1-based, so row and column 0 are never read. Each loop stops at whichever of
  // the hand-over table and the raster table is shorter.
  for (int row = 1; row <= h.rows && row < static_cast<int>(r.PillarSites.size()); ++row) {
    const auto& sites = r.PillarSites[static_cast<std::size_t>(row)];
    for (int column = 1; column <= h.columns && column < static_cast<int>(sites.size()); ++column) {
      const PillarSite& site = sites[static_cast<std::size_t>(column)];
      PillarSiteResult& result = h.sites[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      result.gridRow = site.gridRow;
      result.gridColumn = site.gridColumn;
      result.rowIndex = site.rowIndex;
      result.columnIndex = site.columnIndex;
      result.area = site.area;
      result.areaFraction = site.areaFraction;
    }
  }
  // Indexes r.ZoneCells[z] by the hand-over list's length, so this relies on InitKovraResults
  // sizing each list from zoneCounts.
  for (std::size_t z = 0; z < h.zoneCells.size(); ++z) {
    for (std::size_t k = 0; k < h.zoneCells[z].size(); ++k) h.zoneCells[z][k] = ToZoneCell(r.ZoneCells[z][k]);
  }
  // One entry end per entry, indices 0..NE-1, cut short if the hand-over holds fewer.
  for (int k = 0; k <= kovra.NE - 1 && k < static_cast<int>(h.entryEnds.size()); ++k)
    h.entryEnds[static_cast<std::size_t>(k)] = ToZoneCell(r.EntryEnds[static_cast<std::size_t>(k)]);
  // Bleeder-row flags are copied index for index from kovra.BP. The hand-over's array length
  // decides how many are copied.
  for (std::size_t k = 0; k < h.bleederRows.size(); ++k) h.bleederRows[k] = kovra.BP[k];
  for (std::size_t k = 0; k < h.zoneEnds.size(); ++k) h.zoneEnds[k] = ToZoneCell(r.ZoneEnds[k]);
  return true;
}

}  // namespace nemba
