// Report page 4: barrier pillars against the side gobs and their loads per pass.
#include <string>

#include "app/engine/detailreports.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Writes one row per barrier index b from 3 up to LoadCond, so LoadCond 3 gives one row and 4
// gives two. Each row ends with the barrier's bleeder marker.
void BarrierTable(PageText& page, const TraditionalModel& m, const ProjectParms& calcParms) {
  page.Line("BARRIER       WIDTH       STRENGTH      LOAD-BEARING");
  page.Line(" PILLAR", PadLeft(LengthLabel(m.Inputs.Units), 12), PadLeft(m.StressUnitLabel, 15),
            PadVar("CAPACITY" + m.LoadUnitLabel, 18));
  for (int b = 3; b <= m.Inputs.LoadCond; ++b) {
    page.Line(PadLeft(BarrierOrdinals[b], 7), PadLeft(FormatNumber(m.Inputs.BarrierWidth[b], "0.00"), 12),
              PadLeft(FormatNumber(m.BarrierStrength[b], "##0.00"), 15),
              PadLeft(FormatNumber(m.BarrierLBC[b], "#.00E+00"), 18), BleederMarker(b, calcParms));
  }
  // The note of a barrier is printed below the table only when its row carried a marker, so notes
  // and markers always match.
  for (int b = 3; b <= m.Inputs.LoadCond; ++b)
    if (!BleederMarker(b, calcParms).empty()) page.Line(BleederNotes[b]);
  page.Empty(2);
}

// One row of a load table: the label and the value of each barrier.
template <typename ValueOf>
void LoadRow(PageText& page, const TraditionalModel& m, const char* label, const char* pattern,
             ValueOf valueOf) {
  std::string line = PadRight(label, 20);
  for (int b = 3; b <= m.Inputs.LoadCond; ++b) line += PadLeft(FormatNumber(valueOf(b), pattern), 16);
  page.Line(line);
}

// Writes the load table of pass p, with one value column per barrier on the side gobs.
void LoadTable(PageText& page, const TraditionalModel& m, int p) {
  const bool twoBarriers = m.Inputs.LoadCond == 4;
  page.Line("[BARRIER PILLAR LOADS - ", PassNames[p], "]");
  page.Line(PadRight("LOAD" + m.LoadUnitLabel, 15), PadVar("1st BARRIER", 21),
            twoBarriers ? PadVar("2nd BARRIER", 16) : std::string());
  const char* sci = "#.00E+00";
  LoadRow(page, m, "Tributary Area", sci, [&](int b) { return m.BarrierTribLoad[p][b]; });
  // The front abutment row exists only in the retreat pass. It adds the front and slab loads, both
  // read at pass index 2.
  if (p == kRetreatPass)
    LoadRow(page, m, "Front Abutment", sci,
            [&](int b) { return m.BarrierFrontLoad[2][b] + m.BarrierSlabLoad[2][b]; });
  LoadRow(page, m, "Side Abutment", sci, [&](int b) { return m.BarrierSideLoad[p][b]; });
  LoadRow(page, m, "Pressure Arch", sci, [&](int b) { return m.BarrierArchLoad[p][b]; });
  LoadRow(page, m, "TOTAL", sci, [&](int b) { return m.BarrierTotalLoad[p][b]; });
  // The empty line before the stability factor row is written only when there are two barriers.
  if (twoBarriers) page.Empty();
  LoadRow(page, m, "Stability Factor", "#0.00", [&](int b) { return m.BarrierSF[p][b]; });
  LoadRow(page, m, "LTRANSBAR", sci, [&](int b) { return m.LTRANSBAR[p][b]; });
  page.Empty(2);
}

}  // namespace

// Only the value 1 in LeaveRowC or LeaveRowD marks a row, and only for the matching barrier index;
// any other index or value gives an empty marker.
std::string BleederMarker(int b, const ProjectParms& calcParms) {
  if (b == 3 && calcParms.LeaveRowC == 1) return "*";
  if (b == 4 && calcParms.LeaveRowD == 1) return "**";
  return "";
}

void ReportBarrierPillars(ReportPages& pages, const TraditionalModel& model, const ProjectParms& calcParms) {
  PageText page;
  page.Line("[BARRIER PILLAR PARAMETERS]");
  page.Empty();
  // Loading conditions up to 2 have no side gob, so the page shows only "***none***".
  if (model.Inputs.LoadCond <= 2) {
    page.Line("***none***");
    page.Empty(2);
  } else {
    BarrierTable(page, model, calcParms);
    LoadTable(page, model, kDevelopmentPass);
    // The retreat table follows only when the active gob has an extent, matching the passes the
    // AMZ page writes.
    if (calcParms.ExtentActiveGob != 0) LoadTable(page, model, kRetreatPass);
    // A zero GobExtent[2] adds three empty lines at the end of the page.
    if (model.Inputs.GobExtent[2] == 0) page.Empty(3);
  }
  pages.OutBuf[ReportPage::kBarrierPillars] = page.Text();
}

}  // namespace kovra
