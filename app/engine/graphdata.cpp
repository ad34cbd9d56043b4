// The range of the varied input, its field and the curves a graph shows.
#include "app/engine/graphdata.h"

#include <algorithm>

#include "app/engine/modelinputs.h"
#include "app/engine/modelsetup.h"

namespace kovra {

namespace {

// Single-precision pi/2: the crosscut angle never steps past 90 degrees.
constexpr float kRightAngleRad = static_cast<float>(1.570796326794895);
// Rounding of the single-precision start, end and step must neither drop the
// end nor add a value just short of it: closer than this share of a step, a
// value is the end.
constexpr double kEndTolerance = 1e-4;

}  // namespace

// For example, with 4 columns and LoadingCondition 0, the curves are {1, 3}; with a retreat they
// are {1, 2, 3, 4}; with 2 columns and no retreat only {1}.
std::vector<int> GraphCurveColumns(int columns, const ProjectParms& calcParms) {
  const bool retreat = calcParms.LoadingCondition != 0 && calcParms.ExtentActiveGob != 0;
  std::vector<int> curves;
  for (int column = 1; column <= columns; ++column) {
    const bool development =
        column == GraphColumn::kTraditionalDevelopment || column == GraphColumn::kLaminatedDevelopment;
    if (retreat || development) curves.push_back(column);
  }
  return curves;
}

// For example, min 50 and max 150 give ((1.5 + 1) - 0.5) / 50 = 0.04 for the traditional model, or
// 0.2 with the laminated one.
float GraphStepFraction(float plotRangeMin, float plotRangeMax, bool laminated) {
  const float divisor = laminated ? 10.0f : 50.0f;
  return static_cast<float>(((plotRangeMax / 100.0 + 1.0) - plotRangeMin / 100.0) / divisor);
}

GraphRange MakeGraphRange(int kind, double x0, float plotRangeMin, float plotRangeMax, float fraction) {
  GraphRange range;
  range.Start = static_cast<float>(plotRangeMin / 100.0 * x0);
  range.End = static_cast<float>(plotRangeMax / 100.0 * x0);
  // The angle's end is capped at the right angle; a start above the cap then leaves Values empty.
  if (GraphKindOf(kind).field == GraphField::kXcutAngle && kRightAngleRad < range.End)
    range.End = kRightAngleRad;
  range.Step = static_cast<float>(fraction * x0);
  // A zero step, from a zero x0 or a zero fraction, becomes 1, so the point count below never
  // divides by zero.
  if (range.Step == 0) range.Step = 1;
  const double start = range.Start, end = range.End, step = range.Step;
  // Also catches NaN, since every comparison with NaN is false; in that case Values stays empty.
  if (!(end >= start) || !(step > 0)) return range;
  const double span = (end - start) / step;
  // For example, start 0, end 1 and step 0.3 give span 3.33 and four regular values 0, 0.3, 0.6,
  // 0.9, and then 1 is appended. With step 0.25 the span is 4 and gives five values, the last set
  // exactly to 1. The tolerance lets a span of 3.99995 count as 4.
  const int nRegular = static_cast<int>(std::floor(span + kEndTolerance)) + 1;
  for (int k = 0; k < nRegular; ++k) range.Values.push_back(std::min(start + k * step, end));
  if (end - range.Values.back() > kEndTolerance * step)
    range.Values.push_back(end);
  else
    range.Values.back() = end;
  return range;
}

double GraphModelInput(int kind, const ModelInputs& inputs) {
  switch (GraphKindOf(kind).field) {
    case GraphField::kEntryHeight:
      return inputs.EntryHeight;
    case GraphField::kDepthCover:
      return inputs.DepthCover;
    case GraphField::kXcutAngle:
      return inputs.XcutAngle;
    case GraphField::kXcutSpacing:
      return inputs.XcutSpacing;
    case GraphField::kFirstBarrierWidth:
      return inputs.BarrierWidth[3];
    case GraphField::kSecondBarrierWidth:
      return inputs.BarrierWidth[4];
  }
  // Reached only for a field outside the listed enumerators.
  return inputs.DepthCover;
}

float GraphColumnX(int kind, double x) {
  // Divides by kRadiansPerDegree to turn the model's radians into degrees for column 0.
  if (GraphKindOf(kind).field == GraphField::kXcutAngle) return static_cast<float>(x / kRadiansPerDegree);
  return static_cast<float>(x);
}

void SetGraphField(int kind, ProjectParms& record, double x) {
  switch (GraphKindOf(kind).field) {
    case GraphField::kEntryHeight:
      record.EntryHeight = x;
      break;
    case GraphField::kDepthCover:
      record.DepthCover = x;
      break;
    case GraphField::kXcutAngle:
      // The record holds degrees, clamped to 90, even if rounding carried x just past the right
      // angle.
      record.XcutAngle = std::min(x / kRadiansPerDegree, 90.0);
      break;
    case GraphField::kXcutSpacing:
      record.XcutSpacing = x;
      break;
    case GraphField::kFirstBarrierWidth:
      record.BarrierFirstGob = static_cast<float>(x);
      break;
    case GraphField::kSecondBarrierWidth:
      record.BarrierSecondGob = static_cast<float>(x);
      break;
  }
}

}  // namespace kovra
