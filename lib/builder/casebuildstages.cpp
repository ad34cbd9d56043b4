// The build stages the library runs.
#include "lib/builder/casebuildstages.h"

#include "lib/builder/checkreport.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/inpwriter.h"
#include "lib/builder/panelmodelstages.h"

namespace nemba {
CaseBuildStages DefaultCaseBuildStages() {
  CaseBuildStages stages;
  stages.CalcGridSize = CalcGridSizeStage;
  // GenerateCoordsAndDxfStage and WriteInpHeader are wrapped in lambdas taking CKOVRADat&, so each
  // fits BuildStage.
  stages.GenerateCoordsAndDxf = [](CKOVRADat& kovra) { return GenerateCoordsAndDxfStage(kovra); };
  stages.WriteInpHeader = [](CKOVRADat& kovra) { return WriteInpHeader(kovra); };
  stages.WriteInpGrid = WriteInpGrid;
  stages.WriteCheckReport = WriteCheckReport;
  // FreeWorkingData is left unset, which the header allows.
  return stages;
}

}  // namespace nemba
