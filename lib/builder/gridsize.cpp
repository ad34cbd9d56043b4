// Overburden calibration, model extents and grid-size search.
#include "lib/builder/gridsize.h"

#include <algorithm>
#include <cmath>

#include "common/laminatedresolution.h"
#include "common/overburdencalibration.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

// Calibrates the overburden, sets the model's extents and grid limits, and searches for the grid
// size of one case. CalcGridSize runs CalcGridSizeRange (CalcRadiusOfInfluence, then
// CheckPlausibility, then the kvnm width, length and limit arithmetic), then SearchGridSize, then
// CheckElementResolution. Each step stops the chain on false after reporting through the
// ErrorSink. GridCaseOf copies CaseInputs into the kvnm::GridCase that every kvnm call reads, so
// it is rebuilt after CheckPlausibility has zeroed inputs. kPi converts degrees to radians.
constexpr double kPi = 3.141592653589793;

// The active panel without bleeder rows A and B: the calibration gob width.
double PanelGobWidth(const CaseInputs& in) {
  // WT 400 and WE 20 with row A of spacing ECTR[1] = 80 give a gob width of 340.
  double w = in.WT + in.WE;
  if (in.BP[1] == 1) w -= in.ECTR[1];
  if (in.BP[2] == 1) w -= in.ECTR[in.NE - 1];
  return w;
}

bool CheckPlausibility(CaseInputs& in, const ErrorSink& errors) {
  // LCOND 1, 2 and 3 have their own cases; every other value is checked as four sides.
  switch (in.LCOND) {
    case 1:
      // Loading condition 1 clears the side gob extents, barriers, slab cuts and all bleeder row
      // flags, and never fails.
      for (int k = 2; k <= 4; ++k) in.GEXT[k] = 0.0;
      for (int k = 3; k <= 4; ++k) in.DSLB[k] = in.WBAR[k] = 0.0;
      for (int k = 1; k <= 4; ++k) in.BP[k] = 0;
      return true;
    case 2:
      // Condition 2 needs a positive active gob extent before side 3 and 4 inputs are cleared.
      if (in.GEXT[2] <= 0) {
        errors("Error reading KOVRA Data, KOVRA_RI19con2 - Nonreasonable Gob Extent, GEXT[ 2 ], Column 19\n");
        return false;
      }
      for (int k = 3; k <= 4; ++k) in.GEXT[k] = in.DSLB[k] = in.WBAR[k] = 0.0;
      if (in.BPWidth[1] < 0 || in.BPWidth[2] < 0) {
        errors("Error reading KOVRA Data, KOVRA_RI101b_con2 - Nonreasonable Bleeder Pillar Width, BP[1-2]\n");
        return false;
      }
      if (in.BP[3] != 0 || in.BP[4] != 0) {
        errors(
            "Error reading KOVRA Data, KOVRA_RI102b_con2 - Nonreasonable Bleeder Pillar Width Condition, "
            "BP_Cond[3-4]\n");
        return false;
      }
      return true;
    case 3:
      // Condition 3 clears only side 4 inputs before checking widths and the row D flag.
      in.GEXT[4] = in.DSLB[4] = in.WBAR[4] = 0.0;
      if (in.BPWidth[1] < 0 || in.BPWidth[2] < 0 || in.BPWidth[3] < 0) {
        errors("Error reading KOVRA Data, KOVRA_RI101b_con3 - Nonreasonable Bleeder Pillar Width, BP[1-3]\n");
        return false;
      }
      if (in.BP[4] != 0) {
        errors(
            "Error reading KOVRA Data, KOVRA_RI102b_con3 - Nonreasonable Bleeder Pillar Width Condition, "
            "BP_Cond[ 4 ]\n");
        return false;
      }
      return true;
    default:
      // Bleeder widths 1 through 4 must all be non-negative.
      for (int k = 1; k <= 4; ++k) {
        if (in.BPWidth[k] < 0) {
          errors(
              "Error reading KOVRA Data, KOVRA_RI101b_con4 - Nonreasonable Bleeder Pillar Width, BP[1-3]\n");
          return false;
        }
      }
      return true;
  }
}

