// Whole-case rasters: ring letters around pillars, 'B' marking, pillar sites, reference cells, zones, cell
// limit.
#include "lib/builder/cellraster.h"

#include <gtest/gtest.h>

#include "lib/builder/ckovradat.h"
#include "tests/lib/builder/rastertext_support.h"

namespace nemba {
namespace {

using testing::MaterialsWithZones;
using testing::RasterCase;
using testing::WithColumn;

// Loading condition 1, square crosscuts, NE 4 with entry spacings of `spacing` feet
// (WE 20, XC 100): the grid size is 1 ft and pillars lie between whole feet.
std::string DevelopmentLine(const std::string& spacing) {
  std::string line = WithColumn(testing::kLineL1, 8, "4");
  for (int column = 9; column <= 11; ++column) line = WithColumn(line, column, spacing);
  return WithColumn(line, 12, "0");
}

// Ring L (1 = the rib) of an a x b pillar of 1-ft cells with nYZ = 24: corners take
// material 51 - 2L, the other cells 50 - 2L; cells inside ring 24 stay coal (marked 'B'
// below the pillar line).
char ExpectedRingCode(int i, int j, int width, int length) {
  const int ring = std::min({i, j, width + 1 - i, length + 1 - j});
  if (ring > 24) return 'B';
  const bool corner = (i == ring || i == width + 1 - ring) && (j == ring || j == length + 1 - ring);
  return MaterialLetter(corner ? 51 - 2 * ring : 50 - 2 * ring);
}

class DevelopmentPanel : public ::testing::Test {
protected:
  // Builds the case and rasterises step 1 with nYZ = 24 (52 materials, gobs x, y, z).
  void Rasterise(const std::string& spacing) {
    panel_ = std::make_unique<RasterCase>(DevelopmentLine(spacing));
    ASSERT_TRUE(panel_->Build()) << panel_->failure;
    ASSERT_TRUE(SetRasterDimensions(panel_->kovra)) << panel_->OutText();
    panel_->CutElementCounts();
    panel_->kovra.MiningStep = 1;
    ASSERT_EQ(RasterizeStep(panel_->kovra, MaterialsWithZones(24), codes_), RasterStepResult::kOk)
        << panel_->OutText();
    model_ = &panel_->kovra.stageData.Get<RasterModel>();
  }
  // The codes of the pillar of layout column k (x from its left rib), rows y -10 .. -90.
  void ExpectRings(double leftRib, int width) {
    const int c0 = model_->raster.XToColumn(leftRib) + 1, r0 = model_->raster.YToRow(-10) + 1;
    for (int j = 1; j <= 80; ++j) {
      for (int i = 1; i <= width; ++i) {
        ASSERT_EQ(codes_[r0 + j - 1][c0 + i - 1], ExpectedRingCode(i, j, width, 80))
            << "pillar cell " << i << "," << j;
      }
    }
  }

  std::unique_ptr<RasterCase> panel_;
  CMatrix codes_;
  const RasterModel* model_ = nullptr;
};

TEST_F(DevelopmentPanel, RingsOfYieldZoneLettersFillNarrowPillars) {
  Rasterise("60");
  const RasterDimensions& dims = model_->dimensions;
  EXPECT_EQ(panel_->kovra.GridSize, 1.0);
  EXPECT_EQ(dims.rowsAbove, 0);
  EXPECT_EQ(dims.Rows(), 100);
  EXPECT_EQ(panel_->kovra.ny, 100);
  // 40 x 80 pillars: 20 rings, ring 1 'w' at the corners and 'v' on the sides,
  // ring 20 'K' / 'J'; no coal left.
  for (const double rib : {10.0, 70.0, 130.0}) ExpectRings(rib, 40);
  const int cl = dims.columnsLeft;
  EXPECT_EQ(codes_[11][cl + 11], 'w');
  EXPECT_EQ(codes_[11][cl + 12], 'v');
  EXPECT_EQ(codes_[30][cl + 30], 'K');
  EXPECT_EQ(codes_[31][cl + 30], 'J');
  // The crosscut halves above and below the pillars are open.
  for (const int r : {1, 10, 91, 100}) EXPECT_EQ(codes_[r][cl + 30], '1') << r;
}

TEST_F(DevelopmentPanel, CoalCoresBelowThePillarLineBecomeMaterialTwo) {
  Rasterise("100");
  // 80 x 80 pillars: 24 rings and a 32 x 32 core, all below the pillar line at
  // y = -9.8 (row 10), so the core is 'B' and no 'A' is left.
  for (const double rib : {10.0, 110.0, 210.0}) ExpectRings(rib, 80);
  // Marking is limited to the panel's columns (x 0..300): the edge barriers keep their coal.
  const RasterGrid& raster = model_->raster;
  const int firstPanelColumn = raster.XToColumn(0.5), lastPanelColumn = raster.XToColumn(299.5);
  for (int r = 1; r <= codes_.rowHigh(); ++r) {
    for (int c = firstPanelColumn; c <= lastPanelColumn; ++c) ASSERT_NE(codes_[r][c], 'A') << r << "," << c;
  }
  EXPECT_EQ(codes_[50][1], 'A');
  EXPECT_EQ(codes_[50][codes_.colHigh()], 'A');
}

TEST_F(DevelopmentPanel, PillarSitesAndReferenceCells) {
  Rasterise("60");
  const int cl = model_->dimensions.columnsLeft;
  // Square crosscuts under development: one row over all three pillar columns, each
  // pillar XC x ECTR = 6000 ft^2 of the 18000 ft^2 AMZ; cells at the pillar centres
  // (x 30, 90, 150; y -50 -> row 50).
  ASSERT_EQ(model_->PillarSiteRows, 1);
  ASSERT_EQ(model_->PillarSiteColumns, 3);
  for (int k = 1; k <= 3; ++k) {
    const PillarSite& site = model_->PillarSites[1][k];
    const int column = cl + 30 + 60 * (k - 1);
    EXPECT_EQ(site.gridRow, 50);
    EXPECT_EQ(site.gridColumn, column);
    EXPECT_EQ(site.rowIndex, 1);
    EXPECT_EQ(site.columnIndex, k);
    EXPECT_DOUBLE_EQ(site.area, 6000.0);
    EXPECT_DOUBLE_EQ(site.areaFraction, 1.0 / 3.0);
    // Every pillar column has its reference cell, the last one included.
    EXPECT_EQ(model_->EntryEnds[k], (GridCell{50, column}));
  }
  EXPECT_EQ(model_->EntryEnds[0], GridCell{});
  EXPECT_EQ(model_->EntryEnds[4], GridCell{});
  EXPECT_EQ(model_->ZoneEnds[3], GridCell{});
  for (const auto& list : model_->ZoneCells) EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace nemba
