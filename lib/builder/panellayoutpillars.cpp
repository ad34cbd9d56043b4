// The panel's coal pillars: one row of rectangles, or a chevron first line copied along the entries.
#include <cstddef>
#include <vector>

#include "common/firstlineofpillars.h"
#include "lib/builder/gridmarking.h"
#include "lib/builder/gridsize.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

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
  const std::vector<kvnm::PillarCorners> line =
      kvnm::FirstLineOfPillars(GridCaseOf(in_), in_.ECTR, {frame.Origin.x, frame.Origin.y});
  for (int k = 1; k <= in_.NE - 1; ++k) {
    const kvnm::PillarCorners& v = line[static_cast<std::size_t>(k)];
    FirstLine[k] = MakeVertexList({{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {v[3].x, v[3].y}});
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
