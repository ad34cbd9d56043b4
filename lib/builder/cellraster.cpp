// The cell raster of a case's mining steps: dimensions, the coded raster, yield zones and marking.
#include "lib/builder/cellraster.h"

#include <string>

#include "lib/builder/activegobcrosscut.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/gridmarking.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/builder/scanlinefill.h"
#include "lib/builder/yieldzones.h"
#include "lib/solver/messagebox.h"

namespace nemba {
namespace {

constexpr const char* kNoCellsMessage = "Fail to generate cell - KOVRA_Cell_s0_p\n";

ErrorSink CaseOut(CKOVRADat& kovra) {
  return [&kovra](const std::string& message) { kovra.WriteErrorToOut(message); };
}

const PanelLayout* LayoutOf(CKOVRADat& kovra) {
  const PanelModel* panel = kovra.stageData.Find<PanelModel>();
  return panel ? panel->layout.get() : nullptr;
}

// Pillars first, then the gobs of the loading condition, so that a gob overrides.
void FillFromOutlines(CKOVRADat& kovra, const PanelOutlines& outlines, RasterModel& model) {
  for (int i = 0; i < outlines.PillarPolygonCount && i < static_cast<int>(outlines.PillarPolygons.size());
       ++i) {
    ScanlineFill(model.raster, outlines.PillarPolygons[static_cast<std::size_t>(i)], kCoalCode,
                 model.CodeLetters);
  }
  if (kovra.LCOND == 1) return;
  for (int k = 2; k <= kovra.LCOND && k <= 4; ++k) {
    if (outlines.GobPresent[static_cast<std::size_t>(k)] != 1) continue;
    // During development the active gob's area is still coal.
    const char code =
        (k == 2 && kovra.MiningStep == 1) ? kCoalCode : model.CodeLetters[static_cast<std::size_t>(k)];
    ScanlineFill(model.raster, outlines.GobPolygons[static_cast<std::size_t>(k)], code, model.CodeLetters);
  }
}

bool Locate(CKOVRADat& kovra, const PanelLayout& layout, RasterModel& model) {
  const RasterGrid& raster = model.raster;
  if (!LocatePillars(kovra, layout, raster, model, CaseOut(kovra))) return false;
  LocateEntryEnds(kovra, layout, raster, model);
  FindCellsInZones(kovra, layout, raster, model);
  LocateZoneEnds(kovra, layout, raster, model);
  model.located = true;
  return true;
}

}  // namespace

bool SetRasterDimensions(CKOVRADat& kovra) {
  const PanelLayout* layout = LayoutOf(kovra);
  if (!layout || !(kovra.GridSize > 0.0)) {
    kovra.WriteErrorToOut(kNoCellsMessage);
    return false;
  }
  const RasterDimensions dims = RasterDimensionsOf(layout->frame, kovra.GridSize);
  if (dims.CellCount() > kMaxRasterCells) {
    kovra.WriteErrorToOut(kTooManyCellsMessage);
    return false;
  }
  if (dims.Columns() < 1 || dims.Rows() < 1) {
    kovra.WriteErrorToOut(kNoCellsMessage);
    return false;
  }
  // Before any array of this size exists or any file of it is written: a run that
  // cannot fit fails now with the reason, not later in an allocation or a full disk.
  const int steps = kovra.LCOND == 1 ? 1 : 2;
  // The case ".OUT" is written over by the failed step's own message, so the reason
  // also goes out as a message box line, which the program shows with the failure.
  if (const auto problem =
          CheckRunResources(FootprintOf(dims.CellCount(), steps), kovra.caseFolder, kovra.resources)) {
    kovra.WriteErrorToOut(*problem);
    ShowMessageBox(*problem);
    return false;
  }
  kovra.stageData.Get<RasterModel>().dimensions = dims;
  kovra.nx = dims.Columns();
  kovra.ny = dims.Rows();
  return true;
}

bool CellRaster(CKOVRADat& kovra, int materialCount) {
  RasterModel& model = kovra.stageData.Get<RasterModel>();
  const PanelModel* panel = kovra.stageData.Find<PanelModel>();
  const PanelLayout* layout = LayoutOf(kovra);
  model.CodeLetters = GobCodeLetters(materialCount);
  const ErrorSink errors = CaseOut(kovra);
  if (!layout) errors(kNoCellsMessage);
  if (!layout || !model.raster.Generate(model.dimensions, kovra.nx, kovra.ny, kovra.LCOND, errors)) {
    errors("Fail to generate cell - KOVRA_CellRaster_ci_p1\n");
    return false;
  }
  FillFromOutlines(kovra, panel->outlines, model);
  if (kovra.MiningStep == 1)
    model.GobCrosscutCells =
        CrosscutCellsAtActiveGob(kovra, *layout, panel->outlines, model.raster, model.CodeLetters);
  for (const GridCell& cell : model.GobCrosscutCells) model.raster.SetCode(cell.row, cell.column, kOpenCode);
  if (kovra.MiningStep == 1 && !Locate(kovra, *layout, model)) {
    errors("Fail to generate cell - KOVRA_CellRaster_ci_p1\n");
    return false;
  }
  return true;
}

bool GenerateYieldZones(CKOVRADat& kovra, const RasterMaterials& materials, CMatrix& codes) {
  RasterModel& model = kovra.stageData.Get<RasterModel>();
  const RasterGrid& raster = model.raster;
  if (raster.Empty()) {
    kovra.WriteErrorToOut(kNoCellsMessage);
    return false;
  }
  const int ny = raster.ny(), nx = raster.nx();
  codes = cmatrix(ny, nx);
  for (int r = 1; r <= ny; ++r) {
    for (int c = 1; c <= nx; ++c) codes[r][c] = raster.Code(r, c);
  }
  return PeelYieldZones(codes, materials, CaseOut(kovra));
}

void MarkStepCodes(CKOVRADat& kovra, CMatrix& codes) {
  const RasterModel& model = kovra.stageData.Get<RasterModel>();
  const PanelLayout* layout = LayoutOf(kovra);
  if (!layout || model.raster.Empty()) return;
  MarkCellsAtLineOfPillars(kovra, *layout, model.raster, codes);
  MarkZoneCells(kovra, model, codes);
}

RasterStepResult RasterizeStep(CKOVRADat& kovra, const RasterMaterials& materials, CMatrix& codes) {
  if (!CellRaster(kovra, materials.materialCount)) return RasterStepResult::kRasterFailed;
  if (!GenerateYieldZones(kovra, materials, codes)) return RasterStepResult::kYieldZonesFailed;
  MarkStepCodes(kovra, codes);
  return RasterStepResult::kOk;
}

void FreeRaster(CKOVRADat& kovra) {
  if (RasterModel* model = kovra.stageData.Find<RasterModel>()) model->raster.Clear();
}

}  // namespace nemba
