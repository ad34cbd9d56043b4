// The crosscut angles the laminated library's layout takes, from its first line of pillars.
#include "app/project/laminatedcrosscutangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/project/laminatedlimits.h"
#include "app/project/laminatedshallowcover.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// The range of angles from 30 to 90 the panel takes at a crosscut spacing, to two decimals as a
// user types them: the chevron reaches lower the more the crosscuts are skewed, the pillars are
// shorter across them, and under development load the first pillar rises above the central top
// near 90. Each end is an angle the panel takes.
struct AngleRange {
  std::optional<double> lowest;  // nothing: the panel takes no skewed angle
  double highest = 90;
};

AngleRange RangeOf(const LaminatedPanelGrid& panel, double spacing, bool development) {
  const auto takes = [&](double angle) { return panel.At(angle, spacing).Taken(); };
  AngleRange range;
  double high = 90;
  if (development) {
    // Square crosscuts take another path; off square the first pillar rises above the central
    // top once cos(angle) falls below WE / (WE + 2 WP1).
    high = TypedValue(std::floor(panel.HighestSkewedDevelopmentAngle() * 100) / 100);
  }
  while (high >= 30 && !takes(high)) high = TypedValue(high - 0.01);
  range.highest = high;
  if (high < 30) return range;
  // The lowest angle taken, by halving between 30 and the highest, then up to an angle taken.
  double refused = 30, taken = high;
  if (takes(refused)) {
    range.lowest = 30;
    return range;
  }
  while (taken - refused > 0.001) {
    const double middle = (refused + taken) / 2;
    (takes(middle) ? taken : refused) = middle;
  }
  double low = TypedValue(std::ceil(taken * 100) / 100);
  while (low <= high && !takes(low)) low = TypedValue(low + 0.01);
  if (low <= high) range.lowest = low;
  return range;
}

std::string RangeText(const AngleRange& range, bool squareTaken) {
  if (!range.lowest) return squareTaken ? "90" : "no angle";
  const std::string skewed = FormatGeneral(*range.lowest) + "-" + FormatGeneral(range.highest);
  return range.highest < 90 && squareTaken ? skewed + " or 90" : skewed;
}

// Where no crosscut angle computes at the panel's depth of cover: the least depth of cover, and
// the greatest crosscut spacing at this depth, that compute; nothing when neither does.
std::optional<std::string> ShallowCoverMessage(const ProjectParms& r, int units) {
  const std::optional<double> depth = LaminatedLeastDepthOfCover(r, units);
  const std::optional<double> spacing = LaminatedGreatestXcutSpacing(r, units);
  if (!depth && !spacing) return std::nullopt;
  std::string text =
      std::string("Invalid depth of cover") + kLineBreak +
      "Under the laminated model no crosscut angle computes for this panel at this depth of "
      "cover: the model reaches below the panel by a distance that grows with the cover, here too "
      "short to hold the pillars whose values are read. ";
  if (depth) text += "The depth of cover must be at least " + LengthText(*depth, units);
  if (depth && spacing) text += ", or the crosscut spacing at most " + LengthText(*spacing, units);
  if (!depth) text += "The crosscut spacing must be at most " + LengthText(*spacing, units);
  return text;
}

bool IsLayoutCheck(LaminatedGridCheck check) {
  return check == LaminatedGridCheck::kFirstLineLow || check == LaminatedGridCheck::kMeasuredPillarsLow ||
         check == LaminatedGridCheck::kFirstLineHigh;
}

}  // namespace

std::string LaminatedAngleRangeText(const LaminatedPanelGrid& panel, double spacingFt) {
  const bool development = panel.LoadingCondition() == 1;
  const AngleRange range = RangeOf(panel, spacingFt, development);
  const bool squareTaken = panel.At(90, spacingFt).Taken();
  const double angle = panel.angleDeg();
  // An angle refused inside the range (the element the search chooses moves with the angle):
  // the nearest angles on either side that the panel takes.
  if (range.lowest && angle > *range.lowest && angle < range.highest && !panel.At(angle, spacingFt).Taken()) {
    double below = TypedValue(std::floor(angle * 100) / 100),
           above = TypedValue(std::ceil(angle * 100) / 100);
    while (below > *range.lowest && !panel.At(below, spacingFt).Taken()) below = TypedValue(below - 0.01);
    while (above < range.highest && !panel.At(above, spacingFt).Taken()) above = TypedValue(above + 0.01);
    return FormatGeneral(*range.lowest) + "-" + FormatGeneral(below) + " or " + FormatGeneral(above) + "-" +
           FormatGeneral(range.highest) + (range.highest < 90 && squareTaken ? " or 90" : "");
  }
  return RangeText(range, squareTaken);
}

std::optional<LaminatedLayoutRefusal> LaminatedLayoutRefusalOf(const ProjectParms& r, int units) {
  using Field = LaminatedLayoutRefusal::Field;
  const std::optional<LaminatedGridVerdict> verdict = LaminatedGridVerdictOf(r, units);
  if (!verdict || !IsLayoutCheck(verdict->check)) return std::nullopt;
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
  const std::string range = LaminatedAngleRangeText(*panel, panel->spacingFt());
  if (range == "no angle") {
    if (auto cover = ShallowCoverMessage(r, units)) return LaminatedLayoutRefusal{Field::kDepthCover, *cover};
  }
  return LaminatedLayoutRefusal{Field::kXcutAngle,
                                std::string("Invalid crosscut angle") + kLineBreak +
                                    "Valid range for this panel under the laminated model is: " + range};
}

std::optional<std::string> LaminatedXcutAngleRefusal(const ProjectParms& r, int units) {
  std::optional<LaminatedLayoutRefusal> refusal = LaminatedLayoutRefusalOf(r, units);
  if (!refusal) return std::nullopt;
  return std::move(refusal->message);
}

}  // namespace kovra
