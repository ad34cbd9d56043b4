// Element counts of the model input file: the cut to multiples of 10 and where it must stop.
#include "lib/builder/elementcounts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lib/builder/gridmarking.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/scanlinefill.h"

namespace nemba {
namespace {

struct CoalReach {
  int lastRow = 0;
  int lastColumn = 0;
};

// How far down and right the coal of `outlines` reaches in a raster of `dims` written with
// `counts` (lookups clamp to them, so coal beyond the counts lands in their last row or
// column). Nothing when no such raster can be made; the case's own raster then reports why.
std::optional<CoalReach> CoalReachOf(const RasterDimensions& dims, const ElementCounts& counts, int lcond,
                                     const std::vector<const VertexList*>& outlines) {
  RasterGrid raster;
  if (!raster.Generate(dims, counts.nx, counts.ny, lcond, [](const std::string&) {})) return std::nullopt;
  const std::array<char, 5> coalOnly{'\0', kCoalCode, '\0', '\0', '\0'};
  for (const VertexList* outline : outlines) ScanlineFill(raster, outline->Points(), kCoalCode, coalOnly);
  CoalReach reach;
  for (int r = 1; r <= counts.ny; ++r) {
    for (int c = 1; c <= counts.nx; ++c) {
      if (raster.Code(r, c) != kCoalCode) continue;
      reach.lastRow = std::max(reach.lastRow, r);
      reach.lastColumn = std::max(reach.lastColumn, c);
    }
  }
  return reach;
}

}  // namespace

ElementCounts CutElementCounts(int columns, int rows) {
  return {columns / 10 * 10, rows / 10 * 10};
}

ElementCounts WrittenElementCounts(const RasterDimensions& dims, const CaseInputs& in,
                                   const PanelLayout& layout) {
  const ElementCounts whole{dims.Columns(), dims.Rows()};
  const ElementCounts cut = CutElementCounts(whole.nx, whole.ny);
  if ((cut.nx == whole.nx && cut.ny == whole.ny) || cut.nx < 1 || cut.ny < 1) return cut;
  const std::vector<const VertexList*> outlines = MeasuredPillarOutlines(in, layout);
  if (outlines.empty()) return cut;
  const std::optional<CoalReach> afterCut = CoalReachOf(dims, cut, in.LCOND, outlines);
  if (!afterCut) return cut;
  ElementCounts counts = cut;
  if (afterCut->lastRow >= cut.ny) counts.ny = whole.ny;
  if (afterCut->lastColumn >= cut.nx) counts.nx = whole.nx;
  return counts;
}

}  // namespace nemba
