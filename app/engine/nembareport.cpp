// Laminated report pages 1 to 4.
#include "app/engine/nembareport.h"

#include <algorithm>
#include <string>

#include "app/engine/nembareportlines.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Column width of every number on the pillar and zone pages; the zone headings' first column spans
// a side name plus one number, 12 + 14 = 26.
constexpr int kNumberWidth = 14;
constexpr int kSideNameWidth = 12;
// English areas are divided by 144 square inches per square foot, so 14400 prints as 100. Loads
// are divided by 2000 (English) or 1000 (Metric), so 4000000 prints as 2000 tons.
constexpr float kSquareInchesPerSquareFoot = 144.0f;
constexpr float kPoundsPerShortTon = 2000.0f;
constexpr float kNewtonsPerKilonewton = 1000.0f;

std::string StressLabel(int units) {
  return units == kUnitsMetric ? "(Pa)" : "(psi)";
}

std::string LoadLabel(int units) {
  return units == kUnitsMetric ? "(kN)" : "(tons)";
}

std::string Whole(float value) {
  return PadLeft(FormatSingle(value, "0"), kNumberWidth);
}

// p is the pass, 1 development or 2 retreat, and indexes both CurveNames and NembaSF; the dotted
// name fills 45 columns and the two-decimal value fills 6.
std::string NembaAMZLine(const NembaResults& results, int p) {
  return PadDots(CurveNames[p], kSFLabelWidth) +
         PadVar(FormatNumber(results.NembaSF[p], "##0.00"), kSFValueWidth);
}

// One block of barrier or remnant factors per pass.
void ZoneFactorBlocks(PageText& page, const ProjectParms& r, int m,
                      const std::array<std::string_view, 3>& passNames,
                      const std::array<std::string_view, 3>& zoneNames,
                      const std::array<std::array<float, 5>, 3>& factors) {
  // Stops at the first pass not printed, so without an active gob extent only the pass 1 block
  // appears.
  for (int p = 1; p <= 2; ++p) {
    if (!PassPrinted(r, p)) break;
    page.Line("[", passNames[p], "]");
    // Loading condition 3 writes zone b 3 only, and condition 4 writes zones 3 and 4. zoneNames[b
    // - 2] turns b 3 and 4 into name indexes 1 and 2, while factors keep b as their second index.
    for (int b = 3; b <= std::min(m, 4); ++b)
      page.Line(PadDots(zoneNames[b - 2], kSFLabelWidth),
                PadVar(FormatSingle(factors[p][b], "##0.00"), kSFValueWidth));
  }
}

std::string NembaStabilityFactorsPage(const NembaResults& results, const ProjectParms& r) {
  const int m = NembaPageLoadingCondition(r);
  PageText page;
  page.Line("[KOVRA-NEMBA STABILITY FACTORS]");
  page.Empty();
  // Condition 1 gives only the development line, and 2 and above give both passes when printed;
  // condition 0 leaves the page with its heading alone.
  for (int p = 1; p <= std::min(m, 2); ++p) {
    if (!PassPrinted(r, p)) break;
    page.Line(NembaAMZLine(results, p));
    LoadingNoteLine(page, m, p);
  }
  // Barrier and remnant sections exist only for page conditions 3 and 4, that is for record values
  // 2, 3 and 4.
  if (m >= 3) {
    page.Empty();
    page.Line("[KOVRA-NEMBA BARRIER PILLAR STABILITY FACTORS]");
    page.Empty();
    ZoneFactorBlocks(page, r, m, PassNames, BarrierNames, results.NembaBarrierSF);
    page.Empty();
    page.Line("[KOVRA-NEMBA REMNANT PILLAR STABILITY FACTORS]");
    page.Empty();
    ZoneFactorBlocks(page, r, m, PassNames2, RemnantNames, results.NembaRemnantSF);
  }
  page.Empty();
  return page.Text();
}

