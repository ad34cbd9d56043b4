// The curves of a graph as the chart and the spreadsheet export see them: points per curve, cells per sheet.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/engine/graphdata.h"

namespace kovra {

// One curve: table column `column` against column 0, missing points left out.
// The points are the table's single-precision values, widened to double.
struct GraphCurve {
  int column = 1;  // 1..4, also the index of its name (CurveNames) and colour (SeriesColors)
  std::vector<std::pair<double, double>> points;
};

std::vector<GraphCurve> MakeGraphCurves(const GraphData& data, const std::vector<int>& columns);

// One cell of a worksheet, row and column from 0 (row 0, column 0 is A1).
struct GraphSheetCell {
  int row = 0;
  int column = 0;
  std::variant<double, std::string> value;
};

// Curve s (from 1) takes the columns 2s-1 and 2s (A and B, C and D, ...): row 1
// holds "X-coord" and the curve's name, the rows below its points, each as the
// number its single value stands for (ShownDecimal).
std::vector<GraphSheetCell> GraphSheetCells(const std::vector<GraphCurve>& curves);

// The double nearest the shortest decimal that reads back as `value`: 3.51f
// gives 3.51, where widening gives 3.509999990463257. Non-finite values pass
// through unchanged.
double ShownDecimal(float value);

// "Exported n Curves to the file: FILE"
std::string ExportedCurvesText(int nCurves, const std::string& file);
// What the user is told when the desktop could not open the written file:
// the file, then `reason` on a line of its own.
std::string SpreadsheetNotOpenedText(const std::string& file, const std::string& reason);

}  // namespace kovra
