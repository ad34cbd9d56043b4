// Element counts of the model input file: the cut to multiples of 10 and where it must stop.
#include "lib/builder/elementcounts.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lib/builder/gridmarking.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/scanlinefill.h"

namespace nemba {
namespace {

// Where the coal of `outlines` meets the edge of a raster of `dims` written with `counts`.
struct EdgeCoal {
  bool lastRow = false;
  bool lastColumn = false;
};

// Lookups clamp to the counts, so coal beyond them lands in their last row or column:
// those two lines tell whether the outlines reach the edge. Nothing when no such raster
// can be made; the case's own raster then reports why.
std::optional<EdgeCoal> EdgeCoalOf(const RasterDimensions& dims, const ElementCounts& counts, int lcond,
                                   const std::vector<const VertexList*>& outlines) {
  RasterGrid raster;
  if (!raster.Generate(dims, counts.nx, counts.ny, lcond, [](const std::string&) {})) return std::nullopt;
  const std::array<char, 5> coalOnly{'\0', kCoalCode, '\0', '\0', '\0'};
  for (const VertexList* outline : outlines) ScanlineFill(raster, outline->Points(), kCoalCode, coalOnly);
  EdgeCoal edge;
  for (int c = 1; c <= counts.nx && !edge.lastRow; ++c) edge.lastRow = raster.Code(counts.ny, c) == kCoalCode;
  for (int r = 1; r <= counts.ny && !edge.lastColumn; ++r)
    edge.lastColumn = raster.Code(r, counts.nx) == kCoalCode;
  return edge;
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
  const std::optional<EdgeCoal> edge = EdgeCoalOf(dims, cut, in.LCOND, outlines);
  if (!edge) return cut;
  ElementCounts counts = cut;
  if (edge->lastRow) counts.ny = whole.ny;
  if (edge->lastColumn) counts.nx = whole.nx;
  return counts;
}

}  // namespace nemba
