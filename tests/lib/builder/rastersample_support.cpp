// The hand-filled raster tables of the hand-over tests.
#include "lib/builder/ckovradat.h"
#include "lib/builder/rastermodel.h"
#include "tests/lib/builder/rastersample.h"

namespace nemba::testing_support {

void FillSampleRasterModel(CKOVRADat& kovra) {
  kovra.LCOND = 3;
  kovra.NE = 3;
  kovra.BP = {0, 0, 0, 1, 0};
  RasterModel& r = kovra.stageData.Get<RasterModel>();
  r.PillarSiteRows = 1;
  r.PillarSiteColumns = 2;
  // PillarSites is read from index 1 in both directions. Two rows of three entries make [1][1] and
  // [1][2] exist, and the index-0 entries keep their defaults.
  r.PillarSites.assign(2, std::vector<PillarSite>(3));
  r.PillarSites[1][1] = PillarSite{2, 3, 1, 1, 100.0, 0.25};
  r.PillarSites[1][2] = PillarSite{2, 6, 1, 2, 300.0, 0.75};
  // ZoneIndex(3, 1) keys the side 3 barrier cells. EntryEnds holds entries 1 and 2, and ZoneEnds
  // slot 3 holds the row C reference cell.
  r.ZoneCells[ZoneIndex(3, 1)] = {GridCell{3, 4}, GridCell{3, 5}};
  r.EntryEnds[1] = GridCell{1, 3};
  r.EntryEnds[2] = GridCell{1, 6};
  r.ZoneEnds[3] = GridCell{7, 8};
}

}  // namespace nemba::testing_support
