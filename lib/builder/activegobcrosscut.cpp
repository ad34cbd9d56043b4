// Cells of the active gob that a coarse grid put against the first pillar line's coal.
#include "lib/builder/activegobcrosscut.h"

#include <string>

#include "lib/builder/gridmarking.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/scanlinefill.h"

namespace nemba {
namespace {

// A raster of the same cells as `like` holding nothing but the fill of `polygons` with `code`.
RasterGrid FillAlone(const RasterGrid& like, int lcond, const std::vector<std::vector<Point>>& polygons,
                     char code, const std::array<char, 5>& codeLetters) {
  // The raster is given only the dimensions and element counts of `like`. Generate's messages go
  // to a sink that drops them, so a failure here is silent. The raster is returned as it is, and
  // the caller's Empty() checks decide whether it is used.
  RasterGrid raster;
  if (!raster.Generate(like.Dimensions(), like.nx(), like.ny(), lcond, [](const std::string&) {}))
    return raster;
  for (const std::vector<Point>& polygon : polygons) ScanlineFill(raster, polygon, code, codeLetters);
  return raster;
}

}  // namespace

std::vector<GridCell> CrosscutCellsAtActiveGob(const CaseInputs& in, const PanelLayout& layout,
                                               const PanelOutlines& outlines, const RasterGrid& raster,
                                               const std::array<char, 5>& codeLetters) {
  // There is nothing to keep open when LCOND is 1 (no gob), when the active gob (index 2) is
  // absent, or when the case raster is empty.
  if (in.LCOND < 2 || outlines.GobPresent[2] != 1 || raster.Empty()) return {};
  std::vector<std::vector<Point>> pillars;
  for (const VertexList* outline : MeasuredPillarOutlines(in, layout)) pillars.push_back(outline->Points());
  if (pillars.empty()) return {};
  const char gobCode = codeLetters[2];
  // The gob and the pillar coal each get a raster of their own. In the case raster a gob fill
  // overrides pillar coal, which would hide the very contact sought here.
  const RasterGrid gob = FillAlone(raster, in.LCOND, {outlines.GobPolygons[2]}, gobCode, codeLetters);
  const RasterGrid coal = FillAlone(raster, in.LCOND, pillars, kCoalCode, codeLetters);
  if (gob.Empty() || coal.Empty()) return {};

  const int nx = raster.nx(), ny = raster.ny();
  // A neighbour outside rows 1..ny or columns 1..nx counts as no coal, so edge cells never read
  // past the grid. A cell in both fills is gob, not pillar coal.
  const auto pillarCoal = [&](int r, int c) {
    return r >= 1 && r <= ny && c >= 1 && c <= nx && coal.Code(r, c) == kCoalCode &&
           gob.Code(r, c) != gobCode;
  };
  std::vector<GridCell> cells;
  for (int r = 1; r <= ny; ++r) {
    for (int c = 1; c <= nx; ++c) {
      if (gob.Code(r, c) != gobCode) continue;
      // Only side contact counts. Gob cell (5,7) with pillar coal at (6,7) is kept, but one
      // touching coal only at (6,8) diagonally is not.
      if (pillarCoal(r + 1, c) || pillarCoal(r - 1, c) || pillarCoal(r, c + 1) || pillarCoal(r, c - 1))
        cells.push_back({r, c});
    }
  }
  return cells;
}

}  // namespace nemba
