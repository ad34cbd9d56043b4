// Side barrier pillars: each side's barrier cut into pieces along the panel, with its remnant and AMZ zones.
#include <cmath>

#include "lib/builder/panellayout.h"

namespace nemba {
namespace {

constexpr double kPi = 3.141592653589793;

// The levels of one side barrier at a distance d outward from its inner edge.
struct BarrierLevels {
  // With PHI 90 every level is flat and ignores d.
  bool square = true;
  bool secondSide = false;
  double t = 0.0;   // tan PHI
  double h = 0.0;   // half the crosscut span
  double we = 0.0;  // entry width
  double amzBreadth = 0.0;
  double bandBase = 0.0;   // T - LT
  double ribBase = 0.0;    // second side: y of the first line's outer top corner
  double gobExtent = 0.0;  // active gob extent, second side's band
  double crosscutSpan = 0.0;

  // First side: (WE/2 + d)/tan PHI - h, so PHI 45, WE 20, h 15 and d 0 give -5, rising one foot
  // per foot outward.
  double Rib(double d) const {
    if (square) return -we / 2;
    return secondSide ? ribBase + (we + d) / t : (we / 2 + d) / t - h;
  }
  // On the second side amzBreadth below the rib; on the first, amzBreadth below the rib raised by
  // h.
  double Amz(double d) const {
    if (square) return -amzBreadth;
    return secondSide ? Rib(d) - amzBreadth : (we / 2 + d) / t - amzBreadth;
  }
  // Second side: a crosscut span plus the active gob extent above the rib; first side: T - LT
  // raised along the crosscut slope.
  double Band(double d) const {
    if (square) return bandBase;
    return secondSide ? Rib(d) + crosscutSpan + gobExtent : bandBase + (we / 2 + d) / t;
  }
};

// Pieces list their corners as outer top, outer bottom, inner bottom, inner top.
VertexList Quad(Point a, Point b, Point c, Point d) {
  return MakeVertexList({a, b, c, d});
}

}  // namespace

bool PanelLayout::Gen1stSideBarrier() {
  return GenSideBarrier(3);
}
bool PanelLayout::Gen2ndSideBarrier() {
  return GenSideBarrier(4);
}

// The side's barrier needs LCOND at least the side number: the first under conditions 3 and 4, the
// second only under 4.
bool PanelLayout::GenSideBarrier(int side) {
  const bool first = side == 3;
  if (in_.LCOND < side) {
    errors_(first ? "Error generate 1st barrier pillar, KOVRA_G1SB_1a!"
                  : "Error generate 2nd barrier pillar, KOVRA_G2SB_1a!");
    return false;
  }
  SideBarrier& sb = SideBarriers[side];
  // Reset first, so a zero-width barrier leaves an empty record and still succeeds.
  sb = SideBarrier{};
  const double w = in_.WBAR[side];
  if (w == 0) return true;
  const double dSlab = in_.DSLB[side];
  const double xI = first ? frame.XPanelLeft : frame.XPanelRight;
  const double dir = first ? -1.0 : 1.0;
  // First side with XPanelLeft -10, WBAR 100 and DSLB 30 gives xO -110 and xS -40.
  const double xO = xI + dir * w;
  const double xS = xI + dir * dSlab;
  const double lt = grid_.TopEdgeLength;
  const double g = MinGobDimension;
  const bool open = FarEndOpen();
  const double top = open ? frame.YTop : frame.YCentralTop;

  BarrierLevels lv;
  lv.square = in_.PHI == 90;
  lv.secondSide = !first;
  lv.t = std::tan(in_.PHI * kPi / 180.0);
  lv.h = in_.CrosscutSpan / 2;
  lv.we = in_.WE;
  lv.amzBreadth = in_.AMZBreadth;
  lv.bandBase = top - lt;
  lv.ribBase = FirstLine[in_.NE - 1].VertexPoint(1).y;
  lv.gobExtent = in_.GEXT[2];
  lv.crosscutSpan = in_.WE / std::sin(in_.PHI * kPi / 180.0);
  // Used only in the piece-count tests: half the entry width when square, else half the crosscut
  // span.
  const double h = lv.square ? in_.WE / 2 : lv.h;

  // Every layout ends with the AMZ band under the rib and the outby block down to YBottom;
  // remnantWithMiddle is a strip g tall above the rib, out to the slab-cut line.
  const VertexList amzPiece = Quad({xO, lv.Rib(w)}, {xO, lv.Amz(w)}, {xI, lv.Amz(0)}, {xI, lv.Rib(0)});
  const VertexList outby = Quad({xO, lv.Amz(w)}, {xO, frame.YBottom}, {xI, frame.YBottom}, {xI, lv.Amz(0)});
  const VertexList remnantWithMiddle =
      Quad({xO, lv.Rib(w) + g}, {xO, lv.Rib(w)}, {xS, lv.Rib(dSlab)}, {xS, lv.Rib(dSlab) + g});

  // No active gob extent: one full-width block from the top to the rib, three pieces, no remnant.
  if (in_.GEXT[2] == 0) {
    sb.record = SideBarrierRecord{3, 0, 1};
    sb.pieces.push_back(Quad({xO, top}, {xO, lv.Rib(w)}, {xI, lv.Rib(0)}, {xI, top}));
  } else if (open) {
    if (w - dSlab < 0) {
      errors_("Error reading KOVRA Data, KOVRA_Bar_con3_b1\n");
      errors_(first ? "Error generate 1st barrier pillar, KOVRA_BAR1_B!"
                    : "Error generate 2nd barrier pillar, KOVRA_BAR2_B!");
      return false;
    }
    // 3 when the slab cut spans the barrier, else 5, or 4 when (T - LT) + h < g, e.g. 40 + 10 <
    // 60.
    const int count = w - dSlab == 0 ? 3 : ((top - lt) + h < g ? 4 : 5);
    sb.record = SideBarrierRecord{count, w - dSlab > 0 ? 1 : 0, 1};
    sb.pieces.push_back(Quad({xO, top}, {xO, lv.Band(w)}, {xI, lv.Band(0)}, {xI, top}));
    if (count == 5) {
      sb.pieces.push_back(
          Quad({xO, lv.Band(w)}, {xO, lv.Rib(w) + g}, {xS, lv.Rib(dSlab) + g}, {xS, lv.Band(dSlab)}));
      sb.pieces.push_back(remnantWithMiddle);
    } else if (count == 4) {
      sb.pieces.push_back(Quad({xO, lv.Band(w)}, {xO, lv.Rib(w)}, {xS, lv.Rib(dSlab)}, {xS, lv.Band(dSlab)}));
    }
  } else {
    if (w - dSlab < 0) {
      errors_("Error reading KOVRA Data, KOVRA_Bar_con3_c1\n");
      errors_(first ? "Error generate 1st barrier pillar, KOVRA_BAR1_C!"
                    : "Error generate 2nd barrier pillar, KOVRA_BAR2_C!");
      return false;
    }
    // A closed far end has no band block: 2 when the cut spans the barrier, else 4, or 3 when top
    // + h < g.
    const int count = w - dSlab == 0 ? 2 : (top + h < g ? 3 : 4);
    sb.record = SideBarrierRecord{count, w - dSlab > 0 ? 1 : 0, 1};
    if (count == 4) {
      sb.pieces.push_back(Quad({xO, top}, {xO, lv.Rib(w) + g}, {xS, lv.Rib(dSlab) + g}, {xS, top}));
      sb.pieces.push_back(remnantWithMiddle);
    } else if (count == 3) {
      sb.pieces.push_back(Quad({xO, top}, {xO, lv.Rib(w)}, {xS, lv.Rib(dSlab)}, {xS, top}));
    }
  }
  // The piece just above the AMZ piece becomes the remnant zone; in every branch pieceCount equals
  // the number of pieces.
  if (sb.record.remnantFlag == 1) sb.remnantZone = sb.pieces.back();
  sb.pieces.push_back(amzPiece);
  sb.barrierZone = amzPiece;
  sb.pieces.push_back(outby);
  return true;
}

}  // namespace nemba
