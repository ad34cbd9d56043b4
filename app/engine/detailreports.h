// Writers of the traditional model's detail pages 2 to 5: AMZ, pillar rows, barriers, remnants and leave
// rows.
//
// Each writer assigns its page afresh from the model after ConvertOutputUnits
// (loads and strengths in the report units, labels set) and changes nothing in
// the model. `calcParms` is the working record of the calculation.
#pragma once

#include <string>

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/projectparms.h"

namespace kovra {

// Page 2: AMZ data, R-factors and the load blocks of each pass.
void ReportAMZData(ReportPages& pages, const TraditionalModel& model, const ProjectParms& calcParms);

// Page 3: dimensions, strength and capacity of every pillar row; the plot
// reminder when `printPlotReminder` is 1.
void ReportPillarParameters(ReportPages& pages, const TraditionalModel& model, int printPlotReminder);

// Page 4: barrier pillars and their loads per pass ("***none***" without side gob).
void ReportBarrierPillars(ReportPages& pages, const TraditionalModel& model, const ProjectParms& calcParms);

// Page 5: remnant barriers between gobs and leave rows C and D ("***none***" without side gob).
void ReportRemnantAndLeavePillars(ReportPages& pages, const TraditionalModel& model,
                                  const ProjectParms& calcParms);

// Row marker of barrier or remnant b: "*" for 3 beside a left row C, "**" for 4
// beside a left row D, else nothing.
std::string BleederMarker(int b, const ProjectParms& calcParms);

}  // namespace kovra