std::string PillarPage(const NembaResults& results, const ProjectParms& r, int units) {
  PageText page;
  page.Line("[PILLAR PARAMETERS]");
  page.Empty();
  page.Line("PILLAR         ENTRY        PILLAR        PILLAR");
  page.Line("              CENTER         WIDTH      STRENGTH");
  page.Line(PadLeft(LengthLabel(units), 20), PadLeft(LengthLabel(units), kNumberWidth),
            PadLeft(StressLabel(units), kNumberWidth));
  // Pillars sit between entries, so 5 entries give 4 rows. The clamp keeps the index within 1 to
  // 9: 0 or 1 entries give no rows, and 12 give 9.
  const int nRows = std::clamp(r.NumberEntries - 1, 0, 9);
  for (int i = 1; i <= nRows; ++i) {
    // Pillar width is the centre distance less the entry width, so a centre of 24 with entries 6
    // wide prints 18.00.
    page.Line(PadLeft(std::to_string(i), 6), PadLeft(FormatNumber(r.EntryCenters[i], "##0.00"), kNumberWidth),
              PadLeft(FormatNumber(r.EntryCenters[i] - r.EntryWidth, "##0.00"), kNumberWidth),
              PadLeft(FormatSingle(results.NembaPillarStrength[i], "##0.00"), kNumberWidth));
  }
  page.Empty(2);
  return page.Text();
}

// The barrier page (kind "BARRIER") or the remnant page (kind "REMNANT").
std::string ZonePage(std::string_view kind, const std::array<std::array<float, 5>, 3>& data, int m,
                     int units) {
  const std::string lengthLabel = LengthLabel(units);
  const float areaDivisor = units == kUnitsMetric ? 1.0f : kSquareInchesPerSquareFoot;
  const float loadDivisor = units == kUnitsMetric ? kNewtonsPerKilonewton : kPoundsPerShortTon;
  PageText page;
  page.Line("[", kind, " PILLAR PARAMETERS]");
  page.Empty();
  page.Line(PadRight(kind, 22), "AREA      STRENGTH          LOAD          LOAD");
  page.Line("PILLAR                                     DEVELOPMENT       RETREAT");
  page.Line(PadLeft(lengthLabel + "x" + lengthLabel, kSideNameWidth + kNumberWidth),
            PadLeft(StressLabel(units), kNumberWidth), PadLeft(LoadLabel(units), kNumberWidth),
            PadLeft(LoadLabel(units), kNumberWidth));
  // Data row k holds strength at 1, area at 2, and development and retreat loads at 3 and 4; the
  // printed order puts area first to match the heading. Below condition 3 only the headings are
  // written.
  for (int b = 3; b <= std::min(m, 4); ++b) {
    const int k = b - 2;
    page.Line(PadRight(SideNames[k], kSideNameWidth), Whole(data[k][2] / areaDivisor), Whole(data[k][1]),
              Whole(data[k][3] / loadDivisor), Whole(data[k][4] / loadDivisor));
  }
  page.Empty(2);
  return page.Text();
}

}  // namespace

int NembaPageLoadingCondition(const ProjectParms& calcParms) {
  // Record 4 shares page condition 3, so it gets the condition 3 note and only barrier and remnant
  // zone 3.
  switch (calcParms.LoadingCondition) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
    case 4:
      return 3;
    case 3:
      return 4;
    default:
      return 0;
  }
}

bool PassPrinted(const ProjectParms& calcParms, int pass) {
  return pass == 1 || calcParms.ExtentActiveGob != 0;
}

void LoadingNoteLine(PageText& page, int m, int pass) {
  // Notes come in pairs per pass: condition 3 takes the odd entry (1 or 3) and condition 4 the
  // even one (2 or 4). Other conditions add no note.
  if (m == 3) page.Line(LoadingNotes[2 * pass - 1]);
  if (m == 4) page.Line(LoadingNotes[2 * pass]);
}

void WriteNembaDetailPages(ReportPages& pages, const NembaResults& results, const ProjectParms& calcParms,
                           int units) {
  const int m = NembaPageLoadingCondition(calcParms);
  pages.OutBuf[ReportPage::kLaminatedPillars] = PillarPage(results, calcParms, units);
  pages.OutBuf[ReportPage::kLaminatedBarrierZones] = ZonePage("BARRIER", results.NembaBarrierData, m, units);
  pages.OutBuf[ReportPage::kLaminatedRemnantZones] = ZonePage("REMNANT", results.NembaRemnantData, m, units);
}

void ClearTraditionalOnlyPages(ReportPages& pages) {
  pages.OutBuf[ReportPage::kRemnantAndLeavePillars].clear();
  pages.PopWarnings.clear();
}

void BuildNembaReport(ReportPages& pages, const NembaResults& results, const ProjectParms& calcParms,
                      int units) {
  // Clearing last means that page 5 and the warnings left by an earlier traditional report in the
  // same pages do not remain beside the laminated pages.
  pages.OutBuf[ReportPage::kStabilityFactors] = NembaStabilityFactorsPage(results, calcParms);
  WriteNembaDetailPages(pages, results, calcParms, units);
  ClearTraditionalOnlyPages(pages);
}

}  // namespace kovra
