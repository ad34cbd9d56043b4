// RasterMaterials: what the raster and the yield zones need to know of a case's material table.
#pragma once

#include <array>

#include "lib/builder/materialletters.h"

namespace nemba {

// Filled by the material models from their table before a step is rasterised.
struct RasterMaterials {
  int materialCount = 0;  // n = 2·nYZ + 4; decides the gob letters (GobCodeLetters)
  int nYZ = 0;            // yield zones, 0..24
  // Material types as the solver defines them (1 linear elastic coal, 3 elastic-plastic,
  // 4..6 gob); material m at [m - 1], 0 for an undefined material.
  std::array<int, kMaxMaterials> types{};
  int coalMaterialCount = 0;  // coal materials the material count found defined
  int coalFirst = 0;          // first material of the coal set (1); 0 when not defined
  int coalLast = 0;           // last material of the coal set (2·nYZ + 1); 0 when not defined
};

}  // namespace nemba
