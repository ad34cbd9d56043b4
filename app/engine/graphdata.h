// The parametric graphs: the range of the varied input and the table of points.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/engine/graphkinds.h"
#include "app/project/projectparms.h"
#include "app/shell/labeltables.h"

namespace kovra {

struct ModelInputs;

// Table columns: 0 the varied input (degrees for the crosscut angle), then one
// column per curve. Curve s of the graph is column s.
namespace GraphColumn {
constexpr int kX = 0;
constexpr int kTraditionalDevelopment = 1;
constexpr int kTraditionalRetreat = 2;
constexpr int kLaminatedDevelopment = 3;
constexpr int kLaminatedRetreat = 4;
}  // namespace GraphColumn

// A point the model refused or whose laminated run failed: never drawn.
inline constexpr float kMissingPoint = std::numeric_limits<float>::quiet_NaN();
inline bool IsMissingPoint(float value) {
  return std::isnan(value);
}

// The outcome of one graph run. Rows hold one point each, in step order.
struct GraphData {
  int Kind = 0;     // GraphKind
  int Columns = 2;  // GraphColumns: 2 traditional only, 4 with the laminated curves
  std::vector<std::array<float, 5>> Rows;

  int PointCount() const { return static_cast<int>(Rows.size()); }
  float At(int point, int column) const { return Rows[static_cast<std::size_t>(point)][column]; }
};

// The curves the graph shows. Without a retreat (loading condition 0 or no
// active gob) the retreat columns hold nothing worth drawing: only the
// development curves of the models that ran are shown.
std::vector<int> GraphCurveColumns(int columns, const ProjectParms& calcParms);

// The step as a fraction of the base value, rounded to single precision:
// ((max/100 + 1) - min/100) / 50 for the traditional model, / 10 with the
// laminated one (each laminated step is one run of the library).
float GraphStepFraction(float plotRangeMin, float plotRangeMax, bool laminated);

// The values of the varied input: from start to end (percentages of the base
// value x0, in the model's unit: radians for the crosscut angle, which never
// passes 90 degrees) in steps of f times x0, the end itself always the last
// value. Empty when the range holds no value (a start beyond the capped end).
struct GraphRange {
  float Start = 0;
  float End = 0;
  float Step = 0;
  std::vector<double> Values;
};
GraphRange MakeGraphRange(int kind, double x0, float plotRangeMin, float plotRangeMax, float fraction);

// The model input a kind varies, as the model holds it (radians for the angle).
double GraphModelInput(int kind, const ModelInputs& inputs);
// The varied value as stored in the table's column 0 and in the record:
// degrees for the crosscut angle, single precision for the barrier widths.
float GraphColumnX(int kind, double x);
// Sets the record field a kind varies to the value x of the model's range
// (the crosscut angle in degrees, at most 90; barrier widths in single precision).
void SetGraphField(int kind, ProjectParms& record, double x);

}  // namespace kovra
