// The front abutment of the traditional model, shared by its passes and its input checks.
#include "app/project/frontabutment.h"

#include <algorithm>
#include <cmath>

#include "app/project/unitfactors.h"

namespace kovra {

// Angles of 90 degrees or more are replaced by 89.9 degrees, so the tangent the passes take of the
// result stays positive and bounded.
double AbutmentAngleRadians(double degrees) {
  return degrees < 90 ? degrees * kRadiansPerDegree : kMaxAbutmentAngleRad;
}

double AbutmentExtent(double depth, int units) {
  if (units == UnitSystem::kEnglish) return 9.3 * std::sqrt(depth);
  // A Metric depth is turned into feet and rounded to float before the root, then the extent goes
  // back to metres; an English depth of 100 ft gives 9.3 x 10 = 93 ft.
  const float depthFt = static_cast<float>(depth * kFeetPerMetre);
  return 9.3 * std::sqrt(static_cast<double>(depthFt)) / kFeetPerMetre;
}

double AbutmentRFactor(double abutmentExtent, double loaded) {
  // With D = 93 and loaded = 46.5 the ratio is 0.5, cubed 0.125, so R = 0.875; loaded = 0 gives 0,
  // and a loaded width wider than D makes the cubed ratio negative, which the min caps at 1.
  return std::min(1.0, 1 - std::pow((abutmentExtent - loaded) / abutmentExtent, 3));
}

double GobAbutmentLoad(double depth, double unitWeight, double extent, double tanAngle) {
  // When half the gob reaches past d = H tan, the whole abutment triangle H x d / 2 bears;
  // otherwise the gob cuts it short and the load is the truncated area times gamma.
  if (extent / 2 > depth * tanAngle) return depth * depth * tanAngle * unitWeight / 2;
  return (depth * extent / 2 - extent * extent / (8 * tanAngle)) * unitWeight;
}

namespace {

// The load on the AMZ before the slab strips: the abutment reaches d = H tan
// beside the loaded width, unless the gob or the loaded width is shorter.
void OnTheAMZ(const FrontAbutmentInputs& in, FrontAbutmentLoads& out) {
  const double gamma = in.unitWeight;
  const double depth = in.depth;
  const double t2 = in.tanAngle;
  const double g = in.gobExtent;
  const double d = depth * t2;
  const double w = out.loadedWidth;
  // Both the loaded width and the gob are wide enough for the full reach d on each side: two end
  // wedges q2 plus the middle strip q1 of width w - 2d.
  if (w / 2 >= d && g / 2 >= d) {
    const double q1 = (w - 2 * d) * depth * d / 2 * gamma;
    const double q2 = d * depth * d / 3 * gamma;
    out.amzLoad = (2 * q2 + q1) * in.rFactor;
    out.remnantLength = d;
    return;
  }
  // Otherwise the reach a is half the shorter of the gob and the loaded width; gobLimited picks
  // the gob even when the two are equal.
  out.gobLimited = w >= g;
  const double a = out.gobLimited ? g / 2 : w / 2;
  // h1 is the depth at which the abutment line has come a distance a out; h2 is the height above
  // it.
  const double h1 = depth - a / t2;
  const double h2 = depth - h1;
  const double q3 = a * h1 * a / 2 * gamma;
  const double q4 = a * h2 * a / 3 * gamma;
  if (out.gobLimited) {
    const double q1 = (w - g) * h1 * a * gamma;
    const double q2 = (w - g) * h2 * a / 2 * gamma;
    out.amzLoad = (2 * (q3 + q4) + (q1 + q2)) * in.rFactor;
    out.remnantLength = g / 2;
  } else {
    out.amzLoad = 2 * (q3 + q4) * in.rFactor;
    out.remnantLength = w / 2;
    out.panelLimited = true;
  }
}

}  // namespace

FrontAbutmentLoads CalcFrontAbutment(const FrontAbutmentInputs& in) {
  FrontAbutmentLoads out;
  const int lc = in.loadCond;
  out.abutmentLoad = GobAbutmentLoad(in.depth, in.unitWeight, in.gobExtent, in.tanAngle);
  out.loadedWidth = in.amzWidth;
  if (lc >= 3) out.loadedWidth += in.slabCut[3];
  if (lc == 4) out.loadedWidth += in.slabCut[4];
  OnTheAMZ(in, out);
  // A slab cut hands its barrier the strip it takes out of the loaded width.
  for (int b = 3; b <= std::min(lc, 4); ++b) {
    const double a = in.slabCut[b] / 2;
    const double h1 = in.depth - a / in.tanAngle;
    const double h2 = in.depth - h1;
    out.slabLoad[b] = (a * h1 * a / 2 * in.unitWeight + a * h2 * a / 3 * in.unitWeight) * in.rFactor;
    out.amzLoad -= out.slabLoad[b];
  }
  for (int b = 3; b <= std::min(lc, 4); ++b) {
    // Each remnant barrier gets half the AMZ load when the panel limits the abutment; else half of
    // what the panel width carries less half the AMZ load.
    out.lfbar[b] = out.panelLimited ? out.amzLoad / 2
                                    : in.panelWidth * out.abutmentLoad * in.rFactor / 2 - out.amzLoad / 2;
  }
  return out;
}

double PanelWidthOf(const ProjectParms& record) {
  double width = 0;
  // Index 0 is skipped, and the upper index is capped so the loop never reads past the array
  // whatever NumberEntries says.
  const int last = std::min(record.NumberEntries - 1, kMaxNumberEntries - 1);
  for (int i = 1; i <= last; ++i) width += record.EntryCenters[i];
  return width;
}

double EffectiveAMZWidth(double panelWidth, double firstCentre, double lastCentre, bool rowA, bool rowB) {
  double width = panelWidth;
  if (rowA) width = panelWidth - firstCentre;
  if (rowB) width = width - lastCentre;
  return width;
}

FrontAbutmentInputs RetreatFrontAbutmentInputs(const ProjectParms& r, int units) {
  FrontAbutmentInputs in;
  in.depth = r.DepthCover;
  in.unitWeight = r.UnitWeight;
  in.rFactor = AbutmentRFactor(AbutmentExtent(r.DepthCover, units), r.BreadthAMZ);
  in.tanAngle = std::tan(AbutmentAngleRadians(r.AbutmentAngleActiveGob));
  in.gobExtent = r.ExtentActiveGob;
  in.panelWidth = PanelWidthOf(r);
  // Clamped to the array; with no rows the last centre would be index 0, so row B is left out
  // then.
  const int nRows = std::clamp(r.NumberEntries - 1, 0, kMaxNumberEntries - 1);
  in.amzWidth = EffectiveAMZWidth(in.panelWidth, r.EntryCenters[1], r.EntryCenters[nRows], r.LeaveRowA == 1,
                                  r.LeaveRowB == 1 && nRows >= 1);
  in.loadCond = ModelLoadingCondition(r);
  in.slabCut = {0, 0, 0, r.SlabcutFirstGob, r.SlabcutSecondGob};
  return in;
}

}  // namespace kovra
