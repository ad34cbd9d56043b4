// Top barrier, active and side gobs, and the bleeder (leave) pillar rows A to D.
#include <cmath>

#include "lib/builder/panellayout.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kPi = 3.141592653589793;

std::vector<Point> Moved(std::vector<Point> points, double dy) {
  for (Point& p : points) p.y += dy;
  return points;
}

VertexList Rectangle(double left, double top, double right, double bottom) {
  return MakeVertexList({{left, top}, {left, bottom}, {right, bottom}, {right, top}});
}

}  // namespace

// Fails when the active gob extent exceeds the calibrated one. Square crosscuts give a rectangle
// from YTop to YCentralTop; skewed ones give five corners whose lower edge dips to the chevron tip
// v3.
bool PanelLayout::GenTopBarrierPillar() {
  if (in_.GEXT[2] > grid_.CalibGobExtent) {
    errors_("Generate top barrier pillar fail - KOVRA_GEN_TB1a1\n");
    return false;
  }
  const LayoutFrame& f = frame;
  if (in_.PHI == 90) {
    TopBarrierOutline = Rectangle(f.XPanelLeft, f.YTop, f.XPanelRight, f.YCentralTop);
    return true;
  }
  const double t = std::tan(in_.PHI * kPi / 180.0);
  double apex = 0.0;
  // apex sums the left columns' spacings: with 80 and 80 at PHI 45 the tip lies 160 feet right of
  // the origin and 160 below YCentralTop.
  for (int k = 1; k <= LeftColumns; ++k) apex += in_.ECTR[k];
  double rightSpan = 0.0;
  for (int k = LeftColumns + 1; k <= in_.NE - 1; ++k) rightSpan += in_.ECTR[k];
  const Point v3{f.Origin.x + apex, f.YCentralTop - apex / t};
  TopBarrierOutline = MakeVertexList({{f.XPanelLeft, f.YTop},
                                      {f.XPanelLeft, f.YCentralTop + (in_.WE / 2) / t},
                                      v3,
                                      {f.XPanelRight, v3.y + (in_.WE / 2) / t + rightSpan / t},
                                      {f.XPanelRight, f.YTop}});
  return true;
}

