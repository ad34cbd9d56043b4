// PillarSite and GridCell: where an AMZ pillar and a reference pillar lie on the raster.
#pragma once

#include <cstdint>

namespace nemba {

// A raster cell: row counted from the top (1 = top row, the solver's row ny) and column
// from the left (= the solver's i). (0, 0) is a cell that was not located.
struct GridCell {
  std::int32_t row = 0;
  std::int32_t column = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// One AMZ pillar of the pillar-site table.
struct PillarSite {
  std::int32_t gridRow = 0;      // raster row of the pillar's vertex mean
  std::int32_t gridColumn = 0;   // raster column of the pillar's vertex mean
  std::int32_t rowIndex = 0;     // AMZ pillar row r, 1..rows
  std::int32_t columnIndex = 0;  // layout pillar column k
  double area = 0.0;             // the pillar's share of the AMZ area, ft^2
  double areaFraction = 0.0;     // area / AMZ area
};

}  // namespace nemba
