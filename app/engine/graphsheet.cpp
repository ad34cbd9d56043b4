// Curves of a graph and the cells of its spreadsheet export.
#include "app/engine/graphsheet.h"

#include <array>
#include <charconv>

namespace kovra {

// One curve is made per entry of `columns`, in that order, each point pairing the row's kX value
// with the column's value. Rows whose value is missing are skipped per curve, so two curves from
// the same table can have different point counts, and point p of one curve need not come from the
// same row as point p of another.
std::vector<GraphCurve> MakeGraphCurves(const GraphData& data, const std::vector<int>& columns) {
  std::vector<GraphCurve> curves;
  for (int column : columns) {
    GraphCurve curve;
    curve.column = column;
    for (int point = 0; point < data.PointCount(); ++point) {
      const float y = data.At(point, column);
      if (!IsMissingPoint(y)) curve.points.emplace_back(data.At(point, GraphColumn::kX), y);
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

namespace {

template <typename Value>
void AddCell(std::vector<GraphSheetCell>& cells, int row, int column, Value value) {
  GraphSheetCell& cell = cells.emplace_back();
  cell.row = row;
  cell.column = column;
  cell.value = std::move(value);
}

}  // namespace

// to_chars on a float with no precision writes the shortest text that reads back as that float,
// and from_chars reads that text as a double. If to_chars fails, the value is simply widened.
double ShownDecimal(float value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double shown = value;
  if (written.ec == std::errc()) std::from_chars(text.data(), written.ptr, shown);
  return shown;
}

std::vector<GraphSheetCell> GraphSheetCells(const std::vector<GraphCurve>& curves) {
  std::vector<GraphSheetCell> cells;
  for (std::size_t s = 0; s < curves.size(); ++s) {
    // Zero-based curve s takes sheet columns 2s and 2s+1: curve 0 gets 0 and 1 (A, B), curve 1
    // gets 2 and 3 (C, D).
    const int xColumn = 2 * static_cast<int>(s);
    const GraphCurve& curve = curves[s];
    AddCell(cells, 0, xColumn, std::string("X-coord"));
    // The curve's table column (1..4) indexes CurveNames directly.
    AddCell(cells, 0, xColumn + 1, std::string(CurveNames[static_cast<std::size_t>(curve.column)]));
    for (std::size_t p = 0; p < curve.points.size(); ++p) {
      // Row 0 holds the two headings, so point p goes to row p + 1.
      const int row = static_cast<int>(p) + 1;
      // Narrowing back is exact: the points are widened singles.
      AddCell(cells, row, xColumn, ShownDecimal(static_cast<float>(curve.points[p].first)));
      AddCell(cells, row, xColumn + 1, ShownDecimal(static_cast<float>(curve.points[p].second)));
    }
  }
  return cells;
}

std::string ExportedCurvesText(int nCurves, const std::string& file) {
  return "Exported " + std::to_string(nCurves) + " Curves to the file: " + file;
}

std::string SpreadsheetNotOpenedText(const std::string& file, const std::string& reason) {
  return "The spreadsheet program could not open the file: " + file + "\r\n" + reason;
}

}  // namespace kovra
