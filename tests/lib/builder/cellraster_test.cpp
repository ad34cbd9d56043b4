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

// Loading condition 3, square crosscuts, NE 4, ECTR 60, WE 20, H 1000, AMZ 300, active gob
// 550 (far end open), first barrier 100 with a 20-ft slab cut, user grid 2 ft: the remnant
// zone is x -110..-30, y -10..80 and the barrier zone x -110..-10, y -300..-10.
std::string OneSideGobLine() {
  std::string line = DevelopmentLine("60");
  const std::pair<int, const char*> columns[] = {{4, "1000"}, {18, "3"},   {19, "550"},
                                                 {20, "800"}, {22, "100"}, {24, "20"},
                                                 {41, "300"}, {51, "1"},   {52, "2"}};
  for (const auto& [column, value] : columns) line = WithColumn(line, column, value);
  return line;
}

TEST(OneSideGobPanel, ZoneCellsAreListedAndTheirCoalMarked) {
  RasterCase panel(OneSideGobLine());
  ASSERT_TRUE(panel.Build()) << panel.failure;
  ASSERT_TRUE(SetRasterDimensions(panel.kovra)) << panel.OutText();
  panel.CutElementCounts();
  const RasterMaterials materials = MaterialsWithZones(24);
  CMatrix codes;
  panel.kovra.MiningStep = 1;
  ASSERT_EQ(RasterizeStep(panel.kovra, materials, codes), RasterStepResult::kOk) << panel.OutText();
  const RasterModel& model = panel.kovra.stageData.Get<RasterModel>();
  const RasterGrid& raster = model.raster;
  const std::vector<GridCell>& remnant = model.ZoneCells[ZoneIndex(3, 0)];
  const std::vector<GridCell>& barrier = model.ZoneCells[ZoneIndex(3, 1)];
  ASSERT_EQ(remnant.size(), 40u * 45u);
  ASSERT_EQ(barrier.size(), 50u * 145u);
  EXPECT_TRUE(model.ZoneCells[ZoneIndex(4, 0)].empty());
  EXPECT_TRUE(model.ZoneCells[ZoneIndex(4, 1)].empty());
  // Row by row from the top, columns from the left.
  EXPECT_EQ(remnant.front(), (GridCell{raster.YToRow(79), raster.XToColumn(-109)}));
  EXPECT_EQ(remnant[1], (GridCell{raster.YToRow(79), raster.XToColumn(-107)}));
  EXPECT_EQ(remnant.back(), (GridCell{raster.YToRow(-9), raster.XToColumn(-31)}));
  EXPECT_EQ(barrier.back(), (GridCell{raster.YToRow(-299), raster.XToColumn(-11)}));

  // Both steps: no zone cell is left as elastic coal; the barrier's core is material 2.
  for (const int step : {1, 3}) {
    if (step == 3) {
      FreeRaster(panel.kovra);
      panel.kovra.MiningStep = 3;
      ASSERT_EQ(RasterizeStep(panel.kovra, materials, codes), RasterStepResult::kOk) << panel.OutText();
      EXPECT_EQ(model.ZoneCells[ZoneIndex(3, 0)].size(), 40u * 45u) << "located once, in step 1";
    }
    int marked = 0;
    for (const std::vector<GridCell>* zone : {&remnant, &barrier}) {
      for (const GridCell& cell : *zone) {
        EXPECT_NE(codes[cell.row][cell.column], 'A') << "step " << step;
        marked += codes[cell.row][cell.column] == 'B' ? 1 : 0;
      }
    }
    EXPECT_GT(marked, 0) << "step " << step;
  }
}

TEST(ActiveGobPanel, ActiveGobIsCoalDuringDevelopmentAndGobOnRetreat) {
  RasterCase panel(testing::kLineL2);
  ASSERT_TRUE(panel.Build()) << panel.failure;
  ASSERT_TRUE(SetRasterDimensions(panel.kovra)) << panel.OutText();
  panel.CutElementCounts();
  const RasterMaterials materials = MaterialsWithZones(10);  // active gob 'V'
  CMatrix codes;
  int gobCells[3] = {};
  for (const int step : {1, 2}) {
    panel.kovra.MiningStep = step;
    ASSERT_EQ(RasterizeStep(panel.kovra, materials, codes), RasterStepResult::kOk) << panel.OutText();
    for (int r = 1; r <= codes.rowHigh(); ++r) {
      for (int c = 1; c <= codes.colHigh(); ++c) gobCells[step] += codes[r][c] == 'V' ? 1 : 0;
    }
  }
  EXPECT_EQ(panel.kovra.stageData.Get<RasterModel>().CodeLetters[2], 'V');
  EXPECT_EQ(gobCells[1], 0);
  EXPECT_GT(gobCells[2], 1000);
}

TEST(RasterLimit, UserGridTooSmallForTheModelIsRefused) {
  // A 100-ft long development model about 3200 ft wide: 0.1-ft cells make about
  // 32 million cells, 0.2-ft cells about 8 million.
  RasterCase refused(WithColumn(WithColumn(testing::kLineL1, 51, "1"), 52, "0.1"));
  ASSERT_TRUE(refused.Build()) << refused.failure;
  EXPECT_FALSE(SetRasterDimensions(refused.kovra));
  EXPECT_EQ(refused.OutText(), "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n\n");
  RasterCase accepted(WithColumn(WithColumn(testing::kLineL1, 51, "1"), 52, "0.2"));
  ASSERT_TRUE(accepted.Build()) << accepted.failure;
  EXPECT_TRUE(SetRasterDimensions(accepted.kovra)) << accepted.OutText();
  EXPECT_LE(static_cast<std::int64_t>(accepted.kovra.nx) * accepted.kovra.ny, kMaxRasterCells);
}

TEST(CellRaster, StepWithoutLayoutOrDimensionsFails) {
  testing::RasterCase panel(testing::kLineL1);
  panel.kovra.MiningStep = 1;
  EXPECT_FALSE(CellRaster(panel.kovra, 52));
  EXPECT_EQ(panel.OutText(),
            "Fail to generate cell - KOVRA_Cell_s0_p\n\nFail to generate cell - KOVRA_CellRaster_ci_p1\n\n");
}

}  // namespace
}  // namespace nemba
