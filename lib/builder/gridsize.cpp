// Overburden calibration, model extents and grid-size search.
#include "lib/builder/gridsize.h"

#include <algorithm>
#include <cmath>

#include "common/laminatedresolution.h"
#include "common/overburdencalibration.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kGridSizeStep = 0.01;

// The active panel without bleeder rows A and B: the calibration gob width.
double PanelGobWidth(const CaseInputs& in) {
  double w = in.WT + in.WE;
  if (in.BP[1] == 1) w -= in.ECTR[1];
  if (in.BP[2] == 1) w -= in.ECTR[in.NE - 1];
  return w;
}

bool CheckPlausibility(CaseInputs& in, const ErrorSink& errors) {
  switch (in.LCOND) {
    case 1:
      for (int k = 2; k <= 4; ++k) in.GEXT[k] = 0.0;
      for (int k = 3; k <= 4; ++k) in.DSLB[k] = in.WBAR[k] = 0.0;
      for (int k = 1; k <= 4; ++k) in.BP[k] = 0;
      return true;
    case 2:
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

void SetModelWidth(const CaseInputs& in, GridSizeData& g) {
  const double e = g.EdgePillarExtent;
  const double gobExtent = g.CalibGobExtent;
  for (int k = 3; k <= 4; ++k) {
    const bool hasSideGob = (k == 3 && in.LCOND >= 3) || (k == 4 && in.LCOND == 4);
    if (hasSideGob) {
      if (gobExtent <= in.GEXT[k]) {
        g.EdgeBarrierWidth[k] = 0.0;
        g.SideGobWidth[k] = gobExtent;
      } else {
        g.EdgeBarrierWidth[k] = e;
        g.SideGobWidth[k] = in.GEXT[k];
      }
      g.SideBleederWidth[k] = in.BP[k] == 1 ? 1.5 * in.WE + in.BPWidth[k] : 0.0;
      g.GobMaterialWidth[k] = g.SideGobWidth[k];
    } else {
      g.EdgeBarrierWidth[k] = e;
      g.SideGobWidth[k] = 0.0;
      g.SideBleederWidth[k] = 0.0;
    }
    g.EdgeAndGobWidth[k] = g.EdgeBarrierWidth[k] + g.SideGobWidth[k];
  }
  g.PanelModelWidth = in.WT + in.WE;
  g.ModelWidth = g.SideBleederWidth[3] + g.EdgeAndGobWidth[3] + in.WBAR[3] + g.PanelModelWidth + in.WBAR[4] +
                 g.SideBleederWidth[4] + g.EdgeAndGobWidth[4];
  if (in.LCOND >= 2) g.GobMaterialWidth[2] = PanelGobWidth(in);
}

void SetModelLength(const CaseInputs& in, GridSizeData& g) {
  const double e = g.EdgePillarExtent;
  if (in.LCOND == 1) {
    g.CentralLength = in.XC;
    g.TopEdgeLength = in.PHI == 90 ? 0.0 : e;
    g.BottomLength = in.PHI == 90 ? 0.0 : in.AMZBreadth + e;
  } else {
    g.BottomLength = in.AMZBreadth + e;
    if (in.GEXT[2] == 0) {
      g.TopEdgeLength = e;
      g.CentralLength = 0.0;
    } else if (g.CalibGobExtent <= in.GEXT[2]) {
      g.TopEdgeLength = 0.0;
      g.CentralLength = g.CalibGobExtent;
    } else {
      g.TopEdgeLength = e;
      g.CentralLength = in.GEXT[2];
    }
  }
  g.ModelLength = g.TopEdgeLength + g.CentralLength + g.BottomLength;
}

void SetGridLimits(const CaseInputs& in, GridSizeData& g) {
  if (in.UserGridFlag != 0) {
    g.ModelWidthPerMille = g.ModelLengthPerMille = in.UserGridSize;
    g.GridLowerLimit = g.GridUpperLimit = in.UserGridSize;
    return;
  }
  if (in.LCOND == 1 && in.PHI == 90) {
    g.GridLowerLimit = g.GridUpperLimit = kvnm::kSquareDevelopmentElementFt;
    return;
  }
  g.ModelWidthPerMille = g.ModelWidth / 1000;
  g.ModelLengthPerMille = g.ModelLength / 1000;
  g.GridLowerLimit = RoundDecimal(3, std::max(g.ModelWidthPerMille, g.ModelLengthPerMille));
  if (in.LCOND == 3 || in.LCOND == 4) {
    for (int k = 3; k <= in.LCOND; ++k) {
      g.GridLowerLimit = std::max(g.GridLowerLimit, RoundDecimal(3, in.WBAR[k] * 0.5 / 24));
    }
  }
  g.GridLowerLimit = RoundDecimal(2, g.GridLowerLimit);
  g.GridUpperLimit = kvnm::kLargestSearchedElementFt;
  if (g.GridLowerLimit > kvnm::kLargestSearchedElementFt) g.GridLowerLimit = kvnm::kLargestSearchedElementFt;
}

// How one size fits one item.
struct ItemFit {
  double count = 0.0;
  double diff = 0.0;
  double percent = 0.0;
  bool matches = false;
};

ItemFit FitItem(double d, double g, bool roundHalfUp) {
  ItemFit fit;
  fit.count = std::trunc(d / g);
  const double rest = std::fmod(d, g);
  if (roundHalfUp ? rest >= 0.5 * g : rest > 0.5 * g) fit.count += 1;
  fit.diff = fit.count * g - d;
  fit.percent = 100 * fit.diff / d;
  fit.matches = std::fabs(fit.diff) <= 1e-6;
  return fit;
}

struct SizeScore {
  std::array<ItemFit, kGridItemCount + 1> items{};
  std::array<bool, kGridItemCount + 1> used{};
  double matches = 0.0;
  double penalty = 0.0;
  double maxPercent = 0.0;
  double totalPercent = 0.0;
};

SizeScore ScoreSize(const CaseInputs& in, double g) {
  SizeScore s;
  for (int i = 1; i <= kMaxEntrySpacings; ++i) {
    if (!(in.WP[i] > 0)) continue;
    const ItemFit f = FitItem(in.WP[i], g, false);
    s.items[i] = f;
    s.used[i] = true;
    if (f.matches)
      s.matches += 1;
    else
      s.penalty += (f.diff > 0 ? 2 : 1) * std::fabs(f.percent);  // a wider pillar weighs double
    s.totalPercent += std::fabs(f.percent);
  }
  const ItemFit we = FitItem(in.WE, g, true);
  const ItemFit pl = FitItem(in.PillarRibLength, g, false);
  s.items[10] = we;
  s.items[11] = pl;
  s.used[10] = s.used[11] = true;
  if (we.matches)
    s.matches += in.NE;
  else
    s.penalty += in.NE * (we.diff <= 0 ? 2 : 1) * std::fabs(we.percent);  // a narrower entry weighs double
  if (pl.matches)
    s.matches += 1;
  else
    s.penalty += std::fabs(pl.percent);
  s.totalPercent += in.NE * std::fabs(we.percent) + (in.NE - 1) * std::fabs(pl.percent);
  for (int i = 1; i <= kGridItemCount; ++i) {
    if (s.used[i]) s.maxPercent = std::max(s.maxPercent, std::fabs(s.items[i].percent));
  }
  return s;
}

void StoreSize(const CaseInputs& in, double g, const SizeScore& s, GridSizeData& grid) {
  grid.GridSize = g;
  for (int i = 1; i <= kGridItemCount; ++i) {
    grid.GridCount[i] = s.items[i].count;
    grid.ModelItemSize[i] = s.items[i].count * g;
    grid.ItemDiff[i] = s.items[i].diff;
    grid.ItemDiffPercent[i] = s.items[i].percent;
  }
  grid.MaxAbsDiffPercent = s.maxPercent;
  grid.TotalAbsDiffPercent = s.totalPercent;
  grid.AvgAbsDiffPercent = s.totalPercent / (in.NE - 1);
  const double sinPhi = std::sin(in.PHI * kPi / 180.0);
  for (int k = 1; k <= in.NE - 1; ++k) {
    grid.ModelPillarArea[k] = (grid.ModelItemSize[k] / sinPhi) * (grid.ModelItemSize[11] * sinPhi);
    grid.TruePillarArea[k] = ((in.ECTR[k] - in.WE) / sinPhi) * ((in.XC - in.WE / sinPhi) * sinPhi);
    grid.AreaDiff[k] = grid.ModelPillarArea[k] - grid.TruePillarArea[k];
    grid.AreaDiffPercent[k] = grid.AreaDiff[k] / grid.TruePillarArea[k] * 100;
  }
}

}  // namespace

bool CheckElementResolution(const CaseInputs& in, const ErrorSink& errors) {
  const double element =
      kvnm::LargestElementFt(in.LCOND, in.PHI, in.UserGridFlag != 0 ? in.UserGridSize : 0.0);
  if (kvnm::NarrowerThanElement(in.WE, element)) {
    errors("Entry narrower than the largest grid size, check the entry width - KOVRA_IR_GS3a\n");
    return false;
  }
  for (int k = 1; k <= in.NE - 1; ++k) {
    if (kvnm::NarrowerThanElement(in.WP[k], element)) {
      errors("Pillar narrower than the largest grid size, check the entry spacing - KOVRA_IR_GS3b\n");
      return false;
    }
  }
  if (kvnm::PillarLengthAcrossCrosscutsFt(in.PillarRibLength, in.PHI) <
      kvnm::ShortestPillarAcrossCrosscutsFt(in.PHI, element)) {
    errors(
        "Pillar too short across the crosscuts for the largest grid size, check the crosscut spacing and "
        "angle - KOVRA_IR_GS3c\n");
    return false;
  }
  return true;
}

bool CalcRadiusOfInfluence(const CaseInputs& in, GridSizeData& g, const ErrorSink& errors) {
  const double w = PanelGobWidth(in);
  g.CalibGobWidth = w;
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
  g.AbutmentLoadExtent = in.H * d;
  g.AngleOfDraw = std::atan(d) * 180 / kPi;
  g.EdgePillarExtent = in.H * d;
  g.CalibGobExtent = 2 * in.H * d;
  return true;
}

bool CalcGridSizeRange(CaseInputs& in, GridSizeData& g, const ErrorSink& errors) {
  // A gob width that is not positive would leave the model without edge
  // extents and its gobs without width: the case fails here.
  if (!CalcRadiusOfInfluence(in, g, errors)) return false;
  if (!CheckPlausibility(in, errors)) return false;
  SetModelWidth(in, g);
  SetModelLength(in, g);
  SetGridLimits(in, g);
  return true;
}

bool SearchGridSize(const CaseInputs& in, GridSizeData& grid, const ErrorSink& errors) {
  grid.GridSize = 0.0;
  if (!(grid.GridLowerLimit > 0)) return false;
  // A size so large that adding the step leaves it unchanged would never end the
  // search; no mine panel is modelled with such elements.
  if (!(grid.GridUpperLimit <= kLargestSearchedGridSize) ||
      grid.GridLowerLimit + kGridSizeStep == grid.GridLowerLimit) {
    errors("Grid size outside the searched range, KOVRA_IR_GS1a\n");
    return false;
  }
  bool haveReference = false;
  double refMatches = 0.0;
  double refPenalty = 0.0;
  // Stepped by repeated addition, so sizes drift slightly below the round values.
  const double span = grid.GridUpperLimit - grid.GridLowerLimit;
  const int maxSteps = span > 0 ? static_cast<int>(span / kGridSizeStep) + 2 : 1;
  int step = 0;
  for (double g = grid.GridLowerLimit; g <= grid.GridUpperLimit && step < maxSteps;
       g += kGridSizeStep, ++step) {
    if (std::fabs(g - in.WE) < 0.0001) continue;
    if (in.PillarRibLength <= 0) {
      errors("Pillar Length (r-to-r) is samller than 0, KOVRA_IR_GS2a1\n");
      return false;
    }
    const SizeScore score = ScoreSize(in, g);
    if (!haveReference || (score.matches >= refMatches - 1e-7 && score.penalty <= refPenalty + 1e-9)) {
      haveReference = true;
      refMatches = score.matches;
      refPenalty = score.penalty;
      StoreSize(in, g, score, grid);
    }
  }
  return haveReference;
}

bool CalcGridSize(CaseInputs& in, GridSizeData& grid, const ErrorSink& errors) {
  if (!CalcGridSizeRange(in, grid, errors)) {
    errors("Error in calculation of Minimum Size, KOVRA_N_RIm_a\n");
    return false;
  }
  return SearchGridSize(in, grid, errors) && CheckElementResolution(in, errors);
}

}  // namespace nemba
