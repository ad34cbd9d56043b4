// The panel layout: frame, flags, column split and the generator chain of each loading condition.
#include "lib/builder/panellayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nemba {
namespace {
// HCRIT below is H tan(21°): at H = 1000 ft that is about 384 ft.
constexpr double kAbutmentAngleRad = 0.3665191429188092;  // 21 degrees
// Upper bound, in feet, on MinGobDimension.
constexpr double kMaxRemnantLength = 300.0;
}  // namespace

PanelLayout::PanelLayout(const CaseInputs& in, const GridSizeData& grid, ErrorSink errors)
    : in_(in), grid_(grid), errors_(std::move(errors)) {}

// True when the calibration gob reaches past the active gob extent GEXT[2]. The gob-side edge
// barriers then run up to YTop instead of stopping at YCentralTop.
bool PanelLayout::FarEndOpen() const {
  return grid_.CalibGobExtent > in_.GEXT[2];
}

// The limit is exclusive: reaching kMaxLayoutRows already counts as too many, reports
// KOVRA_GEN_RW1a and returns true.
bool PanelLayout::TooManyRows(std::size_t rows) {
  if (rows < kMaxLayoutRows) return false;
  errors_("Too many pillar rows, check the input parameters - KOVRA_GEN_RW1a\n");
  return true;
}

// LCOND 1 hangs the central band below the origin; every other LCOND stands it above the origin.
// For example, with lt 100, lc 500 and lb 200, LCOND 1 gives YTop 100, YCentralBottom -500 and
// YBottom -700. Otherwise it gives YCentralTop 500, YTop 600 and YBottom -200. Always returns
// true.
bool PanelLayout::GenModelFrame() {
  LayoutFrame& f = frame;
  f.Origin = Point{0.0, 0.0};
  const double lt = grid_.TopEdgeLength;
  const double lc = grid_.CentralLength;
  const double lb = grid_.BottomLength;
  if (in_.LCOND == 1) {
    f.YCentralTop = f.Origin.y;
    f.YTop = f.Origin.y + lt;
    f.YCentralBottom = f.Origin.y - lc;
    f.YBottom = f.YCentralBottom - lb;
  } else {
    f.YCentralTop = f.Origin.y + lc;
    f.YTop = f.YCentralTop + lt;
    f.YCentralBottom = f.Origin.y;
    f.YBottom = f.Origin.y - lb;
  }
  // The panel is centred on x = 0 by half the entry width WE. Side 1 (index 3) stacks barrier,
  // bleeder, side gob and edge barrier leftward, and side 2 (index 4) stacks them rightward.
  f.XPanelLeft = f.Origin.x - in_.WE / 2;
  f.XPanelRight = f.XPanelLeft + grid_.PanelModelWidth;
  f.XBarrier1Outer = f.XPanelLeft - in_.WBAR[3];
  f.XBleeder1Outer = f.XBarrier1Outer - grid_.SideBleederWidth[3];
  f.XSideGob1Outer = f.XBleeder1Outer - grid_.SideGobWidth[3];
  f.XEdge1Outer = f.XSideGob1Outer - grid_.EdgeBarrierWidth[3];
  f.XBarrier2Outer = f.XPanelRight + in_.WBAR[4];
  f.XBleeder2Outer = f.XBarrier2Outer + grid_.SideBleederWidth[4];
  f.XSideGob2Outer = f.XBleeder2Outer + grid_.SideGobWidth[4];
  f.XEdge2Outer = f.XSideGob2Outer + grid_.EdgeBarrierWidth[4];
  return true;
}