// Slab cut with bleeder on one side, and loading condition 1, are rejected before any outline is
// built.
bool PanelLayout::GenActiveGob() {
  if ((in_.DSLB[3] > 0 && in_.BP[1] == 1) || (in_.DSLB[4] > 0 && in_.BP[2] == 1)) {
    errors_("Slab cut cannot come with bleeder pillar - KOVRA_GEN_GGB1a1\n");
    return false;
  }
  if (in_.LCOND == 1) {
    errors_("Slab cut and bleeder cannot in Loading Condition 1 - KOVRA_GEN_GGB1z1\n");
    return false;
  }
  const LayoutFrame& f = frame;
  const bool square = in_.PHI == 90;
  const double t = std::tan(in_.PHI * kPi / 180.0);
  const double s = std::sin(in_.PHI * kPi / 180.0);
  // y change along a crosscut for a run in x; zero when square.
  auto slope = [&](double run) { return square ? 0.0 : run / t; };
  const double we2 = in_.WE / 2;
  const double lastSpacing = in_.ECTR[in_.NE - 1];

  // Ends of the gob, moved from the outer entries' centre lines by slab cuts or bleeder rows.
  double dxL = 0.0, dyL = 0.0, dxR = 0.0, dyR = 0.0;
  // A full-width slab cut under conditions 3 and 4 moves the left end DSLB + WE/2 outward from
  // entry 1's centre line, a partial cut by DSLB, a bleeder inward one spacing; e.g. WBAR and DSLB
  // 0 under condition 3 give dxL = -WE/2.
  if (in_.BP[1] == 0 && in_.DSLB[3] >= 0 && in_.WBAR[3] == in_.DSLB[3] && in_.LCOND >= 3) {
    dxL = -in_.DSLB[3] - we2;
    dyL = slope(we2 + in_.DSLB[3]);
  } else if (in_.BP[1] == 0 && in_.DSLB[3] >= 0 && in_.WBAR[3] > in_.DSLB[3]) {
    dxL = -in_.DSLB[3];
    dyL = slope(in_.DSLB[3]);
  } else if (in_.BP[1] == 1 && in_.DSLB[3] == 0) {
    dxL = in_.ECTR[1];
    dyL = -slope(in_.ECTR[1]);
  }
  // Mirrored, but a full-width cut counts only under condition 4.
  if (in_.BP[2] == 0 && in_.DSLB[4] >= 0 && in_.WBAR[4] == in_.DSLB[4] && in_.LCOND == 4) {
    dxR = we2 + in_.DSLB[4];
    dyR = slope(we2 + in_.DSLB[4]);
  } else if (in_.BP[2] == 0 && in_.DSLB[4] >= 0 && in_.WBAR[4] > in_.DSLB[4]) {
    dxR = in_.DSLB[4];
    dyR = slope(in_.DSLB[4]);
  } else if (in_.BP[2] == 1 && in_.DSLB[4] == 0) {
    dxR = -lastSpacing;
    dyR = -slope(lastSpacing);
  }

  const bool open = FarEndOpen();
  const double lc = grid_.CentralLength;
  VertexList& gob = GobOutline[2];
  gob.Clear();
  // Open far end: WE/(2 sin PHI) below the central top plus the slope shift; closed: YCentralTop.
  gob.AppendPoint(f.Origin.x + dxL, open ? f.YCentralTop + dyL - we2 / s : f.YCentralTop);
  gob.AppendPoint(f.Origin.x + dxL, f.Origin.y + dyL);
  if (square) {
    const double x = f.XPanelRight - we2 + dxR;
    gob.AppendPoint(x, f.Origin.y);
    gob.AppendPoint(x, open ? f.YCentralTop - we2 : f.YCentralTop);
    return true;
  }
  // Refused only for skewed crosscuts, since square ones have already returned.
  if (LeftColumns == 1 && RightColumns == 0 && (in_.BP[1] == 1 || in_.BP[2] == 1)) {
    errors_("One column pillar cannot come with bleeder pillar - KOVRA_GEN_GGB1z2\n");
    return false;
  }
  if (LeftColumns == 1 && RightColumns == 1 && in_.BP[1] == 1 && in_.BP[2] == 1) {
    errors_("Two column pillars cannot come with two bleeder pillars - KOVRA_GEN_GGB1z3\n");
    return false;
  }
  double apex = 0.0;
  for (int k = 1; k <= LeftColumns; ++k) apex += in_.ECTR[k];
  double rightSpan = 0.0;
  for (int k = LeftColumns + 1; k <= in_.NE - 1; ++k) rightSpan += in_.ECTR[k];
  // Lifts a vertex to the gob top: CentralLength less WE/(2 sin PHI) above it when open,
  // YCentralTop when closed.
  auto topOf = [&](const Point& v) { return Point{v.x, open ? v.y + lc - we2 / s : f.YCentralTop}; };

  // These narrow cases close at one lower vertex v3, four corners in all.
  bool shortOutline = true;
  Point v3;
  if (LeftColumns == 1 && RightColumns == 1 && in_.BP[1] == 1) {
    v3 = Point{f.Origin.x + in_.ECTR[1] + in_.ECTR[2], f.Origin.y - in_.ECTR[1] / t + in_.ECTR[2] / t};
  } else if (LeftColumns == 1 && RightColumns == 1 && in_.BP[2] == 1) {
    v3 = Point{f.Origin.x + in_.ECTR[1], f.Origin.y - in_.ECTR[1] / t};
  } else if (LeftColumns > 1 && RightColumns == 1 && in_.BP[2] == 1) {
    v3 = Point{f.Origin.x + apex, f.Origin.y - apex / t};
  } else {
    shortOutline = false;
  }
  if (shortOutline) {
    gob.AppendPoint(v3);
    gob.AppendPoint(topOf(v3));
    return true;
  }
  // General case: the lower edge follows the chevron through the origin.
  v3 = Point{f.Origin.x + apex, f.YCentralBottom - apex / t};
  const Point v4{f.XPanelRight - we2 + dxR, v3.y + rightSpan / t + dyR};
  gob.AppendPoint(v3);
  gob.AppendPoint(v4);
  gob.AppendPoint(topOf(v4));
  if (open) gob.AppendPoint(topOf(v3));
  return true;
}

// Full-height strip inset WE/2 from the side gob and bleeder outer lines; a bleeder extends it to
// XBleeder1Outer, else having no edge barrier extends it to XSideGob1Outer.
bool PanelLayout::Gen1stSideGob() {
  const LayoutFrame& f = frame;
  const double we2 = in_.WE / 2;
  double left = f.XSideGob1Outer + we2;
  double right = f.XBleeder1Outer - we2;
  if (in_.BP[3] != 0) {
    right = f.XBleeder1Outer;
  } else if (grid_.EdgeBarrierWidth[3] == 0) {
    left = f.XSideGob1Outer;
  }
  GobOutline[3] = Rectangle(left, f.YTop, right, f.YBottom);
  return true;
}

bool PanelLayout::Gen2ndSideGob() {
  const LayoutFrame& f = frame;
  const double we2 = in_.WE / 2;
  double left = f.XBleeder2Outer + we2;
  double right = f.XSideGob2Outer - we2;
  if (in_.BP[4] != 0) {
    left = f.XBleeder2Outer;
  } else if (grid_.EdgeBarrierWidth[4] == 0) {
    right = f.XSideGob2Outer;
  }
  GobOutline[4] = Rectangle(left, f.YTop, right, f.YBottom);
  return true;
}

// Needs a first-side bleeder and no slab cut; builds on column 1.
bool PanelLayout::GenBleederRowA() {
  if (in_.BP[1] != 1 || in_.DSLB[3] != 0) {
    errors_("Bleeder cannot come with slab cut - KOVRA_GBP_F1a1\n");
    return false;
  }
  return GenBleederRowAB(1, BleederRowA);
}

