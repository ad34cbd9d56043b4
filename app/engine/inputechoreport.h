// Report page 0: the echo of every input of the working record.
#pragma once

#include "app/engine/reportpages.h"
#include "app/project/projectstate.h"

namespace kovra {

struct ProgramOptions;

// Rebuilds page 0 from project.CalcParms, the project's file name, title,
// description (wrapped on a copy; the project is not changed) and unit system.
// The module header, file and units lines are written when PrintModuleHeader is 1.
void LoadOutBuf0(ReportPages& pages, const ProjectState& project, const ProgramOptions& options);

}  // namespace kovra