void StoreSize(const CaseInputs& in, double g, const kvnm::SizeScore& s, GridSizeData& grid) {
  grid.GridSize = g;
  for (int i = 1; i <= kGridItemCount; ++i) {
    grid.GridCount[i] = s.items[i].count;
    // Model size of an item is its element count times the grid size.
    grid.ModelItemSize[i] = s.items[i].count * g;
    grid.ItemDiff[i] = s.items[i].diff;
    grid.ItemDiffPercent[i] = s.items[i].percent;
  }
  grid.MaxAbsDiffPercent = s.maxPercent;
  grid.TotalAbsDiffPercent = s.totalPercent;
  // Averaged over the NE - 1 pillar columns.
  grid.AvgAbsDiffPercent = s.totalPercent / (in.NE - 1);
  const double sinPhi = std::sin(in.PHI * kPi / 180.0);
  for (int k = 1; k <= in.NE - 1; ++k) {
    // Item k's width over sin PHI times the crosscut item 11 times sin PHI; the sines cancel,
    // leaving width times length.
    grid.ModelPillarArea[k] = (grid.ModelItemSize[k] / sinPhi) * (grid.ModelItemSize[11] * sinPhi);
    // With PHI 90, ECTR 80, WE 20 and XC 100 the true area is 60 × 80 = 4800.
    grid.TruePillarArea[k] = ((in.ECTR[k] - in.WE) / sinPhi) * ((in.XC - in.WE / sinPhi) * sinPhi);
    grid.AreaDiff[k] = grid.ModelPillarArea[k] - grid.TruePillarArea[k];
    grid.AreaDiffPercent[k] = grid.AreaDiff[k] / grid.TruePillarArea[k] * 100;
  }
}

}  // namespace

kvnm::GridCase GridCaseOf(const CaseInputs& in) {
  kvnm::GridCase c;
  c.lcond = in.LCOND;
  c.phiDeg = in.PHI;
  c.nEntries = in.NE;
  c.entryWidthFt = in.WE;
  c.xcutSpacingFt = in.XC;
  // Pillar widths are copied from index 1 to kMaxEntries - 1.
  for (int k = 1; k < kMaxEntries; ++k) c.pillarWidthFt[k] = in.WP[k];
  c.panelWidthFt = in.WT;
  c.pillarRibLengthFt = in.PillarRibLength;
  c.amzBreadthFt = in.AMZBreadth;
  c.gobExtentFt = in.GEXT;
  c.barrierWidthFt = in.WBAR;
  c.bleederRow = in.BP;
  c.bleederWidthFt = in.BPWidth;
  c.userGridFlag = in.UserGridFlag;
  c.userGridSizeFt = in.UserGridSize;
  return c;
}

bool CheckElementResolution(const CaseInputs& in, double element, const ErrorSink& errors) {
  // Only the first unresolved item found is reported.
  switch (kvnm::FirstUnresolved(GridCaseOf(in), element).item) {
    case kvnm::Unresolved::kNone:
      return true;
    case kvnm::Unresolved::kEntry:
      errors("Entry narrower than the grid size, check the entry width - KOVRA_IR_GS3a\n");
      return false;
    case kvnm::Unresolved::kPillar:
      errors("Pillar narrower than the grid size, check the entry spacing - KOVRA_IR_GS3b\n");
      return false;
    case kvnm::Unresolved::kLengthAcross:
      errors(
          "Pillar too short across the crosscuts for the grid size, check the crosscut spacing and angle - "
          "KOVRA_IR_GS3c\n");
      return false;
  }
  // Any other result fails without a message.
  return false;
}

