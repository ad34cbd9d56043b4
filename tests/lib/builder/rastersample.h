// A hand-filled pillar-site table, zone lists and reference cells for the hand-over tests.
//
// Kept apart from the test: the raster and solver headers cannot share a file.
#pragma once

namespace nemba {
class CKOVRADat;
}

namespace nemba::testing_support {

// Load condition 3, three entries, row C present; one AMZ row of two sites (cells (2, 3)
// and (2, 6), area fractions 0.25 and 0.75), side 3 barrier cells (3, 4) and (3, 5),
// entry ends (1, 3) and (1, 6), row C reference cell (7, 8).
void FillSampleRasterModel(CKOVRADat& kovra);

}  // namespace nemba::testing_support
