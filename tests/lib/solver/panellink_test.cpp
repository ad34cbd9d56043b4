// The result readers of the panel model hand-over, on pillar values stored at known cells.
#include "lib/solver/panellink.h"

#include <gtest/gtest.h>

#include "lib/solver/cmodeldat.h"

namespace nemba {
namespace {

// A 10 x 8 grid whose seam-1 pillar cubes the tests fill cell by cell (rows from the top).
class PanelLinkTest : public ::testing::Test {
protected:
  // Allocates the four seam-1 pillar cubes over the whole 10 x 8 grid, so that every cell Put can
  // address exists before any test writes to it.
  PanelLinkTest() {
    m.nx = 10;
    m.ny = 8;
    for (DCube* cube : {&m.pillarStressSF, &m.pillarStrength, &m.pillarArea, &m.pillarLoad})
      *cube = dcubix(1, 1, m.nx, 1, m.ny);
  }
  // Stores the values of a pillar at the cell of row r (from the top) and column c.
  void Put(int r, int c, double sf, double strength = 0, double area = 0, double load = 0) {
    // Turns a row counted from the top into the solver's j: with ny = 8, row 1 is j = 8 and row 8
    // is j = 1.
    const int j = m.ny - r + 1;
    m.pillarStressSF(1, c, j) = sf;
    m.pillarStrength(1, c, j) = strength;
    m.pillarArea(1, c, j) = area;
    m.pillarLoad(1, c, j) = load;
  }
  CModelDat m;
};

TEST_F(PanelLinkTest, AmzFactorIsTheAreaWeightedSumOfTheSites) {
  SetKovraCase(m, 2, 4);
  KovraHandOver& h = InitKovraResults(m, 1, 3, {});
  const double fractions[] = {0.5, 0.3, 0.2};
  const double sf[] = {2.0, 1.0, 1.5};
  // Sites sit in row 2 at columns 2, 4 and 6, so step 1 should give 0.5 * 2 + 0.3 * 1 + 0.2 * 1.5
  // = 1.6, and site 1's weighted share should be 0.5 * 2 = 1.0.
  for (int c = 1; c <= 3; ++c) {
    h.sites[1][c].gridRow = 2;
    h.sites[1][c].gridColumn = 2 * c;
    h.sites[1][c].areaFraction = fractions[c - 1];
    Put(2, 2 * c, sf[c - 1]);
  }
  CollectCellLoads(m, 1);
  EXPECT_DOUBLE_EQ(m.results.AMZ_SF_Dev, 1.6);
  EXPECT_DOUBLE_EQ(h.sites[1][1].devWeightedSF, 1.0);
  // Lowering site 1 to 1.0 before step 2 gives 0.5 + 0.3 + 0.3 = 1.1 in the retreat field, while
  // the development value from step 1 is left as it was.
  Put(2, 2, 1.0);
  CollectCellLoads(m, 2);
  EXPECT_DOUBLE_EQ(m.results.AMZ_SF_Ret, 1.1);
  EXPECT_DOUBLE_EQ(m.results.AMZ_SF_Dev, 1.6);
  EXPECT_DOUBLE_EQ(h.sites[1][1].retStressSF, 1.0);
}

TEST_F(PanelLinkTest, ZoneValuesComeFromTheFirstCellOfEachList) {
  SetKovraCase(m, 3, 5);
  KovraHandOver& h = InitKovraResults(m, 0, 0, {2, 1, 1, 1});
  // Zone (3, 0) lists two cells, but only the first, (1, 1), carries values, so a reader that
  // touched (1, 2) would read zeros.
  h.zoneCells[PanelZoneIndex(3, 0)] = {{1, 1}, {1, 2}};
  h.zoneCells[PanelZoneIndex(3, 1)] = {{3, 4}};
  h.zoneCells[PanelZoneIndex(4, 0)] = {{5, 5}};
  h.zoneCells[PanelZoneIndex(4, 1)] = {{6, 6}};
  Put(1, 1, 2.5, 900, 40, 36000);
  Put(3, 4, 3.5, 1000, 50, 50000);
  // The condition-4 cells get conspicuous 9s, so any read of them under load condition 3 would
  // show in the RP4 and BP4 fields.
  Put(5, 5, 9.0, 9, 9, 9);
  Put(6, 6, 9.0, 9, 9, 9);
  CollectSpecialPillars(m, 1);
  // Cell (1, 1) changes between the steps, which separates the development values from the retreat
  // values, including which step's strength is kept.
  Put(1, 1, 2.0, 950, 40, 38000);
  CollectSpecialPillars(m, 2);
  const KovraResults& r = m.results;
  EXPECT_EQ(r.RP3_SF_Dev, 2.5);
  EXPECT_EQ(r.RP3_SF_Ret, 2.0);
  EXPECT_EQ(r.RP3.Strength, 950.0);  // the retreat step's
  EXPECT_EQ(r.RP3.Area, 40.0);
  EXPECT_EQ(r.RP3.Load_Dev, 36000.0);
  EXPECT_EQ(r.RP3.Load_Ret, 38000.0);
  EXPECT_EQ(r.BP3_SF_Dev, 3.5);
  EXPECT_EQ(r.BP3.Strength, 1000.0);
  // Load condition 3 has no second side: its fields stay 0 whatever its lists hold.
  EXPECT_EQ(r.RP4_SF_Dev, 0.0);
  EXPECT_EQ(r.BP4.Strength, 0.0);
}

TEST_F(PanelLinkTest, DevelopmentAndActiveGobCasesHaveNoZoneResults) {
  // The same fixture is reused for both conditions; SetKovraCase and InitKovraResults run again on
  // each pass.
  for (int lcond : {1, 2}) {
    SetKovraCase(m, lcond, 5);
    KovraHandOver& h = InitKovraResults(m, 0, 0, {1, 0, 0, 0});
    h.zoneCells[0] = {{1, 1}};
    Put(1, 1, 2.5, 900, 40, 36000);
    CollectSpecialPillars(m, 1);
    EXPECT_EQ(m.results.RP3_SF_Dev, 0.0);
    EXPECT_EQ(m.results.RP3.Strength, 0.0);
  }
}

TEST_F(PanelLinkTest, StrengthsOfTheReferencePillars) {
  SetKovraCase(m, 3, 4);
  KovraHandOver& h = InitKovraResults(m, 0, 0, {});
  // Each entry end is a (row, column) pair matching the diagonal Put calls below; a row of 0 marks
  // the end as not recorded.
  for (int k = 1; k <= 9; ++k) h.entryEnds[k] = {k <= 7 ? k : 0, k};  // 8 and 9 not recorded
  for (int k = 1; k <= 7; ++k) Put(k, k, 1.0, 100.0 * k);
  h.bleederRows = {0, 0, 0, 1, 0};
  h.zoneEnds[3] = {8, 10};
  h.zoneEnds[4] = {8, 9};
  Put(8, 10, 1.0, 777.0);
  Put(8, 9, 1.0, 888.0);
  CollectPillarStrengths(m);
  const KovraResults& r = m.results;
  EXPECT_EQ(r.PillarStrength[1], 100.0);
  EXPECT_EQ(r.PillarStrength[3], 300.0);
  EXPECT_EQ(r.PillarStrength[4], 0.0);  // NE 4: three pillars
  EXPECT_EQ(r.LP3_Strength, 777.0);
  EXPECT_EQ(r.LP4_Strength, 0.0);  // row D absent
}

TEST_F(PanelLinkTest, InitClearsResultsAndInstallsTheReaders) {
  m.results.AMZ_SF_Dev = 5.0;
  m.results.LP3_Strength = 5.0;
  // Judging by the sizes checked below, the two site counts give a table of 3 by 4, one larger
  // than each count so it can be indexed from 1, and each zone-list count sets that list's length.
  InitKovraResults(m, 2, 3, {4, 0, 0, 1});
  EXPECT_EQ(m.results.AMZ_SF_Dev, 0.0);
  EXPECT_EQ(m.results.LP3_Strength, 0.0);
  const KovraHandOver* h = m.handOver.Find<KovraHandOver>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->sites.size(), 3u);
  EXPECT_EQ(h->sites[2].size(), 4u);
  EXPECT_EQ(h->zoneCells[0].size(), 4u);
  EXPECT_EQ(h->zoneCells[3].size(), 1u);
  const PanelModelLink* link = m.handOver.Find<PanelModelLink>();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->zoneCells && link->collectSpecialPillars && link->collectPillarStrengths &&
              link->collectCellLoads);
  EXPECT_EQ(link->zoneCells(m).size(), 4u);
}

}  // namespace
}  // namespace nemba