// Resets every row count and flag before setting them, so a repeated call keeps nothing from an
// earlier case. Each flag is 1 only for a strictly positive width, extent or depth.
void PanelLayout::SetFlagsAndSplit() {
  LowerRows.fill(0);
  UpperRows.fill(0);
  ColumnRows.fill(0);
  TopBarrierFlag = grid_.TopEdgeLength != 0 ? 1 : 0;
  EdgeBarrierFlag.fill(0);
  SlabCutFlag.fill(0);
  GobExtentFlag.fill(0);
  BarrierFlag.fill(0);
  for (int k = 2; k <= 4; ++k) GobExtentFlag[k] = in_.GEXT[k] > 0 ? 1 : 0;
  for (int k = 3; k <= 4; ++k) {
    EdgeBarrierFlag[k] = grid_.EdgeBarrierWidth[k] > 0 ? 1 : 0;
    SlabCutFlag[k] = in_.DSLB[k] > 0 ? 1 : 0;
    BarrierFlag[k] = in_.WBAR[k] > 0 ? 1 : 0;
  }
  HCRIT = std::tan(kAbutmentAngleRad) * in_.H;
  // A BP flag of 1 removes that side's bleeder pillar width from the total width before halving.
  HalfPanelWidth = (in_.WT - in_.BP[1] * in_.WP[1] - in_.BP[2] * in_.WP[in_.NE - 1]) / 2;
  HalfGobExtent = in_.GEXT[2] / 2;
  // Smallest of the three, then capped at kMaxRemnantLength. For example, HCRIT 384, half panel
  // 400 and half extent 250 give 250.
  MinGobDimension = std::min({HCRIT, HalfPanelWidth, HalfGobExtent});
  if (MinGobDimension > kMaxRemnantLength) MinGobDimension = kMaxRemnantLength;
  // NE - 1 columns split with the left side taking the odd one: NE 5 gives 2 and 2, NE 4 gives 2
  // left and 1 right.
  LeftColumns = (in_.NE - 1 + 1) / 2;  // half the columns, rounded up
  RightColumns = in_.NE - 1 - LeftColumns;
}

// Each flagged side gets a rectangle in EdgeBarrierOutline[3] or [4], spanning from the outer edge
// to the side gob's outer x. Its vertices run top-left, bottom-left, bottom-right, top-right. An
// unflagged side's outline is left untouched, not cleared. Always returns true.
bool PanelLayout::GenEdgeBarrierPillars(int firstFlag, int secondFlag, double yTop, double yBottom) {
  const LayoutFrame& f = frame;
  const std::array<std::pair<double, double>, 2> bands{
      {{f.XEdge1Outer, f.XSideGob1Outer}, {f.XSideGob2Outer, f.XEdge2Outer}}};
  const std::array<int, 2> flags{firstFlag, secondFlag};
  for (int side = 0; side < 2; ++side) {
    if (flags[side] != 1) continue;
    VertexList& outline = EdgeBarrierOutline[3 + side];
    outline.Clear();
    outline.AppendPoint(bands[side].first, yTop);
    outline.AppendPoint(bands[side].first, yBottom);
    outline.AppendPoint(bands[side].second, yBottom);
    outline.AppendPoint(bands[side].second, yTop);
  }
  return true;
}

// Reports the message only on failure and passes ok through, so each chain stops at its first
// failing step with that step's own code.
bool PanelLayout::Step(bool ok, const char* message) {
  if (!ok) errors_(message);
  return ok;
}

// Frame and flags must both be set before RunChain, which reads the frame's y edges and the flags
// and column split.
bool PanelLayout::GeneratePillars() {
  if (!Step(GenModelFrame(), "Model Frame generation fail - KOVRA_GEN_PF1a\n")) return false;
  SetFlagsAndSplit();
  return RunChain();
}

