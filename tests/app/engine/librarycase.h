// The laminated library's own checks of one record, short of solving: the case
// line's parsing, the calibration with its plausibility checks and the grid
// size, and the layout of every pillar and gob outline (drawn in memory).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/engine/casefilewriter.h"
#include "common/caserecordlayout.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/gridsize.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/paneloutlines.h"

namespace kovra::test {

// A drawing the library draws into and never writes.
class UnsavedDrawing : public nemba::CDrawing {
public:
  bool Save(const std::filesystem::path&, bool) const override { return true; }
};

// Why the library refuses the case line of `record` (unit system `units`) before
// it solves, or "" when it takes it.
inline std::string LibraryRefusal(const ProjectParms& record, int units) {
  nemba::CaseInputs in;
  const nemba::CaseParseResult parsed =
      nemba::ParseCaseRecord(kvnm::SplitCaseRecord(NembaInputLine(record, units)), in);
  if (parsed.code != 0) return parsed.message;
  std::string messages;
  const nemba::ErrorSink sink = [&messages](const std::string& m) { messages += m; };
  nemba::GridSizeData grid;
  if (!nemba::CalcGridSize(in, grid, sink)) return messages.empty() ? "no grid size" : messages;
  nemba::PanelLayout layout(in, grid, sink);
  nemba::PanelOutlines outlines;
  const nemba::DrawingFactory unsaved = [] { return std::make_unique<UnsavedDrawing>(); };
  if (!nemba::GenerateCoordsAndDxf(in, layout, outlines, "unsaved.DXF", unsaved, sink))
    return messages.empty() ? "no layout" : messages;
  return "";
}

// The element (ft) the library's grid search chooses for `record`, 0 where it stops before.
inline double LibraryGridSize(const ProjectParms& record, int units) {
  nemba::CaseInputs in;
  if (nemba::ParseCaseRecord(kvnm::SplitCaseRecord(NembaInputLine(record, units)), in).code != 0) return 0;
  const nemba::ErrorSink ignore = [](const std::string&) {};
  nemba::GridSizeData grid;
  if (!nemba::CalcGridSizeRange(in, grid, ignore)) return 0;
  nemba::SearchGridSize(in, grid, ignore);
  return grid.GridSize;
}

// How the gob's modulus is found: a stand-in value (no code of the grid depends on it),
// or the library's own calibration, which takes a moment per gob and may fail.
enum class GobCalibration { kStandIn, kReal };

// The pillars whose values the results summary reads that the library's model of
// `record` (unit system `units`) does not hold whole, one line each: the library's
// case stages up to the rasterised mining steps, then each reference cell's group of
// 4-neighbour non-open cells, as the solver groups them, must hold yielding coal only,
// stay off the model's edge, and belong to no other pillar. "" when every one stands
// whole; "refused: " and the case's messages when the library stops before its grids.
std::string LostPillars(const ProjectParms& record, int units,
                        GobCalibration calibration = GobCalibration::kStandIn);

}  // namespace kovra::test
