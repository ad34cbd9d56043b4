// The clipping library behind a thin facade: the area of an outline inside a grid cell.
#pragma once

#include <optional>
#include <vector>

#include "lib/builder/vertexlist.h"

namespace nemba {

// The area (ft^2) of `polygon` (closed implicitly) inside the axis-parallel square
// x0..x1, y0..y1: an even-odd intersection of the two, every coordinate multiplied by
// 1000 and rounded to a 64-bit integer (halves away from zero), the signed areas of
// the result polygons (fewer than three vertices count 0) summed and divided by 1000
// twice. nullopt when a coordinate is not finite or too large for the library.
std::optional<double> ClippedAreaInSquare(const std::vector<Point>& polygon, double x0, double y0, double x1,
                                          double y1);

}  // namespace nemba
