// The grid-size and layout-with-drawing stages of a case's build.
#include "lib/builder/panelmodelstages.h"

#include <string>

#include "lib/builder/ckovradat.h"

namespace nemba {
namespace {

// Every stage message goes through this sink to the case ".OUT" via WriteErrorToOut. The lambda
// keeps a reference to kovra, so the sink must not be used after the case is gone.
ErrorSink CaseOut(CKOVRADat& kovra) {
  return [&kovra](const std::string& message) { kovra.WriteErrorToOut(message); };
}

}  // namespace

bool CalcGridSizeStage(CKOVRADat& kovra) {
  PanelModel& model = kovra.stageData.Get<PanelModel>();
  const bool ok = CalcGridSize(kovra, model.grid, CaseOut(kovra));
  // A failed sizing leaves kovra.GridSize at 0 rather than a partly chosen value.
  kovra.GridSize = ok ? model.grid.GridSize : 0.0;
  return ok;
}

bool GenerateCoordsAndDxfStage(CKOVRADat& kovra, const DrawingFactory& makeDrawing) {
  PanelModel& model = kovra.stageData.Get<PanelModel>();
  // This replaces any earlier layout. The new layout reads model.grid, so it sees whatever the
  // grid-size stage left there.
  model.layout = std::make_unique<PanelLayout>(kovra, model.grid, CaseOut(kovra));
  const std::filesystem::path dxfPath = kovra.CaseFile(kvnm::CaseFolderFile::kDrawing);
  // The path is recorded before drawing, so it is set even when the drawing later fails.
  kovra.currentOutputPath = dxfPath;
  return GenerateCoordsAndDxf(kovra, *model.layout, model.outlines, dxfPath, makeDrawing, CaseOut(kovra));
}

}  // namespace nemba