bool PanelLayout::GenBleederRowB() {
  if (in_.BP[2] != 1 || in_.DSLB[4] != 0) {
    errors_("Bleeder cannot come with slab cut - KOVRA_GBP_F1a1\n");
    return false;
  }
  return GenBleederRowAB(in_.NE - 1, BleederRowB);
}

// Copies the column's first-line pillar up by XC until the far end's crosscut line: YCentralTop
// when closed, else h plus CentralLength above first-line corners 0 and 3, so skewed lines slope.
bool PanelLayout::GenBleederRowAB(int column, std::vector<VertexList>& row) {
  const std::vector<Point> first = FirstLine[column].Points();
  // The far end's crosscut centre line, across the column.
  double yA = frame.YCentralTop;
  double yB = frame.YCentralTop;
  if (FarEndOpen()) {
    const double h = in_.PHI == 90 ? in_.WE / 2 : in_.CrosscutSpan / 2;
    yA = first[0].y + h + grid_.CentralLength;
    yB = first[3].y + h + grid_.CentralLength;
  }
  const Point lineStart{first[0].x, yA};
  const Point lineEnd{first[3].x, yB};
  row.clear();
  // Starts one XC above the first line, so that pillar is not repeated.
  std::vector<Point> p = Moved(first, in_.XC);
  for (;;) {
    // With XC zero or negative the line is never reached and the row fails at the limit.
    if (TooManyRows(row.size())) return false;
    // The line may fall into the crosscut between two pillars: the row then
    // ends with the last pillar below it.
    if (p[1].y >= yA && p[2].y >= yB) return true;
    std::vector<Point> q = p;
    // A pillar the line crosses is cut by LineCordUp and kept only when it returns more than zero;
    // the row ends either way.
    if (p[0].y >= yA && yB >= p[2].y) {
      if (LineCordUp(q, lineStart, lineEnd, errors_) > 0) row.push_back(MakeVertexList(q));
      return true;
    }
    row.push_back(MakeVertexList(q));
    p = Moved(p, in_.XC);
  }
}

// Starts WE/2 right of the bleeder's outer line; the cut line runs from XBleeder1Outer to
// XBarrier1Outer.
bool PanelLayout::GenBleederRowC() {
  return GenBleederRowCD(frame.XBleeder1Outer + in_.WE / 2, in_.BPWidth[3], frame.XBleeder1Outer,
                         frame.XBarrier1Outer, BleederRowC, RowCLower, RowCUpper);
}

bool PanelLayout::GenBleederRowD() {
  return GenBleederRowCD(frame.XBarrier2Outer + in_.WE, in_.BPWidth[4], frame.XBarrier2Outer,
                         frame.XBleeder2Outer, BleederRowD, RowDLower, RowDUpper);
}

// A downward pass from WE/2 below the origin to YBottom, then an upward one from WE/2 above it to
// YTop, each cutting the pillar that straddles its edge. Origin y 0, WE 20, PillarRibLength 60, XC
// 80 and YBottom -200 give tops -10, -90, -170, the last cut at -200; top -250 ends the pass.
bool PanelLayout::GenBleederRowCD(double xLeft, double width, double lineLeft, double lineRight,
                                  std::vector<VertexList>& row, int& lowerCount, int& upperCount) {
  const double pl = in_.PillarRibLength;
  const double xRight = xLeft + width;
  row.clear();
  lowerCount = upperCount = 0;
  const double top = frame.Origin.y - in_.WE / 2;
  std::vector<Point> p = Rectangle(xLeft, top, xRight, top - pl).Points();
  do {
    if (TooManyRows(row.size())) return false;
    std::vector<Point> q = p;
    const bool straddles = q[0].y >= frame.YBottom && frame.YBottom >= q[2].y;
    if (!straddles || LineCordDown(q, {lineLeft, frame.YBottom}, {lineRight, frame.YBottom}, errors_) > 0) {
      row.push_back(MakeVertexList(q));
      ++lowerCount;
    }
    // The uncut copy moves on, so a cut never carries into the next pillar.
    p = Moved(p, -in_.XC);
  } while (frame.YBottom < p[0].y);
  const double bottom = frame.Origin.y + in_.WE / 2;
  p = Rectangle(xLeft, bottom + pl, xRight, bottom).Points();
  do {
    if (TooManyRows(row.size())) return false;
    std::vector<Point> q = p;
    const bool straddles = q[0].y >= frame.YTop && frame.YTop >= q[2].y;
    if (!straddles || LineCordUp(q, {lineLeft, frame.YTop}, {lineRight, frame.YTop}, errors_) > 0) {
      row.push_back(MakeVertexList(q));
      ++upperCount;
    }
    p = Moved(p, in_.XC);
  } while (p[2].y < frame.YTop);
  return true;
}

}  // namespace nemba
