// The clipping library behind a thin facade: the area of an outline inside a grid cell.
#include "lib/builder/clipperfacade.h"

#include <clipper.hpp>
#include <cmath>

namespace nemba {
namespace {

constexpr double kScale = 1000.0;
// The library's own coordinate limit for 64-bit coordinates (its hiRange).
constexpr double kLargestCoordinate = 4.6e18;

bool Scaled(double v, ClipperLib::cInt& out) {
  const double scaled = v * kScale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kLargestCoordinate) return false;
  out = static_cast<ClipperLib::cInt>(std::llround(scaled));
  return true;
}

bool AppendScaled(ClipperLib::Path& path, double x, double y) {
  ClipperLib::cInt ix = 0, iy = 0;
  if (!Scaled(x, ix) || !Scaled(y, iy)) return false;
  path.emplace_back(ix, iy);
  return true;
}

}  // namespace

std::optional<double> ClippedAreaInSquare(const std::vector<Point>& polygon, double x0, double y0, double x1,
                                          double y1) {
  ClipperLib::Path subject;
  subject.reserve(polygon.size());
  for (const Point& p : polygon) {
    if (!AppendScaled(subject, p.x, p.y)) return std::nullopt;
  }
  ClipperLib::Path square;
  if (!AppendScaled(square, x0, y0) || !AppendScaled(square, x0, y1) || !AppendScaled(square, x1, y1) ||
      !AppendScaled(square, x1, y0)) {
    return std::nullopt;
  }
  ClipperLib::Paths solution;
  try {
    ClipperLib::Clipper clipper;
    // A degenerate path is refused by the library; the intersection is then empty.
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(square, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  } catch (const ClipperLib::clipperException&) {
    return std::nullopt;
  }
  double area = 0.0;
  for (const ClipperLib::Path& path : solution) {
    if (path.size() >= 3) area += ClipperLib::Area(path);
  }
  return area / kScale / kScale;
}

}  // namespace nemba
