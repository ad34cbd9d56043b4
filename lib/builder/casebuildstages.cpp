// The build stages the library runs; a stage not built yet fails with its own message.
#include "lib/builder/casebuildstages.h"

#include <string>

#include "lib/builder/ckovradat.h"
#include "lib/builder/panelmodelstages.h"

namespace nemba {
namespace {

BuildStage Unavailable(const char* name) {
  return [name](CKOVRADat& kovra) {
    kovra.WriteErrorToOut(std::string(name) + " is not available in this build - KOVRA_N_NA\n");
    return false;
  };
}

}  // namespace

CaseBuildStages DefaultCaseBuildStages() {
  CaseBuildStages stages;
  stages.CalcGridSize = CalcGridSizeStage;
  stages.GenerateCoordsAndDxf = [](CKOVRADat& kovra) { return GenerateCoordsAndDxfStage(kovra); };
  stages.WriteInpHeader = Unavailable("Material models and model input header");
  stages.WriteInpGrid = Unavailable("Cell raster");
  stages.WriteCheckReport = [](CKOVRADat& kovra) {
    kovra.WriteErrorToOut("Check report is not available in this build - KOVRA_N_NA\n");
    return 1;
  };
  return stages;
}

}  // namespace nemba
