// Overburden calibration, model extents and grid (element) size of one case.
#pragma once

#include <array>

#include "common/gridsizesearch.h"
#include "lib/builder/caseinputs.h"
#include "lib/builder/errorsink.h"

namespace nemba {

// Everything the grid-size step settles for a case; feet unless stated. The
// side arrays use the gob numbering: [2] active, [3] first side, [4] second side.
// Item arrays [1..11] follow CaseInputs::GridItemSize (WP[1..9], WE, PillarRibLength).
// The model's bands, extent and grid limits (kvnm::GridExtents) are the shared
// arithmetic's, which the program's limits call too.
struct GridSizeData : kvnm::GridExtents {
  // Calibration.
  double CalibGobWidth = 0.0;  // also the largest gob width of the gob material calibration
  double LoadFraction = 0.0;   // dimensionless
  double LayerThickness = 0.0;
  double YieldZoneWidth = 0.0;
  double LayerFactor = 0.0;
  double DistanceFactor = 0.0;  // dimensionless, at least 2
  double AngleOfDraw = 0.0;     // degrees
  double AbutmentLoadExtent = 0.0;
  double EdgePillarExtent = 0.0;
  double CalibGobExtent = 0.0;  // 2 H D: how far a gob's influence reaches
  // The chosen size.
  double GridSize = 0.0;  // 0 until a size was chosen
  std::array<double, kGridItemCount + 1> GridCount{};
  std::array<double, kGridItemCount + 1> ModelItemSize{};
  std::array<double, kGridItemCount + 1> ItemDiff{};
  std::array<double, kGridItemCount + 1> ItemDiffPercent{};
  double MaxAbsDiffPercent = 0.0;
  double AvgAbsDiffPercent = 0.0;
  double TotalAbsDiffPercent = 0.0;
  std::array<double, kMaxEntries> TruePillarArea{};
  std::array<double, kMaxEntries> ModelPillarArea{};
  std::array<double, kMaxEntries> AreaDiff{};
  std::array<double, kMaxEntries> AreaDiffPercent{};
};

// The whole step: calibration, plausibility, extents, limits, the search and the resolution check.
// false after a message; "Error in calculation of Minimum Size, KOVRA_N_RIm_a\n"
// when the range could not be set. Zeroes the inputs the loading condition
// does not use (gob extents, barriers, slab cuts, row flags).
// The case as the grid-size arithmetic and the first line of pillars read it (common/).
kvnm::GridCase GridCaseOf(const CaseInputs& in);

bool CalcGridSize(CaseInputs& in, GridSizeData& grid, const ErrorSink& errors);

// Calibration, plausibility checks, model extents and grid limits.
bool CalcGridSizeRange(CaseInputs& in, GridSizeData& grid, const ErrorSink& errors);

// The lamination-thickness calibration and the extents derived from it. false
// (after "Error in Max Gob Width Calculation - KOVRA_ALD_1g\n") when the
// calibration gob width is not positive; the values then stay 0.
bool CalcRadiusOfInfluence(const CaseInputs& in, GridSizeData& grid, const ErrorSink& errors);

// Whether the grid can hold the panel's entries and pillars whole at the element it chose
// (`element`, ft): no entry or pillar narrower than one element, no pillar shorter across the
// crosscuts than kvnm::ShortestPillarAcrossCrosscutsFt. false after "Entry narrower than the
// grid size, check the entry width - KOVRA_IR_GS3a\n", "Pillar narrower than the grid size,
// check the entry spacing - KOVRA_IR_GS3b\n" or "Pillar too short across the crosscuts for the
// grid size, check the crosscut spacing and angle - KOVRA_IR_GS3c\n". Needs the loading
// condition's inputs zeroed.
bool CheckElementResolution(const CaseInputs& in, double element, const ErrorSink& errors);

// Largest grid size (ft) the search accepts, a user's size included.
inline constexpr double kLargestSearchedGridSize = kvnm::GridSizeSearch::kLargestSearchedGridSize;

// The search between GridLowerLimit and GridUpperLimit (stepped by repeated
// addition of 0.01 ft). false when the pillar length is not positive (with its
// message), when the range lies above kLargestSearchedGridSize ("Grid size
// outside the searched range, KOVRA_IR_GS1a\n") or when no size could be evaluated.
bool SearchGridSize(const CaseInputs& in, GridSizeData& grid, const ErrorSink& errors);

}  // namespace nemba
