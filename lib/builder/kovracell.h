// KOVRA_Cell: one square cell of the raster with its corners, clipped areas and material code.
#pragma once

#include <array>

#include "lib/builder/materialletters.h"
#include "lib/builder/vertexlist.h"

namespace nemba {

// The raster keeps codes densely and areas only for cells that a boundary
// computation touched, and derives corners from its row and column edges; a
// KOVRA_Cell is the assembled view of one cell (RasterGrid::Cell).
struct KOVRA_Cell {
  // (x0, y0), (x0, y1), (x1, y1), (x1, y0), with x1 = x0 + g and y1 = y0 + g, feet.
  std::array<Point, 4> corners{};
  double coalArea = 0.0;   // coal ('A') area clipped into the cell this step, ft^2
  double gobArea = 0.0;    // gob area (any gob letter) clipped into the cell this step, ft^2
  double takenArea = 0.0;  // the area that made a boundary computation give the cell its code
  char code = kOpenCode;
};

}  // namespace nemba
