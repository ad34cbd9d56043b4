// The crosscut angles the laminated library's layout takes, from its first line of pillars.
#include "app/project/laminatedcrosscutangles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/project/laminatededgeextent.h"
#include "app/project/laminatedlimits.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"
#include "common/laminatedresolution.h"

namespace kovra {

namespace {

// The library's pi.
constexpr double kCasePi = 3.141592653589793;

// The panel as the library reads it, in feet.
struct CasePanel {
  int lcond = 1;  // the library's loading condition, 1..4
  double entryWidth = 0;
  double spacing = 0;
  double amzBreadth = 0;
  double edgeExtent = 0;          // how far the model reaches beyond the central area
  std::vector<double> centres;    // [1..nEntries-1]
  std::vector<int> measuredRows;  // [1..nEntries-1]: the rows whose values the results read
};

// The pillar-site rows of the AMZ, ceil(AMZ breadth / spacing), at least one; one when the
// library's table would hold too many.
int AmzRows(double amzBreadth, double spacing) {
  const double quotient = amzBreadth / spacing;
  if (quotient >= 100000) return 1;
  const double whole = std::floor(quotient);
  return std::max(static_cast<int>(whole) + (quotient - whole > 0.0 ? 1 : 0), 1);
}

// Rows A and B are no AMZ columns; the library keeps them only from loading condition 2 on.
std::vector<int> MeasuredRowsOf(const ProjectParms& r, const CasePanel& c) {
  const int nColumns = static_cast<int>(c.centres.size()) - 1;
  const bool retreat = c.lcond >= 2;
  const int first = retreat && r.LeaveRowA == 1 ? 2 : 1;
  const int last = nColumns - (retreat && r.LeaveRowB == 1 ? 1 : 0);
  const int amzRows = AmzRows(c.amzBreadth, c.spacing);
  std::vector<int> rows(static_cast<std::size_t>(nColumns) + 1, 1);
  for (int k = first; k <= last; ++k) rows[static_cast<std::size_t>(k)] = amzRows;
  return rows;
}

std::optional<CasePanel> CasePanelOf(const ProjectParms& r, int units) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return std::nullopt;
  CasePanel c;
  c.lcond = ModelLoadingCondition(r);
  c.entryWidth = CaseFeet(r.EntryWidth, units);
  c.spacing = CaseFeet(r.XcutSpacing, units);
  c.amzBreadth = CaseFeet(r.BreadthAMZ, units);
  const std::optional<double> edge = LaminatedEdgeExtentFt(r, units);
  if (!edge) return std::nullopt;
  c.edgeExtent = *edge;
  c.centres.assign(static_cast<std::size_t>(r.NumberEntries), 0.0);
  for (int k = 1; k < r.NumberEntries; ++k) c.centres[k] = CaseFeet(r.EntryCenters[k], units);
  // Values the other checks refuse are left to them.
  std::vector<double> lengths = {c.entryWidth, c.spacing, c.amzBreadth, c.edgeExtent};
  for (int k = 1; k < r.NumberEntries; ++k) lengths.push_back(c.centres[k] - c.entryWidth);
  for (double length : lengths)
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  c.measuredRows = MeasuredRowsOf(r, c);
  return c;
}

// The library's own steps, with its operations in its order: the upper corner
// (vertex 0) and lower corner (vertex 2) of the first line's pillar in each column.
struct FirstLine {
  std::vector<double> top;
  std::vector<double> bottom;
};

FirstLine FirstLineOf(const CasePanel& c, double angle) {
  const bool square = angle == 90;
  const double radians = angle * kCasePi / 180.0;
  const double t = std::tan(radians);
  const double span = c.entryWidth / std::sin(radians);
  const double ribLength = c.spacing - span;
  const int nColumns = static_cast<int>(c.centres.size()) - 1;
  const int left = (nColumns + 1) / 2;
  const auto pillar = [&](int k) { return c.centres[static_cast<std::size_t>(k)] - c.entryWidth; };
  const auto centre = [&](int k) { return c.centres[static_cast<std::size_t>(k)]; };
  FirstLine line{std::vector<double>(nColumns + 1), std::vector<double>(nColumns + 1)};
  line.top[1] = square ? 0.0 - c.entryWidth / 2 : 0.0 - (c.entryWidth / 2) / t - span / 2;
  const double lowerRib = line.top[1] - ribLength;
  line.bottom[1] = square ? lowerRib : lowerRib - pillar(1) / t;
  for (int k = 2; k <= nColumns; ++k) {
    double dy12 = 0, dy34 = 0;
    if (k <= left) {
      dy12 = square ? 0.0 : -centre(k - 1) / t;
      dy34 = square ? 0.0 : -centre(k) / t;
    } else if (k == left + 1) {
      dy12 = (pillar(k) - pillar(k - 1)) / t;
    } else {
      dy12 = square ? 0.0 : centre(k) / t;
      dy34 = square ? 0.0 : centre(k - 1) / t;
    }
    line.top[k] = line.top[k - 1] + dy12;
    line.bottom[k] = line.bottom[k - 1] + dy34;
  }
  return line;
}

// Whether the library's layout refuses the panel at `angle`.
bool LayoutRefuses(const CasePanel& c, double angle) {
  const bool development = c.lcond == 1;
  if (development && angle == 90) return false;
  const FirstLine line = FirstLineOf(c, angle);
  const double centralBottom = development ? 0.0 - c.spacing : 0.0;
  const double bottom = centralBottom - (c.amzBreadth + c.edgeExtent);
  for (std::size_t k = 1; k < line.top.size(); ++k)
    if (bottom > line.top[k]) return true;
  // The pillars whose values are read end one largest element above the bottom.
  const double element = kvnm::LargestElementFt(c.lcond, angle, 0.0);
  for (std::size_t k = 1; k < line.bottom.size(); ++k) {
    double lowest = line.bottom[k];
    for (int row = 2; row <= c.measuredRows[k]; ++row) lowest += -c.spacing;
    if (lowest < bottom + element) return true;
  }
  if (!development) return false;
  // One crosscut spacing up, the side that steps down stays under the central top, the other
  // side under the model's top (the edge extent over the central top).
  const std::size_t left = line.top.size() / 2;
  for (std::size_t k = 1; k < line.bottom.size(); ++k) {
    const double raised = line.bottom[k] + c.spacing;
    if (k <= left ? raised > 0.0 : raised > 0.0 + c.edgeExtent) return true;
  }
  return false;
}

double Typed(double angle) {
  return ReadNumber(FormatNumber(angle, "0.00"));
}

// The range of angles from 30 to 90 the layout takes, to two decimals as a user
// types them: the chevron reaches lower the more the crosscuts are skewed, and
// under development load the first pillar rises above the central top near 90.
struct AngleRange {
  std::optional<double> lowest;  // nothing: the layout takes no skewed angle
  double highest = 90;
};

AngleRange RangeOf(const CasePanel& c) {
  AngleRange range;
  if (c.lcond == 1) {
    const double pillar = c.centres[1] - c.entryWidth;
    range.highest = std::acos(c.entryWidth / (c.entryWidth + 2 * pillar)) * 180.0 / kCasePi;
  }
  double high = Typed(std::floor(range.highest * 100) / 100);
  while (high >= 30 && LayoutRefuses(c, high)) high = Typed(high - 0.01);
  range.highest = high;
  if (high < 30) return range;
  // The lowest angle the chevron stays in the model at, by halving between 30 and the highest.
  double refused = 30, taken = high;
  if (!LayoutRefuses(c, refused)) {
    range.lowest = 30;
    return range;
  }
  while (taken - refused > 0.001) {
    const double middle = (refused + taken) / 2;
    (LayoutRefuses(c, middle) ? refused : taken) = middle;
  }
  double low = Typed(std::ceil(taken * 100) / 100);
  while (low <= high && LayoutRefuses(c, low)) low = Typed(low + 0.01);
  if (low <= high) range.lowest = low;
  return range;
}

std::string RangeText(const AngleRange& range, bool squareTaken) {
  if (!range.lowest) return squareTaken ? "90" : "no angle";
  const std::string skewed = FormatGeneral(*range.lowest) + "-" + FormatGeneral(range.highest);
  return range.highest < 90 && squareTaken ? skewed + " or 90" : skewed;
}

}  // namespace

std::optional<std::string> LaminatedXcutAngleRefusal(const ProjectParms& r, int units) {
  const double angle = AsWrittenToCase(r.XcutAngle);
  if (!(angle >= 30 && angle <= 90)) return std::nullopt;
  // Square crosscuts of a development panel take the library's path without a first line of pillars.
  if (angle == 90 && r.LoadingCondition == static_cast<int>(LoadingConditionCode::kDevelopment))
    return std::nullopt;
  const std::optional<CasePanel> panel = CasePanelOf(r, units);
  if (!panel || !LayoutRefuses(*panel, angle)) return std::nullopt;
  const bool squareTaken = !LayoutRefuses(*panel, 90);
  return std::string("Invalid crosscut angle") + kLineBreak +
         "Valid range for this panel under the laminated model is: " +
         RangeText(RangeOf(*panel), squareTaken);
}

}  // namespace kovra
