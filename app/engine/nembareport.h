// Report pages of the laminated model: its stability factors and its pillar, barrier and remnant pages.
#pragma once

#include "app/engine/nembasummaryreader.h"
#include "app/engine/reportpages.h"
#include "app/project/projectparms.h"

namespace kovra {

// The loading condition the pages are written for, from the record's 0..3:
// 1..4 (a record value of 4 gives 3, any other value 0: no stability-factor rows).
int NembaPageLoadingCondition(const ProjectParms& calcParms);

// Pages 1 to 4 of the laminated model alone from `results` of a checked
// summary. Page 5 and the warnings text, which belong to the traditional
// report, are emptied. `units` is the project's unit system (0 English, 1 Metric).
void BuildNembaReport(ReportPages& pages, const NembaResults& results, const ProjectParms& calcParms,
                      int units);

// Pages 2 to 4, shared by the laminated and the comparison report: pillar
// strengths as read; barrier and remnant areas in the unit their label names,
// strengths as read and loads in tons (English) or kN (Metric).
void WriteNembaDetailPages(ReportPages& pages, const NembaResults& results, const ProjectParms& calcParms,
                           int units);

}  // namespace kovra
