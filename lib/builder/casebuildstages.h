// The replaceable stages of one case's model build, called in order by CKOVRADat::RunCase.
//
// Each stage is one function over the case object. The grid, layout, model-input and
// check-report code plug in by setting their member of DefaultCaseBuildStages(). Tests
// pass their own stages to check the step codes and messages.
#pragma once

#include <functional>

namespace nemba {

class CKOVRADat;

// true on success. A failing stage writes its own message first (CKOVRADat::WriteErrorToOut);
// the step that called it then writes the step's message over it.
using BuildStage = std::function<bool(CKOVRADat&)>;

struct CaseBuildStages {
  // Chooses CKOVRADat::GridSize (feet) and the model extents.
  BuildStage CalcGridSize;
  // Builds the layout and the pillar and gob polygons and draws the ".DXF".
  BuildStage GenerateCoordsAndDxf;
  // Writes the ".INP" header with the material table; sets CKOVRADat::nx and ny.
  BuildStage WriteInpHeader;
  // Rasterises and appends the grid of mining step CKOVRADat::MiningStep to the ".INP".
  BuildStage WriteInpGrid;
  // Writes the check report into the case ".OUT"; returns 0 on success, else a code.
  std::function<int(CKOVRADat&)> WriteCheckReport;
  // Frees the working tables after a successful build; what the solver takes over stays
  // until CKOVRADat::Reset. May be empty.
  std::function<void(CKOVRADat&)> FreeWorkingData;
};

// The stages the library runs.
CaseBuildStages DefaultCaseBuildStages();

}  // namespace nemba
