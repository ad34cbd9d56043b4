// Plan geometry of a panel: the outline of every pillar of a six-crosscut stretch,
// the bleeder pillars of rows C and D, the side barriers and gobs with their slab
// cuts, the places of the dimension lines and the extents of the drawing.
//
// Every coordinate is in the project's length unit (feet or metres), x across the
// entries (growing from entry 1 towards entry N), y along them (growing towards
// the retreat end). Values are held in single precision, as the plan always was,
// so that a drawing and its labels stay the same from one version to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

// The plot options of the plan (the "Plot options" of the options dialog).
struct PlanPlotOptions {
  int PlotEntryDims = 1;
  int PlotXcutDims = 1;
  int PlotGobDims = 1;
  int PlotSingleXcutDims = 1;
  int PlotGobExtLoose = 1;  // 1: gobs drawn twice as wide as their barriers
};

// What the plan is drawn from: the working record and the per-row crosscut spacing and angle.
struct PlanInputs {
  ProjectParms CalcParms;
  std::array<float, 11> RowXcutSpacing{};  // index 1..10
  float RowXcutAngle = 90;                 // degrees
  PlanPlotOptions Plot;
};

// The inputs of a record: every pillar row with the record's crosscut spacing and angle.
PlanInputs PlanInputsFor(const ProjectParms& calcParms, const PlanPlotOptions& plot);

struct PlanPoint {
  float x = 0;
  float y = 0;
};

// Corner numbering of pillars: 1 lower left, 2 upper left, 3 lower right, 4 upper right.
using PillarCorners = std::array<PlanPoint, 5>;  // index 1..4
// Side-feature outlines, corners 1..6 (corners 3 to 5 show a slab-cut notch).
using FeatureCorners = std::array<PlanPoint, 7>;  // index 1..6

// Side features.
namespace PlanFeature {
constexpr int kFirstGob = 1;
constexpr int kFirstBarrier = 2;
constexpr int kSecondBarrier = 3;
constexpr int kSecondGob = 4;
}  // namespace PlanFeature

constexpr int kPlanColumns = 6;  // crosscut blocks drawn: 1..4 standing, 5..6 mined

struct PlanGeometry {
  std::array<std::array<PillarCorners, 11>, 11> Pillar{};  // [row 1..N-1][column 1..6]
  std::array<std::array<std::int16_t, 11>, 11> Draw{};     // 1 draw, 0 leave out
  std::array<std::array<PillarCorners, 7>, 3> Bleeder{};   // [side 1 row C, 2 row D][column 1..6]
  std::array<FeatureCorners, 5> Feature{};                 // [PlanFeature]
  // 1 for a feature the loading condition has; cleared by SetupPlanScale for one of no width.
  std::array<std::int16_t, 5> FeaturePresent{};
  std::array<float, 11> Off{};  // row offsets along the entries, 1..10
  // Crosscut-spacing dimension per pillar row: x and flag.
  std::array<float, 11> XcutDimX{};
  std::array<std::int16_t, 11> XcutDimFlag{};
  // Gob dimensions per side 1..3: 1 the widths, 2 first and 3 second slab cut.
  std::array<float, 4> GobDimY{};
  std::array<float, 4> GobDimDepth{};
  float PlanPanelWidth = 0;
  float PlanPanelLength = 0;
  // The panel is outside the plan's domain: every step keeps both extents 0.
  bool Refused = false;

  // Extents of 0: the dimensions cannot be drawn ("Invalid Pillar Dimensions").
  bool Valid() const { return PlanPanelWidth != 0 && PlanPanelLength != 0; }
};

// Width and length of the pillars of row i, for labels and charts.
struct PillarSize {
  float A = 0;              // width
  float B = 0;              // length
  bool alongXcuts = false;  // measured along the crosscuts
};
PillarSize CalcPillarSize(const PlanInputs& in, int row);

// The steps, in the order the plan window calls them; the parameter form's picture
// leaves out PlaceDimensionLines. A panel outside the plan's domain (fewer than 2
// or more than 10 entries, a crosscut angle not between 0 and 180 degrees, a
// coordinate that is not finite) ends with both extents 0.
void CalcPlanGeometry(const PlanInputs& in, PlanGeometry& g);
void ScalePlanView(const PlanInputs& in, PlanGeometry& g);
void PlaceDimensionLines(const PlanInputs& in, PlanGeometry& g);
void SetupPlanScale(const PlanInputs& in, PlanGeometry& g);

// All steps: with dimension places for the plan window, without for the form's picture.
PlanGeometry ComputePlanGeometry(const PlanInputs& in, bool withDimensions);

// Why a plan of `calcParms` (project unit system `units`) is refused: exactly
// what the model refuses (ModelRefusal), with its message, so that no plan is
// refused for a panel whose results are shown, nor drawn for one whose results
// are refused. A side gob or barrier of 0 is no refusal: it is drawn without an
// area and without a dimension.
std::optional<std::string> PlanRefusal(const ProjectParms& calcParms, int units);

// The middle pillar row of the chevron, Int(N / 2) + 1.
inline int PlanMidRow(int numberEntries) {
  return numberEntries / 2 + 1;
}

}  // namespace kovra
