// Comparison report: laminated and traditional stability factors side by side.
#include "app/engine/comparisonreport.h"

#include <algorithm>
#include <string>

#include "app/engine/nembareport.h"
#include "app/engine/nembareportlines.h"
#include "app/engine/outputunits.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Separates the laminated factor column from the traditional one on every factor line.
const std::string kColumnGap(10, ' ');

// Both overloads pad to the same width; the float one formats through FormatSingle, so
// single-precision values are printed as single precision.
std::string Factor(double value) {
  return PadVar(FormatNumber(value, "##0.00"), kSFValueWidth);
}

std::string Factor(float value) {
  return PadVar(FormatSingle(value, "##0.00"), kSFValueWidth);
}

// The passes run from 1 up to at most 2, and the loop stops at the first pass PassPrinted rejects,
// so later passes are never shown after it. The traditional factor is rounded by RoundSF with the
// option value, while the laminated factor is printed as it is.
void AMZBlock(PageText& page, const NembaResults& results, const TraditionalModel& model,
              const ProjectParms& r, int m, int roundKOVRASF) {
  page.Line("[KOVRA STABILITY FACTORS]");
  page.Line(std::string(kSFLabelWidth, ' '), "KOVRA-NEMBA", "   ", "KOVRA-TRADITIONAL");
  for (int p = 1; p <= std::min(m, 2); ++p) {
    if (!PassPrinted(r, p)) break;
    page.Line(PadDots(CurveNames[p], kSFLabelWidth), Factor(results.NembaSF[p]), kColumnGap,
              Factor(RoundSF(model.KovraSF[p], roundKOVRASF)));
    // Each pass's factor line is followed by its loading note line from LoadingNoteLine.
    LoadingNoteLine(page, m, p);
  }
  page.Empty();
}

void BarrierBlock(PageText& page, const NembaResults& results, const TraditionalModel& model,
                  const ProjectParms& r, int m) {
  // Barrier factors exist only for loading conditions 3 and up; b runs from 3 to min(m, 4), giving
  // one barrier line at 3 and two at 4.
  if (m >= 3) {
    page.Empty();
    page.Line("[BARRIER PILLAR STABILITY FACTORS]");
    page.Empty();
    for (int p = 1; p <= 2; ++p) {
      if (!PassPrinted(r, p)) break;
      page.Line("[", PassNames[p], "]");
      for (int b = 3; b <= std::min(m, 4); ++b)
        page.Line(PadDots(BarrierNames[b - 2], kSFLabelWidth), Factor(results.NembaBarrierSF[p][b]),
                  kColumnGap, Factor(model.BarrierSF[p][b]));
    }
  }
  // The closing empty line is written whatever m is, so the next block starts after the same
  // spacing.
  page.Empty();
}

void RemnantBlock(PageText& page, const NembaResults& results, const TraditionalModel& model,
                  const ProjectParms& r, int m) {
  if (m >= 3) {
    page.Empty();
    page.Line("[REMNANT PILLAR STABILITY FACTORS]");
    page.Empty();
    for (int p = 1; p <= 2; ++p) {
      if (!PassPrinted(r, p)) break;
      // Remnant passes are headed with PassNames2, not the PassNames used for the barrier block.
      page.Line("[", PassNames2[p], "]");
      for (int b = 3; b <= std::min(m, 4); ++b) {
        // The traditional model keeps remnant factors of its retreat pass only.
        const std::string traditional = p == kRetreatPass ? Factor(model.RemnantSF[b]) : std::string();
        page.Line(PadDots(RemnantNames[b - 2], kSFLabelWidth), Factor(results.NembaRemnantSF[p][b]),
                  kColumnGap, traditional);
      }
    }
  }
  page.Empty();
}

}  // namespace

// The page order matters: page 1 is written first, then WriteNembaDetailPages fills the laminated
// detail pages, and last the traditional-only pages are cleared.
void BuildComparisonReport(ReportPages& pages, const NembaResults& results, const TraditionalModel& model,
                           const ProjectParms& calcParms, int units, int roundKOVRASF) {
  // The loading condition used throughout comes from NembaPageLoadingCondition, not directly from
  // calcParms.LoadingCondition.
  const int m = NembaPageLoadingCondition(calcParms);
  PageText page;
  AMZBlock(page, results, model, calcParms, m, roundKOVRASF);
  BarrierBlock(page, results, model, calcParms, m);
  RemnantBlock(page, results, model, calcParms, m);
  pages.OutBuf[ReportPage::kStabilityFactors] = page.Text();
  WriteNembaDetailPages(pages, results, calcParms, units);
  ClearTraditionalOnlyPages(pages);
}

}  // namespace kovra
