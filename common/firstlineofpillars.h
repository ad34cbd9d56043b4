// The first line of pillars of a panel: the chevron (or, with square crosscuts, the straight
// row) that the library's layout copies along the entries. The library lays its pillars out
// with this code; the program calls the same code before the run, so that its layout limits
// judge the corners the library will draw. Feet throughout.
#pragma once

#include <array>
#include <vector>

#include "common/gridsizesearch.h"

namespace kvnm {

struct LinePoint {
  double x = 0.0;
  double y = 0.0;
};

// A pillar's corners: 0 the upper and 1 the lower end of its rib on the panel's left, 2 the
// lower and 3 the upper end of its other rib (past the apex the numbering is mirrored, as the
// library's outlines are).
using PillarCorners = std::array<LinePoint, 4>;

// The layout columns [1..nEntries - 1] ([0] unused) of the case (its angle, entry width,
// pillar widths and rib length) with its entry centre distances [1..9], from the panel's
// origin: the first column's upper left corner half an entry right of it and below the
// crosscut's centre line through it, each further column moved by its centre distance (and by
// the apex entry across the apex, after half the columns rounded up), its two ribs separately,
// for entry spacings may differ.
std::vector<PillarCorners> FirstLineOfPillars(const GridCase& c,
                                              const std::array<double, kGridMaxEntries>& centresFt,
                                              LinePoint origin);

}  // namespace kvnm
