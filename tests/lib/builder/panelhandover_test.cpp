// The hand-over of a case's pillar sites, zone cells and reference cells to the solver model.
#include "lib/builder/panelhandover.h"

#include <gtest/gtest.h>

#include "lib/builder/ckovradat.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/panellink.h"
#include "tests/lib/builder/rastersample.h"

namespace nemba {
namespace {

TEST(PanelHandOver, CopiesTheLocatedTablesAndInstallsTheReaders) {
  CKOVRADat kovra;
  testing_support::FillSampleRasterModel(kovra);
  CModelDat m;
  // Set to a nonzero value first, so the zero checked after the load shows that LoadKovraModel
  // clears results carried over from another case.
  m.results.AMZ_SF_Dev = 9.0;  // left over from an earlier case
  ASSERT_TRUE(LoadKovraModel(m, kovra));
  EXPECT_EQ(m.loadCondition, 3);
  EXPECT_EQ(m.nEntries, 3);
  EXPECT_EQ(m.results.AMZ_SF_Dev, 0.0);
  // The hand-over tables are looked up by type on the model; a null pointer would mean the load
  // installed none, so the remaining checks stop there.
  const KovraHandOver* h = m.handOver.Find<KovraHandOver>();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->rows, 1);
  ASSERT_EQ(h->columns, 2);
  EXPECT_EQ(h->sites[1][2].gridRow, 2);
  EXPECT_EQ(h->sites[1][2].gridColumn, 6);
  EXPECT_EQ(h->sites[1][2].columnIndex, 2);
  EXPECT_EQ(h->sites[1][2].area, 300.0);
  EXPECT_EQ(h->sites[1][2].areaFraction, 0.75);
  EXPECT_TRUE(h->zoneCells[PanelZoneIndex(3, 0)].empty());
  EXPECT_EQ(h->zoneCells[PanelZoneIndex(3, 1)], (ZoneCellList{{3, 4}, {3, 5}}));
  EXPECT_EQ(h->entryEnds[2], (ZoneCell{1, 6}));
  EXPECT_EQ(h->bleederRows[3], 1);
  EXPECT_EQ(h->zoneEnds[3], (ZoneCell{7, 8}));
  // Besides the located tables, the load also registers a PanelModelLink reader on the same
  // hand-over.
  EXPECT_NE(m.handOver.Find<PanelModelLink>(), nullptr);
}

TEST(PanelHandOver, CaseWithoutRasterHandsOverEmptyTables) {
  CKOVRADat kovra;
  kovra.LCOND = 1;
  kovra.NE = 5;
  CModelDat m;
  // Even with no raster sample filled in, the load succeeds and still installs the hand-over, with
  // zero rows and entry ends at the zero cell although NE is 5.
  ASSERT_TRUE(LoadKovraModel(m, kovra));
  const KovraHandOver* h = m.handOver.Find<KovraHandOver>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->rows, 0);
  EXPECT_EQ(h->entryEnds[1], (ZoneCell{0, 0}));
}

}  // namespace
}  // namespace nemba
