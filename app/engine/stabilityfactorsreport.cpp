// Report page 1: stability factors, warnings and advisory notes of a traditional calculation.
#include "app/engine/stabilityfactorsreport.h"

#include <algorithm>
#include <string>

#include "app/engine/kovrawarnings.h"
#include "app/engine/nembareportlines.h"
#include "app/engine/outputunits.h"
#include "app/shell/labeltables.h"
#include "app/shell/messages.h"
#include "app/shell/numberformat.h"
#include "app/shell/settings.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Returned by BarrierFactors when no barrier factor was printed.
constexpr float kNoBarrierPrinted = 10000.0f;

void AMZFactors(PageText& page, const TraditionalModel& m, const ProjectParms& r, int roundKOVRASF) {
  const int lc = m.Inputs.LoadCond;
  // One line per pass up to the load condition: load condition 1 prints only the development
  // factor, and the retreat line is skipped when there is no active gob extent.
  for (int p = 1; p <= std::min(2, lc); ++p) {
    if (p == kRetreatPass && r.ExtentActiveGob == 0) break;
    page.Line(PadDots(CurveNames[p], kSFLabelWidth),
              PadVar(FormatSingle(RoundSF(m.KovraSF[p], roundKOVRASF), "##0.00"), kSFValueWidth));
    LoadingNoteLine(page, lc, p);
  }
}

// Returns the smallest barrier factor printed.
float BarrierFactors(PageText& page, const TraditionalModel& m, const ProjectParms& r) {
  float bsfMin = kNoBarrierPrinted;
  const int lc = m.Inputs.LoadCond;
  // Only load conditions 3 and 4 have barriers; any other returns the sentinel without writing the
  // section heading.
  if (lc != 3 && lc != 4) return bsfMin;
  page.Empty();
  page.Line("[BARRIER PILLAR STABILITY FACTORS]");
  page.Empty();
  for (int p = 1; p <= 2; ++p) {
    if (p == kRetreatPass && static_cast<float>(r.ExtentActiveGob) == 0.0f) break;
    page.Line("[", PassNames[p], "]");
    for (int b = 3; b <= lc; ++b) {
      page.Line(PadDots(BarrierNames[b - 2], kSFLabelWidth),
                PadVar(FormatNumber(m.BarrierSF[p][b], "##0.00"), kSFValueWidth));
      // The minimum runs over both passes and every barrier printed, and feeds
      // ComputeWarningQuantities.
      bsfMin = std::min(bsfMin, static_cast<float>(m.BarrierSF[p][b]));
    }
  }
  return bsfMin;
}

void Warnings(PageText& page, std::string& popWarnings, const std::vector<KovraWarning>& warnings) {
  // PopWarnings is cleared even when no warning holds, so warnings of an earlier calculation never
  // stay; every warning goes to the page, but only those with a Message go to PopWarnings.
  popWarnings.clear();
  if (warnings.empty()) return;
  page.Line("[WARNINGS]");
  page.Empty();
  for (const KovraWarning& w : warnings) {
    page.Wrapped(w.PageText);
    page.Empty();
    if (!w.Message.empty()) popWarnings += w.Message + kLineBreak + kLineBreak;
  }
}

}  // namespace

void ReportStabilityFactors(ReportPages& pages, TraditionalModel& model, const ProjectParms& calcParms,
                            const ProgramOptions& options, Messages& messages) {
  PageText page;
  page.Line("[KOVRA STABILITY FACTORS]");
  page.Empty();
  AMZFactors(page, model, calcParms, options.RoundKOVRASF);
  const float bsfMin = BarrierFactors(page, model, calcParms);
  page.Empty(2);
  const WarningQuantities q = ComputeWarningQuantities(model, calcParms, options.RoundKOVRASF, bsfMin);
  Warnings(page, pages.PopWarnings, KovraWarnings(q, calcParms, model.Inputs.Units, model.Inputs.ArchFactor));
  page.Empty();
  pages.OutBuf[ReportPage::kStabilityFactors] = page.Text();
  messages.AddHistoryLine("KOVRA stability factors calculated");
  // Called last, so page 1 and the warning checks see the model's own units, and only the pages
  // written afterwards get the converted values.
  ConvertOutputUnits(model, options.OutputStrUnits);
}

}  // namespace kovra
