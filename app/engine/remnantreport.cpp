// Report page 5: remnant barriers between the gobs and the leave pillars of rows C and D.
#include <string>

#include "app/engine/detailreports.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

void RemnantData(PageText& page, const TraditionalModel& m, const ProjectParms& calcParms) {
  const std::string length = LengthLabel(m.Inputs.Units);
  page.Line("[REMNANT BARRIER PILLARS BETWEEN GOBS - DATA]");
  page.Line("REMNANT       WIDTH      LENGTH        LOAD BEARING");
  page.Line(" PILLAR", PadLeft(length, 12), PadLeft(length, 12), PadVar("CAPACITY" + m.LoadUnitLabel, 20));
  // Prints one table row per barrier from 3 up to LoadCond, so load condition 3 gives one row and
  // 4 gives two; every row shows the same RemnantLength, since the model keeps one remnant length
  // for both barriers.
  for (int b = 3; b <= m.Inputs.LoadCond; ++b) {
    page.Line(PadLeft(BarrierOrdinals[b], 7), PadLeft(FormatNumber(m.RemnantWidth[b], "###0.0"), 12),
              PadLeft(FormatNumber(m.RemnantLength, "#0.00"), 12),
              PadLeft(FormatNumber(m.RemnantLBC[b], "#.00E+00"), 20), BleederMarker(b, calcParms));
  }
  // The bleeder notes come after the whole table, one for each barrier whose marker is non-empty,
  // so the marker is asked for again here.
  for (int b = 3; b <= m.Inputs.LoadCond; ++b)
    if (!BleederMarker(b, calcParms).empty()) page.Line(BleederNotes[b]);
}

// Loads, LFBAR and LTRANSREM are read at pass index 2, the retreat pass; RemnantSF has no pass
// index and holds the last pass RunStabilityCalc ran, which is the retreat pass too.
void RemnantLoads(PageText& page, const TraditionalModel& m) {
  const std::string& load = m.LoadUnitLabel;
  page.Empty();
  page.Line("REMNANT    TOTAL LOAD     STABILITY       LFBAR   LTRANSREM");
  page.Line(" PILLAR", PadVar(load, 14), PadVar("FACTOR", 14), PadVar(load, 12), PadVar(load, 12));
  for (int b = 3; b <= m.Inputs.LoadCond; ++b) {
    page.Line(PadLeft(BarrierOrdinals[b], 7), PadLeft(FormatNumber(m.RemnantLoad[2][b], "#.00E+00"), 14),
              PadLeft(FormatNumber(m.RemnantSF[b], "#0.00"), 14),
              PadLeft(FormatNumber(m.LFBAR[2][b], "#.00E+00"), 12),
              PadLeft(FormatNumber(m.LTRANSREM[2][b], "#.00E+00"), 12));
  }
}

void LeavePillars(PageText& page, const TraditionalModel& m) {
  const std::string& load = m.LoadUnitLabel;
  page.Line("[LEAVE PILLAR PARAMETERS]");
  page.Line(" PILLAR  STRENGTH    LOAD BEARING   TRIBUTARY      EXCESS");
  page.Line("    ROW                  CAPACITY        AREA        LOAD");
  page.Line("       ", PadLeft(m.StressUnitLabel, 10), PadVar(load, 16), PadVar(load, 12), PadVar(load, 12));
  for (int b = 3; b <= m.Inputs.LoadCond; ++b) {
    // Only a RowLeft of exactly 1.0 prints a row, while the caller opens this section for any
    // non-zero RowLeft of C or D; row D can appear only under load condition 4.
    if (m.Inputs.RowLeft[b] != 1.0) continue;
    page.Line("      ", RowLetters[b], PadLeft(FormatNumber(m.LeaveRowStrength[b], "###0.0"), 10),
              PadLeft(FormatNumber(m.LeaveRowLBC[b], "#.00E+00"), 16),
              PadLeft(FormatNumber(m.LeaveRowTribLoad[b], "#.00E+00"), 12),
              PadLeft(FormatNumber(m.LeaveRowExcess[b], "#.00E+00"), 12), "*");
  }
  // The footnote is written even when no row was printed.
  page.Line("*Adjusted for effective length of the remnant barrier.");
}

}  // namespace

void ReportRemnantAndLeavePillars(ReportPages& pages, const TraditionalModel& model,
                                  const ProjectParms& calcParms) {
  PageText page;
  page.Line("[REMNANT PILLAR AND LEAVE PILLAR PARAMETERS]");
  page.Empty();
  // Load conditions up to 2 have no barriers between gobs, so the page carries only its title and
  // ***none***.
  if (model.Inputs.LoadCond <= 2) {
    page.Line("***none***");
    page.Empty(2);
  } else {
    RemnantData(page, model, calcParms);
    RemnantLoads(page, model);
    page.Empty();
    if (model.Inputs.RowLeft[3] != 0 || model.Inputs.RowLeft[4] != 0) LeavePillars(page, model);
  }
  pages.OutBuf[ReportPage::kRemnantAndLeavePillars] = page.Text();
}

}  // namespace kovra
