// Yield zones: coal cells next to openings and gobs take the yield-zone letters, layer by layer inward.
#pragma once

#include <string_view>

#include "lib/builder/errorsink.h"
#include "lib/builder/rastermaterials.h"
#include "lib/solver/arrays.h"

namespace nemba {

// Peels nYZ layers off the coal of `codes` ([1..ny][1..nx], the raster's codes) in place.
// Layer L (1 = at the rib) uses zone z = nYZ - L, materials m1 = 2z + 2 and m2 = 2z + 3:
// a coal cell ('A') with 1 to 3 of its eight neighbours in the layer's target set takes
// the letter of m1, with 4 or more that of m2. Layer 1's targets are '1' and the gob
// letters (materials of type 4 to 6); layer L's are the two letters of layer L - 1.
// Neighbours outside the grid never count. false, with codes unchanged, after
// " Insufficient Coal Material Models for Yield Zone Generation " (exactly one coal
// material) or "Materials for this set are not defined" (no coal range).
bool PeelYieldZones(CMatrix& codes, const RasterMaterials& materials, const ErrorSink& errors);

// Occurrences of pattern in text, searched from the left; after a match the search
// resumes past the match's end. 0 for an empty pattern.
int CountSubstring(std::string_view text, std::string_view pattern);

}  // namespace nemba
