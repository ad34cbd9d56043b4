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

// What the first line stands on, as the library holds the case: arrays follow the layout
// columns from 1.
struct FirstLineCase {
  double phiDeg = 90.0;
  double entryWidthFt = 0.0;
  double crosscutSpanFt = 0.0;     // the crosscut's opening along the entries
  double pillarRibLengthFt = 0.0;  // crosscut spacing less that span
  std::array<double, kGridMaxEntries> centresFt{};
  std::array<double, kGridMaxEntries> pillarWidthFt{};
  int nColumns = 1;     // entries less one
  int leftColumns = 1;  // columns up to the apex, half the columns rounded up
};

// Columns [1..nColumns] ([0] unused) from the panel's origin: the first column's upper left
// corner half an entry right of it and below the crosscut's centre line through it, each further
// column moved by its centre distance (and by the apex entry across the apex), its two ribs
// separately, for entry spacings may differ.
std::vector<PillarCorners> FirstLineOfPillars(const FirstLineCase& c, LinePoint origin);

}  // namespace kvnm
