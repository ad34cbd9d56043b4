// Scan-line fill of one outline into the raster: span centres decide, boundary cells by clipped area.
#include "lib/builder/scanlinefill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lib/builder/clipperfacade.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kNear = 1e-7;
constexpr double kMicro = 1'000'000.0;

// The crossings of one scan line: x, its column and its micro-x (x·10^6 truncated).
struct Crossings {
  std::vector<int> columns;
  std::vector<std::int64_t> microX;
  std::vector<double> x;

  void Add(const RasterGrid& raster, double value) {
    x.push_back(value);
    columns.push_back(raster.XToColumn(value));
    // Outlines lie within the model frame, far inside the 64-bit range at this scale.
    const double micro = std::trunc(value * kMicro);
    microX.push_back(std::isfinite(micro) && std::fabs(micro) < 9e18 ? static_cast<std::int64_t>(micro) : 0);
  }
  void Clear() {
    columns.clear();
    microX.clear();
    x.clear();
  }
};

// The crossings of the outline with the scan segment a..b (horizontal at y = ys).
void CollectCrossings(const RasterGrid& raster, const std::vector<Point>& p, const Point& a, const Point& b,
                      Crossings& out) {
  const std::size_t n = p.size();
  const double ys = a.y;
  const ErrorSink ignore = [](const std::string&) {};
  for (std::size_t i = 0; i < n; ++i) {
    const Point& prev = p[(i + n - 1) % n];
    const Point& cur = p[i];
    const Point& next = p[(i + 1) % n];
    if ((cur.y - ys) * (prev.y - ys) > 0) continue;
    const int side = KOVRA_LineSegCross(prev, cur, a, b);
    if (side == 0) continue;
    if (side == 2) {
      out.Add(raster, prev.x);
      out.Add(raster, cur.x);
    } else if (cur.y == ys) {
      if (next.y == ys) continue;
      const double d = (next.y - cur.y) * (prev.y - cur.y);
      if (d < 0) {
        out.Add(raster, cur.x);
      } else if (d > 0) {
        out.Add(raster, cur.x);
        out.Add(raster, cur.x);
      }
    } else if (prev.y == ys) {
      continue;
    } else if (const std::optional<Point> cross = KOVRA_CrossPoint(prev, cur, a, b, ignore)) {
      out.Add(raster, cross->x);
    }
  }
}

// Clips the outline against cell (r, c) and lets the accumulated area of its kind decide the code.
void BoundaryComputation(RasterGrid& raster, const std::vector<Point>& polygon, int r, int c, char code,
                         const std::array<char, 5>& letters) {
  const bool gob = code == letters[2] || code == letters[3] || code == letters[4];
  if (!gob && code != kCoalCode) return;
  const double a =
      ClippedAreaInSquare(polygon, raster.X0(c), raster.Y0(r), raster.X1(c), raster.Y1(r)).value_or(0.0);
  const double halfArea = 0.5 * raster.GridSize() * raster.GridSize();
  CellAreas& areas = raster.Areas(r, c);
  double& kindArea = gob ? areas.gob : areas.coal;
  kindArea += a;
  if (kindArea - halfArea >= kNear) {
    areas.taken = kindArea;
    raster.SetCode(r, c, code);
  }
}

void FillPair(RasterGrid& raster, const std::vector<Point>& polygon, int r, const Crossings& k, std::size_t i,
              char code, const std::array<char, 5>& letters) {
  const int c1 = k.columns[i], c2 = k.columns[i + 1];
  const double x1 = k.x[i], x2 = k.x[i + 1];
  const double g = raster.GridSize();
  if (c1 == c2) {
    if (x2 - x1 <= kNear) return;
    if (x2 - x1 > 0.5 * g) raster.SetCode(r, c1, code);
    BoundaryComputation(raster, polygon, r, c1, code, letters);
    return;
  }
  if (c1 > c2) return;
  const double dx1 = static_cast<double>(k.microX[i]) / kMicro - raster.CentreX(c1);
  const double dx2 = static_cast<double>(k.microX[i + 1]) / kMicro - raster.CentreX(c2);
  const int lastColumn = raster.Columns();
  for (int c = c1; c <= c2; ++c) {
    if ((c > c1 && c < c2) || c == 1 || c == lastColumn) {
      raster.SetCode(r, c, code);
    } else if ((c == c1 && std::fabs(dx1) < kNear) || (c == c2 && std::fabs(dx2) < kNear)) {
      BoundaryComputation(raster, polygon, r, c, code, letters);
    } else if ((c == c1 && dx1 < -kNear) || (c == c2 && dx2 > kNear)) {
      raster.SetCode(r, c, code);
    }
  }
}

}  // namespace

void SortCrossings(std::vector<int>& columns, std::vector<std::int64_t>& microX, std::vector<double>& x) {
  const std::size_t n = x.size();
  for (std::size_t pass = 0; pass + 1 < n; ++pass) {
    for (std::size_t j = 0; j + 1 < n - pass; ++j) {
      if (x[j] > x[j + 1]) {
        std::swap(x[j], x[j + 1]);
        std::swap(columns[j], columns[j + 1]);
        std::swap(microX[j], microX[j + 1]);
      }
    }
  }
}

void ScanlineFill(RasterGrid& raster, const std::vector<Point>& polygon, char code,
                  const std::array<char, 5>& codeLetters) {
  // An outline of fewer than three vertices (a failed cut) covers nothing.
  if (polygon.size() < 3 || raster.Empty()) return;
  double ymin = polygon.front().y, ymax = polygon.front().y;
  for (const Point& p : polygon) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const int rowTop = raster.YToRow(ymax), rowBottom = raster.YToRow(ymin);
  // The scan segment reaches well beyond the raster on both sides.
  const double g = raster.GridSize();
  const double left = 2.0 * std::min(raster.LeftX(), -g), right = 2.0 * std::max(raster.RightX(), g);
  Crossings crossings;
  for (int r = rowTop; r <= rowBottom; ++r) {
    const double ys = raster.CentreY(r);
    crossings.Clear();
    CollectCrossings(raster, polygon, Point{left, ys}, Point{right, ys}, crossings);
    SortCrossings(crossings.columns, crossings.microX, crossings.x);
    for (std::size_t i = 0; i + 1 < crossings.x.size(); i += 2) {
      FillPair(raster, polygon, r, crossings, i, code, codeLetters);
    }
  }
}

}  // namespace nemba
