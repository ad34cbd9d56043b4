// Scan-line fill of one outline into the raster: span centres decide, boundary cells by clipped area.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lib/builder/rastergrid.h"

namespace nemba {

// Gives `code` to the cells that `polygon` covers. For each row between the rows of
// the outline's top and bottom, the outline is crossed with the row's centre line;
// crossing pairs give spans whose inner cells take the code, an end cell takes it when
// its centre lies inside the span by more than 1e-7, and a cell holding both crossings
// of a pair, or whose centre lies within 1e-7 of a crossing, takes it when the clipped
// area of the outline (accumulated over the step: coal for 'A', gob for a gob letter of
// `codeLetters`[2..4]) exceeds half the cell by at least 1e-7.
void ScanlineFill(RasterGrid& raster, const std::vector<Point>& polygon, char code,
                  const std::array<char, 5>& codeLetters);

// Sorts x ascending (bubble sort; equal values keep their order) and carries the column
// and micro-x arrays along.
void SortCrossings(std::vector<int>& columns, std::vector<std::int64_t>& microX, std::vector<double>& x);

}  // namespace nemba
