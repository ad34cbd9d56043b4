// The grid-size and layout-with-drawing stages of a case's build, and the record they leave with the case.
#pragma once

#include <memory>

#include "lib/builder/cdrawing.h"
#include "lib/builder/gridsize.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/paneloutlines.h"

namespace nemba {

class CKOVRADat;

// What the two stages leave with the case (kovra.stageData.Get<PanelModel>()):
// the grid-size values, the layout of every outline and the polygon lists that
// the cell raster fills the grid from. All in feet.
struct PanelModel {
  GridSizeData grid;
  std::unique_ptr<PanelLayout> layout;  // made by the layout stage; refers to the case and `grid`
  PanelOutlines outlines;
};

// Chooses the grid size (sets kovra.GridSize) and the model extents; messages
// go to the case ".OUT". Zeroes the inputs the loading condition does not use.
bool CalcGridSizeStage(CKOVRADat& kovra);

// Generates the layout, draws the case's ".DXF" in the case folder and
// gathers the polygons. `makeDrawing` lets tests make the drawing fail.
bool GenerateCoordsAndDxfStage(CKOVRADat& kovra, const DrawingFactory& makeDrawing = DefaultDrawingFactory());

}  // namespace nemba
