// Grid marking and pillar location: ties the layout to the raster (pillar sites, zone cells, reference cells,
// 'B' marking).
#pragma once

#include <vector>

#include "lib/builder/caseinputs.h"
#include "lib/builder/errorsink.h"
#include "lib/builder/panellayout.h"
#include "lib/builder/rastermodel.h"
#include "lib/solver/arrays.h"

namespace nemba {

// The rows of the AMZ pillar-site table: under LCOND 1 with PHI 90 one row; else
// ceil(AMZBreadth / XC) with the fraction f the last row stands for (0 when the breadth
// is a whole number of crosscut spacings); none without a breadth. `tooMany` when the
// table would exceed the layout's row limit.
struct AmzPillarRows {
  int rows = 0;
  double fraction = 0.0;
  bool tooMany = false;
};
AmzPillarRows PillarSiteRowsOf(const CaseInputs& in);

// The rows of layout pillar column k (1..NE-1) whose values the results are read from,
// from the first pillar line down: the pillar-site rows in an AMZ column (at least one, one
// when the table would have too many), the first row (the pillar strength) elsewhere.
int MeasuredRows(const CaseInputs& in, int k);

// The outlines of the pillars whose values the results are read from: the pillar-site
// rows of every pillar column, the first row among them (the pillar strengths) always.
std::vector<const VertexList*> MeasuredPillarOutlines(const CaseInputs& in, const PanelLayout& layout);

// Location, in step 1 on the filled raster; each writes into `model`.

// The AMZ pillar-site table. Under LCOND 1 with PHI 90: one row over all NE - 1 columns;
// else rows = ceil(AMZBreadth / XC) over the AMZ columns (without the columns of rows A
// and B), the last row's share XC·f when the breadth leaves a fraction f. A pillar the
// layout does not have keeps cell (0, 0). false, after "Too many AMZ pillar rows, check
// the AMZ breadth - KOVRA_LP_RW1a\n", when the table would exceed the layout's row limit;
// no breadth (0 or less) gives a table without rows.
bool LocatePillars(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                   RasterModel& model, const ErrorSink& errors);
// EntryEnds[k] for every layout pillar column k = 1..NE - 1 (first pillar row).
void LocateEntryEnds(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                     RasterModel& model);
// The remnant and barrier zone cells of sides 3..LCOND (LCOND 3 and 4).
void FindCellsInZones(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                      RasterModel& model);
// ZoneEnds[3] and [4]: the first pillar of rows C and D when present with a width above 0.
void LocateZoneEnds(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                    RasterModel& model);

// Marking, in every step on the step's code grid [1..ny][1..nx] (after the yield zones).

// 'A' -> 'B' in each panel column from the row where the pillar line crosses it down to
// row ny - 1; the line lies 0.49·WE below the origin's crosscut centre line (a chevron
// for angled crosscuts).
void MarkCellsAtLineOfPillars(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                              CMatrix& codes);
// 'A' -> 'B' in every listed zone cell (LCOND 3 and 4).
void MarkZoneCells(const CaseInputs& in, const RasterModel& model, CMatrix& codes);

}  // namespace nemba
