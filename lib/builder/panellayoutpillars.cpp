// The panel's coal pillars: one row of rectangles, or a chevron first line copied along the entries.
#include <cmath>

#include "lib/builder/gridmarking.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kPi = 3.141592653589793;

std::vector<Point> Moved(std::vector<Point> points, double dx, double dy) {
  for (Point& p : points) {
    p.x += dx;
    p.y += dy;
  }
  return points;
}

}  // namespace

bool PanelLayout::GenRectPillars() {
  double xLeft = frame.Origin.x + in_.WE / 2;
  const double yTop = frame.Origin.y - in_.WE / 2;
  const double yBottom = yTop - in_.PillarRibLength;
  for (int k = 1; k <= in_.NE - 1; ++k) {
    const double xRight = xLeft + in_.WP[k];
    PillarColumns[k].clear();
    PillarColumns[k].push_back(
        MakeVertexList({{xLeft, yTop}, {xLeft, yBottom}, {xRight, yBottom}, {xRight, yTop}}));
    UpperRows[k] = 0;
    LowerRows[k] = 1;
    xLeft += in_.ECTR[k];
  }
  return true;
}

bool PanelLayout::GenFirstLineOfPillars() {
  const bool square = in_.PHI == 90;
  const double t = std::tan(in_.PHI * kPi / 180.0);
  const double pl = in_.PillarRibLength;
  std::vector<Point> v(4);
  v[0] = square
             ? Point{frame.Origin.x + in_.WE / 2, frame.Origin.y - in_.WE / 2}
             : Point{frame.Origin.x + in_.WE / 2, frame.Origin.y - (in_.WE / 2) / t - in_.CrosscutSpan / 2};
  v[1] = Point{v[0].x, v[0].y - pl};
  v[2] = Point{v[0].x + in_.WP[1], square ? v[1].y : v[1].y - in_.WP[1] / t};
  v[3] = Point{v[2].x, square ? v[0].y : v[2].y + pl};
  FirstLine[1] = MakeVertexList(v);
  for (int k = 2; k <= in_.NE - 1; ++k) {
    // Ribs 1-2 and 3-4 of the previous column move separately: entry spacings may differ.
    double dx12, dy12, dx34, dy34;
    if (k <= LeftColumns) {
      dx12 = in_.ECTR[k - 1];
      dx34 = in_.ECTR[k];
      dy12 = square ? 0.0 : -in_.ECTR[k - 1] / t;
      dy34 = square ? 0.0 : -in_.ECTR[k] / t;
    } else if (k == LeftColumns + 1) {
      // Across the apex entry; the outline's numbering is mirrored from here on.
      dx12 = in_.WP[k - 1] + in_.WE + in_.WP[k];
      dy12 = (in_.WP[k] - in_.WP[k - 1]) / t;
      dx34 = in_.WE;
      dy34 = 0.0;
    } else {
      dx12 = in_.ECTR[k];
      dx34 = in_.ECTR[k - 1];
      dy12 = square ? 0.0 : in_.ECTR[k] / t;
      dy34 = square ? 0.0 : in_.ECTR[k - 1] / t;
    }
    const std::vector<Point> prev = FirstLine[k - 1].Points();
    FirstLine[k] = MakeVertexList({{prev[0].x + dx12, prev[0].y + dy12},
                                   {prev[1].x + dx12, prev[1].y + dy12},
                                   {prev[2].x + dx34, prev[2].y + dy34},
                                   {prev[3].x + dx34, prev[3].y + dy34}});
  }
  return true;
}

