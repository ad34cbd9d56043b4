// The pillar and gob polygons of a case, gathered while the outlines are drawn into the case's ".DXF".
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "lib/builder/caseinputs.h"
#include "lib/builder/cdrawing.h"
#include "lib/builder/errorsink.h"
#include "lib/builder/panellayout.h"

namespace nemba {

// Every outline of the drawing with at least three vertices, in drawing
// order, in feet in the layout frame. Outlines without vertices (a failed
// cut) are neither drawn nor collected.
struct PanelOutlines {
  std::vector<std::vector<Point>> PillarPolygons;  // "Pillar" layer
  int PillarPolygonCount = 0;
  std::array<std::vector<Point>, 5> GobPolygons;  // [2] active, [3] first side, [4] second side
  int GobPolygonCount = 0;
  std::array<int, 5> GobPresent{};  // 1 when that gob's outline was collected
};

// Runs the layout generator, then draws every outline of the loading condition
// as a closed polyline ("Pillar" colour 250, "Gob" colour 211, line type
// "Continuous", text style "Style1") while collecting the polygons, and saves
// the drawing at dxfPath (coordinates divided by 3.28083989501312 for a metric
// case). false after a message. The layout must have been made from `in`.
bool GenerateCoordsAndDxf(const CaseInputs& in, PanelLayout& layout, PanelOutlines& outlines,
                          const std::filesystem::path& dxfPath, const DrawingFactory& makeDrawing,
                          const ErrorSink& errors);

// The walk alone: draws the outlines of an already generated layout and
// collects the polygons; false after a message.
bool WalkOutlines(const CaseInputs& in, const PanelLayout& layout, CDrawing& drawing, PanelOutlines& outlines,
                  const ErrorSink& errors);

}  // namespace nemba
