// Report page 3: dimensions, strength and load-bearing capacity of the pillar rows.
#include <algorithm>
#include <string>

#include "app/engine/detailreports.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

// Writes the pillar-row page into pages.OutBuf. When printPlotReminder is 1, it also appends a
// hint about the capacity plot.
void ReportPillarParameters(ReportPages& pages, const TraditionalModel& m, int printPlotReminder) {
  const int units = m.Inputs.Units;
  const std::string length = LengthLabel(units);
  // A negative count prints no rows, and a count above 9 prints only 9.
  const int nRows = std::clamp(m.Inputs.PillarRowCount, 0, 9);  // the row tables hold 9
  PageText page;
  page.Line("[PILLAR PARAMETERS]");
  page.Empty();
  page.Line("PILLAR         ENTRY       MINIMUM       MAXIMUM");
  page.Line("              CENTER     DIMENSION     DIMENSION");
  // The first pad of 20 spans the pillar-number column (6) plus the entry column (14), so each
  // unit sits over its column.
  page.Line(PadLeft(length, 20), PadLeft(length, 14), PadLeft(length, 14));
  for (int i = 1; i <= nRows; ++i) {
    page.Line(PadLeft(FormatNumber(i, "0"), 6), PadLeft(FormatNumber(m.Inputs.EntryCentre[i], "##0.00"), 14),
              PadLeft(FormatNumber(m.PillarMinDim[i], "##0.00"), 14),
              PadLeft(FormatNumber(m.PillarMaxDim[i], "##0.00"), 14));
  }
  page.Empty();
  page.Line("PILLAR          AREA      STRENGTH  LOAD-BEARING");
  page.Line("                                        CAPACITY");
  // The area unit is written as length*length, built from the trimmed length label.
  page.Line(PadVar(TrimmedLengthLabel(units) + "*" + TrimmedLengthLabel(units), 20),
            PadLeft(m.StressUnitLabel, 14), PadLeft(m.LoadUnitLabel, 14));
  for (int i = 1; i <= nRows; ++i) {
    page.Line(PadLeft(FormatNumber(i, "0"), 6), PadLeft(FormatNumber(m.PillarArea[i], "#.00E+00"), 14),
              PadLeft(FormatNumber(m.PillarStrength[i], "##0.00"), 14),
              PadLeft(FormatNumber(m.PillarLoadCapacity[i], "#.00E+00"), 14));
  }
  page.Empty();
  page.Line("TOTAL LOAD-BEARING CAPACITY OF PILLARS WITHIN AMZ: ", FormatNumber(m.TotalLBC, "#.00E+00"),
            m.LoadUnitLabel);
  if (printPlotReminder == 1) {
    page.Empty();
    page.Line("To view the distribution of Pillar Load Bearing Capacity");
    page.Line("select 'View Plots->Settings->Pillar Load Bearing Capacity'");
  }
  page.Empty(2);
  // Assigning the slot replaces any text a previous call left for this page.
  pages.OutBuf[ReportPage::kPillarParameters] = page.Text();
}

}  // namespace kovra