bool PanelLayout::GenLowerPillars() {
  LowerRows.fill(0);
  if (LeftColumns == 0) {
    errors_("Left columns calculation fail,check the columns calculation - KOVRA_GEN_CL1a\n");
    return false;
  }
  const Point cutLeft{frame.XPanelLeft, frame.YBottom};
  const Point cutRight{frame.XPanelRight, frame.YBottom};
  for (int k = 1; k <= LeftColumns + RightColumns; ++k) {
    std::vector<Point> p = FirstLine[k].Points();
    if (frame.YBottom > p[0].y) {
      errors_(k <= LeftColumns ? "Fist pillar line is out of range with unreasonable size,check the input "
                                 "parameters - KOVRA_GEN_DN1a\n"
                               : "Fist pillar line is out of range with unreasonable size,check the input "
                                 "parameters - KOVRA_GEN_DN2b\n");
      return false;
    }
    PillarColumns[k].clear();
    do {
      if (TooManyRows(PillarColumns[k].size())) return false;
      std::vector<Point> q = p;
      // A cut that fails leaves no outline: the row is dropped rather than kept empty.
      const bool straddles = q[0].y >= frame.YBottom && frame.YBottom >= q[2].y;
      if (!straddles || LineCordDown(q, cutLeft, cutRight, errors_) > 0) {
        PillarColumns[k].push_back(MakeVertexList(q));
        LowerRows[k] += 1;
      }
      p = Moved(p, 0.0, -in_.XC);  // the uncut row moves on, so a cut never propagates
    } while (frame.YBottom < p[0].y);
  }
  return MeasuredPillarsClearBottom();
}

bool PanelLayout::MeasuredPillarsClearBottom() const {
  // The last row of the grid is never marked, and the boundary mirrors what reaches it: a
  // pillar whose values are read must end one element of the chosen grid above the model's
  // bottom, so that no element of that row holds its coal. Skewed crosscuts hang the middle
  // columns lowest (the chevron's tip).
  const double element = grid_.GridSize;
  for (int k = 1; k <= LeftColumns + RightColumns; ++k) {
    double lowest = FirstLine[k].Points()[2].y;  // the lower corner: every column's lowest vertex
    for (int r = 2; r <= MeasuredRows(in_, k); ++r) lowest += -in_.XC;
    if (lowest < frame.YBottom + element) {
      errors_(
          "Pillars whose results are read reach the bottom of the model, check the crosscut angle - "
          "KOVRA_GEN_DN3a\n");
      return false;
    }
  }
  return true;
}

bool PanelLayout::GenUpperPillars() {
  UpperRows.fill(0);
  if (in_.LCOND != 1) {
    errors_("Only loading condition 1 has to generate upper pillars - KOVRA_GEN_CLU1a\n");
    return false;
  }
  if (LeftColumns == 0) {
    errors_("Left columns calculation fail,check the columns calculation - KOVRA_GEN_CL1a\n");
    return false;
  }
  const Point cutLeft{frame.XEdge1Outer, frame.YTop};
  const Point cutRight{frame.XEdge2Outer, frame.YTop};
  for (int k = 1; k <= LeftColumns + RightColumns; ++k) {
    std::vector<Point> p = Moved(FirstLine[k].Points(), 0.0, in_.XC);
    const bool left = k <= LeftColumns;
    if (left ? p[2].y > frame.YCentralTop : p[2].y > frame.YTop) {
      errors_(left ? "Fist pillar line is out of range with unreasonable size,check the input parameters - "
                     "KOVRA_GEN_UP1a\n"
                   : "Fist pillar line is out of range with unreasonable size,check the input parameters - "
                     "KOVRA_GEN_UP2b\n");
      return false;
    }
    do {
      if (TooManyRows(PillarColumns[k].size())) return false;
      std::vector<Point> q = p;
      const bool straddles = q[0].y >= frame.YTop && frame.YTop >= q[2].y;
      if (!straddles || LineCordUp(q, cutLeft, cutRight, errors_) > 0) {
        PillarColumns[k].push_back(MakeVertexList(q));
        UpperRows[k] += 1;
      }
      p = Moved(p, 0.0, in_.XC);
    } while (p[2].y < frame.YTop);
  }
  return true;
}

}  // namespace nemba
