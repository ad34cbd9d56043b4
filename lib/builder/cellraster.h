// The cell raster of a case's mining steps: dimensions, the coded raster, yield zones and marking in one
// call.
//
// Use from the model input writer (".INP"):
//   - in the material defaults step: SetRasterDimensions(kovra) (sets kovra.nx, kovra.ny
//     to C and R; the header then cuts them to multiples of 10);
//   - per mining step (kovra.MiningStep set): RasterizeStep(kovra, materials, codes), then
//     write codes[r][c] for r = 1..ny (row 1 first), c = 1..nx, then FreeRaster(kovra).
// Everything is kept in kovra.stageData.Get<RasterModel>() (rastermodel.h).
#pragma once

#include "lib/builder/rastermaterials.h"
#include "lib/builder/rastermodel.h"
#include "lib/solver/arrays.h"

namespace nemba {

class CKOVRADat;

// The raster dimensions of the case from its model frame and kovra.GridSize; sets
// kovra.nx := C and kovra.ny := R. false after kTooManyCellsMessage (more than
// 25 million cells, e.g. a user grid size far below the model's scale) or
// "Fail to generate cell - KOVRA_Cell_s0_p\n" (no layout, or no cells), or after
// the message of CheckRunResources when the run would not fit in the free memory
// or the case folder's free disk. Needs the PanelModel of the layout stage.
bool SetRasterDimensions(CKOVRADat& kovra);

// Generates the raster of kovra.MiningStep and fills it from the pillar and gob
// polygons: pillars 'A'; gobs 2..LCOND with their letter, the active gob 'A' in step 1.
// In step 1 it also locates the pillar sites, entry ends, zone cells and zone ends.
// false when the raster cannot be generated or the AMZ breadth asks for more pillar rows
// than a layout may hold, after its own line and
// "Fail to generate cell - KOVRA_CellRaster_ci_p1\n".
bool CellRaster(CKOVRADat& kovra, int materialCount);

// The step's code grid: the raster's codes of rows 1..ny and columns 1..nx with the
// yield-zone letters added (codes is made anew, [1..ny][1..nx]). false after
// " Insufficient Coal Material Models for Yield Zone Generation " or
// "Materials for this set are not defined": the case fails then.
bool GenerateYieldZones(CKOVRADat& kovra, const RasterMaterials& materials, CMatrix& codes);

// Marks 'A' cells as 'B' below the pillar line, then in the zone cells (step's code grid).
void MarkStepCodes(CKOVRADat& kovra, CMatrix& codes);

// Results of RasterizeStep.
enum class RasterStepResult {
  kOk = 0,
  kRasterFailed = 1,      // the raster could not be made (message written)
  kYieldZonesFailed = 2,  // the yield zones refused the materials (message written)
};

// CellRaster, GenerateYieldZones and MarkStepCodes for kovra.MiningStep.
RasterStepResult RasterizeStep(CKOVRADat& kovra, const RasterMaterials& materials, CMatrix& codes);

// Drops the step's raster; the located tables stay.
void FreeRaster(CKOVRADat& kovra);

}  // namespace nemba
