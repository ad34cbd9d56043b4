// Report page 2: data about the Active Mining Zone and the loads on it.
#include <string>

#include "app/engine/detailreports.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// The width every label on this page is padded to by PadDots, so the values of all lines start in
// one column.
constexpr int kLabelWidth = 40;

// The notes written after the last load block, each wrapped and followed by an empty line.
constexpr const char* kAMZNotes[] = {
    "R-Factor for front abutment is the percent of the total front abutment load that is applied to the AMZ.",
    "R-Factor for side abutment is the percent of the total side abutment load that is applied to the "
    "barrier "
    "pillar (the remainder is applied to the AMZ).",
    "LTRANSBAR is the load transferred to the AMZ from the barrier pillar between the side and active gob if "
    "the "
    "barrier's SF is less than 1.5.",
    "LTRANSREM is the load transferred to the AMZ from the remnant barrier between the side and active gob "
    "if the "
    "remnant's SF is less than 1.5.",
};

// Writes the padded label, the value in the given number pattern, then the unit text; an empty
// unit leaves the value last on the line.
void ValueLine(PageText& page, const char* label, double value, const char* pattern,
               const std::string& unit) {
  page.Line(PadDots(label, kLabelWidth), FormatNumber(value, pattern), unit);
}

// Load rows always use the scientific pattern and carry no unit, because the block's heading line
// carries the load unit label.
void LoadRow(PageText& page, const std::string& label, double value) {
  page.Line(PadDots(label, kLabelWidth), FormatNumber(value, "#.00E+00"));
}

// Which abutment and R-factor lines appear depends on the loading condition lc, and the arrays are
// read at the index of that condition. For example, lc 3 writes the front (index 2) and first side
// (index 3) lines but no second side line, and lc 1 writes none of them.
void AMZValues(PageText& page, const TraditionalModel& m) {
  const int units = m.Inputs.Units;
  const int lc = m.Inputs.LoadCond;
  const std::string length = LengthLabel(units);
  const std::string perLength = m.LoadUnitLabel + "/" + TrimmedLengthLabel(units);
  ValueLine(page, "Panel Width", m.Inputs.PanelWidth, "##0.0", length);
  // A zero panel width would divide by zero, so the ratio line is left out instead.
  if (m.Inputs.PanelWidth != 0)
    ValueLine(page, "Depth to Panel Width Ratio", m.Inputs.DepthCover / m.Inputs.PanelWidth, "##0.0", "");
  ValueLine(page, "AMZ Breadth", m.Inputs.AMZBreadth, "##0.0", length);
  ValueLine(page, "AMZ Area", m.AMZArea, "##0.0", length + "*" + TrimmedLengthLabel(units));
  ValueLine(page, "Extraction Ratio within AMZ", m.ExtractionRatio, "##0.00", "");
  ValueLine(page, "Tributary Area Load on AMZ", m.TribLoad, "#.00E+00", m.LoadUnitLabel);
  if (lc >= 2) ValueLine(page, "Front Abutment Load", m.AbutmentLoad[2], "##0", perLength);
  if (lc >= 3) ValueLine(page, "First Side Abutment Load", m.AbutmentLoad[3], "##0", perLength);
  if (lc == 4) ValueLine(page, "Second Side Abutment Load", m.AbutmentLoad[4], "##0", perLength);
  // Closes the load lines with an empty line before the R-factor lines; the empty line is written
  // even when lc 1 printed no load lines.
  page.Empty();
  if (lc >= 2) ValueLine(page, "R-FACTOR For Front Abutment", m.FrontRFactor, "##0.000", "");
  if (lc >= 3) ValueLine(page, "R-FACTOR For First Side Abutment", m.SideRFactor[3], "##0.000", "");
  if (lc == 4) ValueLine(page, "R-FACTOR For Second Side Abutment", m.SideRFactor[4], "##0.000", "");
  page.Empty();
}

// The rows marked "*" are multiplied by the pressure arch factor fpa, as the closing footnote
// says. The LTRANSBAR rows and the TOTAL row are written as the model holds them.
void LoadBlock(PageText& page, const TraditionalModel& m, int p) {
  const int lc = m.Inputs.LoadCond;
  const double fpa = m.Inputs.ArchFactor;
  page.Line(Capitals(PassNames[p]), " LOADINGS ON AMZ", m.LoadUnitLabel);
  LoadRow(page, "Tributary Area*", fpa * m.TribLoad);
  // The retreat-only rows read pass index 2 directly rather than p.
  if (p == kRetreatPass) LoadRow(page, "Front abutment load*", fpa * m.AMZLoad[2][2]);
  if (lc >= 3) {
    LoadRow(page, "1st Side Abutment load*", fpa * m.AMZLoad[p][3]);
    if (p == kRetreatPass) LoadRow(page, "1st Side Barrier LTRANSREM*", fpa * m.LTRANSREM[2][3]);
    LoadRow(page, "1st Side Barrier LTRANSBAR", m.LTRANSBAR[p][3]);
  }
  if (lc == 4) {
    LoadRow(page, "2nd Side Abutment load*", fpa * m.AMZLoad[p][4]);
    if (p == kRetreatPass) LoadRow(page, "2nd Side Barrier LTRANSREM*", fpa * m.LTRANSREM[2][4]);
    LoadRow(page, "2nd Side Barrier LTRANSBAR", m.LTRANSBAR[p][4]);
  }
  // TOTAL is read from the model at the loading condition's index; it is neither summed from the
  // rows above nor scaled by fpa here.
  LoadRow(page, "TOTAL " + Capitals(PassNames[p]), m.TOTAL[p][lc]);
  page.Line("*Adjusted by Pressure Arch Factor");
  page.Empty();
}

}  // namespace

// Builds the page in a fixed order: heading, AMZ values, one load block per pass, then the notes.
// The result replaces whatever the AMZ slot of pages held before.
void ReportAMZData(ReportPages& pages, const TraditionalModel& model, const ProjectParms& calcParms) {
  PageText page;
  page.Line("[DATA ABOUT THE ACTIVE MINING ZONE (AMZ)]");
  page.Empty();
  AMZValues(page, model);
  const int lc = model.Inputs.LoadCond;
  // Only the development block is written when there is no active gob extent or when lc is 1.
  // Otherwise the loop also covers every pass up to the retreat pass; for example, ExtentActiveGob
  // 0 gives one block.
  const int lastPass = calcParms.ExtentActiveGob == 0 || lc == 1 ? kDevelopmentPass : kRetreatPass;
  for (int p = kDevelopmentPass; p <= lastPass; ++p) LoadBlock(page, model, p);
  page.Empty();
  for (const char* note : kAMZNotes) {
    page.Wrapped(note);
    page.Empty();
  }
  page.Empty();
  pages.OutBuf[ReportPage::kAMZData] = page.Text();
}

}  // namespace kovra
