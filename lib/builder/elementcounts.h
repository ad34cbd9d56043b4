// The element counts of the model input file: the raster's counts cut to multiples of 10
// where the cut leaves the pillars the results are read from whole.
#pragma once

#include "lib/builder/caseinputs.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/rastergrid.h"

namespace nemba {

struct ElementCounts {
  int nx = 0;
  int ny = 0;
};

// Each count cut down to a multiple of 10, as every model file is written.
ElementCounts CutElementCounts(int columns, int rows);

// The counts of the model file for a raster of `dims`. Each is CutElementCounts' unless
// that cut would leave coal of a measured pillar (MeasuredPillarOutlines) in the last
// written row or column: there the pillar would meet the model's edge, where the
// boundary mirrors it into the next one and the last row is never marked, so that its
// strength and factor would read 0. Such a count is not cut: the model keeps the whole
// frame, as its layout describes it.
ElementCounts WrittenElementCounts(const RasterDimensions& dims, const CaseInputs& in,
                                   const PanelLayout& layout);

}  // namespace nemba