bool CalcRadiusOfInfluence(const CaseInputs& in, GridSizeData& g, const ErrorSink& errors) {
  const double w = PanelGobWidth(in);
  g.CalibGobWidth = w;
  // On failure only CalibGobWidth has been written; the other calibration fields keep their
  // earlier values.
  if (w <= 0) {
    errors("Error in Max Gob Width Calculation - KOVRA_ALD_1g\n");
    return false;
  }
  const kvnm::OverburdenCalibration c = kvnm::CalibrateOverburden({.entryHeightFt = in.HHCapRk,
                                                                   .depthFt = in.H,
                                                                   .unitWeightPsiPerFt = in.UnitWeight,
                                                                   .coalStrengthPsi = in.CoalStrength,
                                                                   .abutmentExtentFt = in.AbutmentExtent,
                                                                   .gobWidthFt = w});
  g.LoadFraction = c.loadFraction;
  g.LayerThickness = c.layerThicknessFt;
  g.YieldZoneWidth = c.yieldZoneWidthFt;
  g.LayerFactor = c.layerFactor;
  const double d = c.distanceFactor;
  g.DistanceFactor = d;
  // Depth H 800 with distance factor 2.5 gives abutment and edge extents of 2000 and a calibration
  // gob extent of 4000.
  g.AbutmentLoadExtent = in.H * d;
  // The angle of draw is atan of the distance factor in degrees: 2.5 gives about 68.2.
  g.AngleOfDraw = std::atan(d) * 180 / kPi;
  g.EdgePillarExtent = in.H * d;
  g.CalibGobExtent = 2 * in.H * d;
  return true;
}

bool CalcGridSizeRange(CaseInputs& in, GridSizeData& g, const ErrorSink& errors) {
  // A gob width that is not positive would leave the model without edge
  // extents and its gobs without width: the case fails here.
  if (!CalcRadiusOfInfluence(in, g, errors)) return false;
  // Calibration runs before the inputs the loading condition does not use are zeroed.
  if (!CheckPlausibility(in, errors)) return false;
  // Built after CheckPlausibility so the kvnm calls see the zeroed inputs.
  const kvnm::GridCase c = GridCaseOf(in);
  kvnm::SetModelWidth(c, g.EdgePillarExtent, g.CalibGobExtent, g);
  // Written after SetModelWidth, so under LCOND 2 and up the active gob's material width is the
  // panel gob width.
  if (in.LCOND >= 2) g.GobMaterialWidth[2] = PanelGobWidth(in);
  kvnm::SetModelLength(c, g.EdgePillarExtent, g.CalibGobExtent, g);
  kvnm::SetGridLimits(c, g);
  return true;
}

bool SearchGridSize(const CaseInputs& in, GridSizeData& grid, const ErrorSink& errors) {
  // Reset so any failure leaves GridSize at 0.
  grid.GridSize = 0.0;
  const kvnm::GridCase c = GridCaseOf(in);
  double chosen = 0.0;
  switch (
      kvnm::GridSizeSearch(c, grid.GridLowerLimit, grid.GridUpperLimit).Search(in.PillarRibLength, chosen)) {
    case kvnm::GridSearchResult::kFound:
      // The chosen size is scored afresh and every item difference is stored.
      StoreSize(in, chosen, kvnm::ScoreSize(c, chosen), grid);
      return true;
    case kvnm::GridSearchResult::kOutsideRange:
      errors("Grid size outside the searched range, KOVRA_IR_GS1a\n");
      return false;
    case kvnm::GridSearchResult::kNoPillarLength:
      errors("Pillar Length (r-to-r) is samller than 0, KOVRA_IR_GS2a1\n");
      return false;
    case kvnm::GridSearchResult::kNoLowerLimit:
    case kvnm::GridSearchResult::kNoSizeLeft:
      // These results fail without a message.
      break;
  }
  return false;
}

bool CalcGridSize(CaseInputs& in, GridSizeData& grid, const ErrorSink& errors) {
  if (!CalcGridSizeRange(in, grid, errors)) {
    errors("Error in calculation of Minimum Size, KOVRA_N_RIm_a\n");
    return false;
  }
  // The resolution check runs only once a size has been found.
  return SearchGridSize(in, grid, errors) && CheckElementResolution(in, grid.GridSize, errors);
}

}  // namespace nemba
