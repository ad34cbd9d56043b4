// The first line of pillars, with the library's operations in its order.
#include "common/firstlineofpillars.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/laminatedresolution.h"

namespace kvnm {
namespace {

// For turning the crosscut angle from degrees to radians.
constexpr double kPi = 3.141592653589793;

// How the next column's ribs move from the previous column's: 1-2 the left rib, 3-4 the right.
struct ColumnStep {
  // Added to the previous column's corners: the 12 pair to corners 0 and 1, the 34 pair to corners
  // 2 and 3.
  double dx12 = 0.0, dy12 = 0.0, dx34 = 0.0, dy34 = 0.0;
};

ColumnStep StepTo(const GridCase& c, const std::array<double, kGridMaxEntries>& centresFt, int leftColumns,
                  int k, bool square, double t) {
  const auto centre = [&](int j) { return centresFt[static_cast<std::size_t>(j)]; };
  const auto width = [&](int j) { return c.pillarWidthFt[static_cast<std::size_t>(j)]; };
  ColumnStep s;
  // Left of the apex, the left rib moves by the previous centre distance and the right rib by this
  // column's own. Angled crosscuts also lower each rib by its distance over tan(phi), so it
  // follows the crosscut.
  if (k <= leftColumns) {
    s.dx12 = centre(k - 1);
    s.dx34 = centre(k);
    s.dy12 = square ? 0.0 : -centre(k - 1) / t;
    s.dy34 = square ? 0.0 : -centre(k) / t;
  } else if (k == leftColumns + 1) {
    // Across the apex entry; the outline's numbering is mirrored from here on.
    s.dx12 = width(k - 1) + c.entryWidthFt + width(k);
    // Across the apex the two ribs move by different amounts, and the drop comes from the
    // difference of the two pillar widths.
    s.dy12 = (width(k) - width(k - 1)) / t;
    s.dx34 = c.entryWidthFt;
    s.dy34 = 0.0;
  } else {
    s.dx12 = centre(k);
    s.dx34 = centre(k - 1);
    // Past the apex the slope turns upward and the two distances swap, to match the mirrored
    // corner numbering.
    s.dy12 = square ? 0.0 : centre(k) / t;
    s.dy34 = square ? 0.0 : centre(k - 1) / t;
  }
  return s;
}

}  // namespace

std::vector<PillarCorners> FirstLineOfPillars(const GridCase& c,
                                              const std::array<double, kGridMaxEntries>& centresFt,
                                              LinePoint origin) {
  const int nColumns = c.nEntries - 1;
  // Half the columns, rounded up: 5 entries give 4 columns and 2 on the left, while 4 entries give
  // 3 columns and also 2.
  const int leftColumns = (nColumns + 1) / 2;
  const double span = CrosscutSpanFt(c.entryWidthFt, c.phiDeg);
  const bool square = c.phiDeg == 90;
  const double t = std::tan(c.phiDeg * kPi / 180.0);
  const double pl = c.pillarRibLengthFt;
  const double w1 = c.pillarWidthFt[1];
  // At least two slots, so `line[1]` exists even for a case with one entry; slot 0 stays unused.
  std::vector<PillarCorners> line(static_cast<std::size_t>(std::max(nColumns, 1)) + 1);
  PillarCorners& v = line[1];
  v[0] = square ? LinePoint{origin.x + c.entryWidthFt / 2, origin.y - c.entryWidthFt / 2}
                : LinePoint{origin.x + c.entryWidthFt / 2, origin.y - (c.entryWidthFt / 2) / t - span / 2};
  v[1] = LinePoint{v[0].x, v[0].y - pl};
  v[2] = LinePoint{v[0].x + w1, square ? v[1].y : v[1].y - w1 / t};
  v[3] = LinePoint{v[2].x, square ? v[0].y : v[2].y + pl};
  // Each column is built from the one before it, so the columns must be filled in order from 2 up.
  for (int k = 2; k <= nColumns; ++k) {
    const ColumnStep s = StepTo(c, centresFt, leftColumns, k, square, t);
    const PillarCorners& p = line[static_cast<std::size_t>(k - 1)];
    line[static_cast<std::size_t>(k)] = {
        LinePoint{p[0].x + s.dx12, p[0].y + s.dy12}, LinePoint{p[1].x + s.dx12, p[1].y + s.dy12},
        LinePoint{p[2].x + s.dx34, p[2].y + s.dy34}, LinePoint{p[3].x + s.dx34, p[3].y + s.dy34}};
  }
  return line;
}

}  // namespace kvnm