// Dispatches on LCOND, and every branch builds pillar rows before totals() so ColumnRows sums
// upper and lower rows. LCOND 1 with PHI 90 takes rectangular pillars and no upper/lower split.
bool PanelLayout::RunChain() {
  const LayoutFrame& f = frame;
  const bool splitOk = LeftColumns + RightColumns == in_.NE - 1;
  auto totals = [this] {
    for (int k = 0; k < kMaxEntries; ++k) ColumnRows[k] = UpperRows[k] + LowerRows[k];
  };
  // Top of the edge barriers in LCOND 2 to 4: the full model top when the far end is open, else
  // the central band's top.
  const double gobEdgeTop = FarEndOpen() ? f.YTop : f.YCentralTop;
  const int lc = in_.LCOND;
  const int edge3 = EdgeBarrierFlag[3];
  const int edge4 = EdgeBarrierFlag[4];
  // Edge barriers here cover only the central band.
  if (lc == 1 && in_.PHI == 90) {
    if (!Step(splitOk, "LCOND 1 count columns fail - KOVRA_GEN_P1a0\n")) return false;
    if (!Step(GenRectPillars(), "LCOND 1 pillar generation fail - KOVRA_GEN_P1a1\n")) return false;
    totals();
    return Step(GenEdgeBarrierPillars(edge3, edge4, f.YCentralTop, f.YCentralBottom),
                "LCOND 1 edge barrier pillar generation fail - KOVRA_GEN_P1a2\n");
  }
  // At any other angle, LCOND 1 builds lower and upper rows, and its edge barriers span the whole
  // model height.
  if (lc == 1) {
    if (!Step(splitOk, "LCOND 1 count columns fail - KOVRA_GEN_P1b1\n")) return false;
    if (!Step(GenFirstLineOfPillars(), "LCOND 1 1st pillar line fail - KOVRA_GEN_P1b0\n")) return false;
    if (!Step(GenLowerPillars(), "LCOND 1 generate lower pillars fail - KOVRA_GEN_P1b3\n")) return false;
    if (!Step(GenUpperPillars(), "LCOND 1 generate upper pillars fail - KOVRA_GEN_P1b2\n")) return false;
    totals();
    return Step(GenEdgeBarrierPillars(edge3, edge4, f.YTop, f.YBottom),
                "LCOND 1 edge barrier pillar generation fail - KOVRA_GEN_P1b4\n");
  }
  // LCOND 2 places its edge barriers before the top barrier and gob. A bleeder row is built only
  // when its BP flag is 1 and that side has no slab cut (DSLB 0).
  if (lc == 2) {
    if (!Step(splitOk, "LCOND 2 count columns fail - KOVRA_GEN_P2a1\n")) return false;
    if (!Step(GenFirstLineOfPillars(), "LCOND 2 1st pillar line fail - KOVRA_GEN_P2b0\n")) return false;
    if (!Step(GenLowerPillars(), "LCOND 2 generate lower pillars fail - KOVRA_GEN_P2a3\n")) return false;
    totals();
    if (!Step(GenEdgeBarrierPillars(edge3, edge4, gobEdgeTop, f.YBottom),
              "LCOND 2 edge barrier pillar generation fail - KOVRA_GEN_P2a41\n"))
      return false;
    if (TopBarrierFlag == 1 &&
        !Step(GenTopBarrierPillar(), "LCOND 2 generate top barrier pillar fail - KOVRA_GEN_P2a5\n"))
      return false;
    if (GobExtentFlag[2] == 1 && !Step(GenActiveGob(), "LCOND 2 generate active gob fail - KOVRA_GEN_P2a6\n"))
      return false;
    if (in_.BP[1] == 1 && in_.DSLB[3] == 0 &&
        !Step(GenBleederRowA(), "LCOND 2 generate bleeder pillars fail,RowA - KOVRA_GEN_P2a7\n"))
      return false;
    if (in_.BP[2] == 1 && in_.DSLB[4] == 0 &&
        !Step(GenBleederRowB(), "LCOND 2 generate bleeder pillars fail,RowB - KOVRA_GEN_P2a8\n"))
      return false;
    return true;
  }
  // LCOND 3 adds the first side gob and bleeder row C. Row B here ignores DSLB[4], unlike LCOND 2
  // and 4.
  if (lc == 3) {
    if (!Step(splitOk, "LCOND 3 count columns fail - KOVRA_GEN_P3a1\n")) return false;
    if (!Step(GenFirstLineOfPillars(), "LCOND 3 1st pillar line fail - KOVRA_GEN_P3b0\n")) return false;
    if (!Step(GenLowerPillars(), "LCOND 3 generate lower pillars fail - KOVRA_GEN_P3a3\n")) return false;
    totals();
    if (GobExtentFlag[2] == 1 && !Step(GenActiveGob(), "LCOND 3 generate active gob fail - KOVRA_GEN_P3a6\n"))
      return false;
    if (GobExtentFlag[3] == 1 &&
        !Step(Gen1stSideGob(), "LCOND 3 generate 1st side gob fail - KOVRA_GEN_P3a61\n"))
      return false;
    if (in_.BP[1] == 1 && in_.DSLB[3] == 0 &&
        !Step(GenBleederRowA(), "LCOND 3 generate bleeder pillars fail,RowA - KOVRA_GEN_P3a7\n"))
      return false;
    if (in_.BP[2] == 1 &&
        !Step(GenBleederRowB(), "LCOND 3 generate bleeder pillars fail,RowB - KOVRA_GEN_P3a8\n"))
      return false;
    if (in_.BP[3] == 1 &&
        !Step(GenBleederRowC(), "LCOND 3 generate bleeder pillars fail,RowC - KOVRA_GEN_P3a9\n"))
      return false;
    if (!Step(GenEdgeBarrierPillars(edge3, edge4, gobEdgeTop, f.YBottom),
              "LCOND 3 edge barrier pillar generation fail - KOVRA_GEN_P3a41\n"))
      return false;
    if (TopBarrierFlag == 1 &&
        !Step(GenTopBarrierPillar(), "LCOND 3 generate top barrier pillar fail - KOVRA_GEN_P3a5\n"))
      return false;
    // A negative width leaves BarrierFlag[3] at 0, so this explicit check is what stops it.
    if (!Step(in_.WBAR[3] >= 0,
              "First Side barrier pillar width should be no less than zero in Loading Condition 3 - "
              "KOVRA_GEN_P3c1\n"))
      return false;
    if (BarrierFlag[3] == 1 &&
        !Step(Gen1stSideBarrier(), "LCOND 3 generate 1st side barrier pillar fail - KOVRA_GEN_P3b5\n"))
      return false;
    return true;
  }
  // LCOND 4 repeats LCOND 3 and adds the second side gob, bleeder row D and the second side
  // barrier with its own width check.
  if (lc == 4) {
    if (!Step(splitOk, "LCOND 4 count columns fail - KOVRA_GEN_P4a1\n")) return false;
    if (!Step(GenFirstLineOfPillars(), "LCOND 4 1st pillar line fail - KOVRA_GEN_P4b0\n")) return false;
    if (!Step(GenLowerPillars(), "LCOND 4 generate lower pillars fail - KOVRA_GEN_P4a3\n")) return false;
    totals();
    if (GobExtentFlag[2] == 1 && !Step(GenActiveGob(), "LCOND 4 generate active gob fail - KOVRA_GEN_P4a6\n"))
      return false;
    if (GobExtentFlag[3] == 1 &&
        !Step(Gen1stSideGob(), "LCOND 4 generate 1st side gob fail - KOVRA_GEN_P4a61\n"))
      return false;
    if (GobExtentFlag[4] == 1 &&
        !Step(Gen2ndSideGob(), "LCOND 4 generate 2nd side gob fail - KOVRA_GEN_P4a62\n"))
      return false;
    if (in_.BP[1] == 1 && in_.DSLB[3] == 0 &&
        !Step(GenBleederRowA(), "LCOND 4 generate bleeder pillars fail,RowA - KOVRA_GEN_P4a7\n"))
      return false;
    if (in_.BP[2] == 1 && in_.DSLB[4] == 0 &&
        !Step(GenBleederRowB(), "LCOND 4 generate bleeder pillars fail,RowB - KOVRA_GEN_P4a8\n"))
      return false;
    if (in_.BP[3] == 1 &&
        !Step(GenBleederRowC(), "LCOND 4 generate bleeder pillars fail,RowC - KOVRA_GEN_P4a9\n"))
      return false;
    if (in_.BP[4] == 1 &&
        !Step(GenBleederRowD(), "LCOND 4 generate bleeder pillars fail,RowD - KOVRA_GEN_P4a10\n"))
      return false;
    if (!Step(GenEdgeBarrierPillars(edge3, edge4, gobEdgeTop, f.YBottom),
              "LCOND 4 edge barrier pillar generation fail - KOVRA_GEN_P4a41\n"))
      return false;
    if (TopBarrierFlag == 1 &&
        !Step(GenTopBarrierPillar(), "LCOND 4 generate top barrier pillar fail - KOVRA_GEN_P4a5\n"))
      return false;
    if (!Step(in_.WBAR[3] >= 0,
              "First Side barrier pillar width should be no less than zero in Loading Condition 4 - "
              "KOVRA_GEN_P4c1\n"))
      return false;
    if (BarrierFlag[3] == 1 &&
        !Step(Gen1stSideBarrier(), "LCOND 4 generate 1st side barrier pillar fail - KOVRA_GEN_P4b51\n"))
      return false;
    if (!Step(in_.WBAR[4] >= 0,
              "Second Side barrier pillar width should be no less than zero in Loading Condition 4 - "
              "KOVRA_GEN_P4c2\n"))
      return false;
    if (BarrierFlag[4] == 1 &&
        !Step(Gen2ndSideBarrier(), "LCOND 4 generate 2nd side barrier pillar fail - KOVRA_GEN_P4b52\n"))
      return false;
    return true;
  }
  // Any LCOND outside 1..4 is refused with no layout built.
  errors_("LCOND has un-reasonable loading condition - KOVRA_GEN_L1a\n");
  return false;
}

}  // namespace nemba
