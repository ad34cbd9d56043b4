// The square cells of one mining step: generation, edges, coordinate lookups and clipped areas.
#include "lib/builder/rastergrid.h"

#include <algorithm>
#include <cmath>

#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kNear = 1e-7;

// Rounds through RoundDecimal at 0 decimals, so halves go away from zero.
int Rounded(double v) {
  return static_cast<int>(RoundDecimal(0, v));
}

}  // namespace

const char* const kTooManyCellsMessage = "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n";

RasterDimensions RasterDimensionsOf(const LayoutFrame& frame, double g) {
  RasterDimensions dims;
  dims.g = g;
  // A zero, negative or NaN grid size leaves every count at 0, and Generate then refuses the
  // dimensions.
  if (!(g > 0.0)) return dims;
  // Counts far beyond any raster are capped so that they still convert; the cell
  // limit refuses them.
  const auto count = [g](double extent) { return Rounded(std::min(std::fabs(extent) / g, 1e9)); };
  dims.columnsLeft = count(frame.XEdge1Outer - frame.Origin.x);
  dims.columnsRight = count(frame.XEdge2Outer - frame.Origin.x);
  dims.rowsAbove = count(frame.YTop - frame.Origin.y);
  dims.rowsBelow = count(frame.YBottom - frame.Origin.y);
  return dims;
}

bool RasterGrid::Generate(const RasterDimensions& dims, int nx, int ny, int lcond, const ErrorSink& errors) {
  // The raster is cleared first, so any failure leaves it empty and Empty() returns true.
  Clear();
  // The cell limit is checked before any coordinate vector is allocated.
  if (dims.CellCount() > kMaxRasterCells) {
    errors(kTooManyCellsMessage);
    return false;
  }
  const int columns = dims.Columns(), rows = dims.Rows();
  if (!(dims.g > 0.0) || nx < 1 || ny < 1 || nx > columns || ny > rows) {
    errors("Fail to generate cell - KOVRA_Cell_s0_p\n");
    return false;
  }
  dims_ = dims;
  nx_ = nx;
  ny_ = ny;
  const double g = dims.g;
  const int cl = dims.columnsLeft, rt = dims.rowsAbove;
  // Index 0 is unused. Each vector has one more slot than there are columns or rows, so column c
  // and row r index it directly.
  colX0_.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  colX1_.assign(static_cast<std::size_t>(columns) + 1, 0.0);
  rowY0_.assign(static_cast<std::size_t>(rows) + 1, 0.0);
  rowY1_.assign(static_cast<std::size_t>(rows) + 1, 0.0);
  // Outward from the axes, each cell's far edge the previous far edge plus g.
  double edge = 0.0;
  // For example, with Cl = 2 and g = 10, column 3 spans 0..10 and column 4 spans 10..20. The next
  // loop gives column 2 the span -10..0 and column 1 the span -20..-10.
  for (int c = cl + 1; c <= columns; ++c) {
    colX0_[c] = edge;
    edge += g;
    colX1_[c] = edge;
  }
  edge = 0.0;
  for (int c = cl; c >= 1; --c) {
    colX1_[c] = edge;
    edge -= g;
    colX0_[c] = edge;
  }
  edge = 0.0;
  // Rows above the origin are numbered downward from Rt: row Rt spans 0..g and row Rt - 1 spans
  // g..2g.
  for (int r = rt; r >= 1; --r) {
    rowY0_[r] = edge;
    edge += g;
    rowY1_[r] = edge;
  }
  edge = 0.0;
  for (int r = rt + 1; r <= rows; ++r) {
    rowY1_[r] = edge;
    edge -= g;
    rowY0_[r] = edge;
  }
  // Every cell starts with kOpenCode, including the unused row 0 and column 0.
  codes_.assign((static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(columns) + 1), kOpenCode);
  // A failed quadrant check clears the raster again, so no partly valid grid remains.
  if (!CheckQuadrants(lcond, errors)) {
    Clear();
    return false;
  }
  return true;
}

bool RasterGrid::CheckQuadrants(int lcond, const ErrorSink& errors) const {
  const int cl = dims_.columnsLeft, rt = dims_.rowsAbove;
  const bool hasRight = dims_.columnsRight > 0, hasLeft = cl > 0;
  const bool hasAbove = rt > 0, hasBelow = dims_.rowsBelow > 0;
  struct Check {
    bool applies;
    double x, y;
    const char* message;
  };
  // Each entry checks the cell of one quadrant that touches the origin; for example, quadrant 1
  // uses column Cl + 1 and row Rt. The ternaries avoid reading an edge of a column or row that
  // does not exist.
  const Check checks[] = {
      {lcond != 1 && hasAbove && hasRight, hasRight ? X0(cl + 1) : 0.0, hasAbove ? Y0(rt) : 0.0,
       "Fail to generate cell - KOVRA_Cell_s1_p\n"},
      {lcond != 1 && hasAbove && hasLeft, hasLeft ? X1(cl) : 0.0, hasAbove ? Y0(rt) : 0.0,
       "Fail to generate cell - KOVRA_Cell_s2_p\n"},
      {hasBelow && hasLeft, hasLeft ? X1(cl) : 0.0, hasBelow ? Y1(rt + 1) : 0.0,
       "Fail to generate cell - KOVRA_Cell_s3_p\n"},
      {hasBelow && hasRight, hasRight ? X0(cl + 1) : 0.0, hasBelow ? Y1(rt + 1) : 0.0,
       "Fail to generate cell - KOVRA_Cell_s4_p\n"},
  };
  for (const Check& check : checks) {
    // The comparison with zero is exact. Generated edges start at exactly 0.0, so the origin-side
    // corners are exactly zero.
    if (check.applies && (check.x != 0.0 || check.y != 0.0)) {
      errors(check.message);
      return false;
    }
  }
  return true;
}

void RasterGrid::Clear() {
  dims_ = RasterDimensions{};
  nx_ = ny_ = 0;
  codes_.clear();
  // shrink_to_fit also returns the code storage, which takes (R + 1)(C + 1) bytes.
  codes_.shrink_to_fit();
  colX0_.clear();
  colX1_.clear();
  rowY0_.clear();
  rowY1_.clear();
  areas_.clear();
}

double RasterGrid::CentreX(int c) const {
  // Cells in one column share their edges, so this equals (X0 + X1) / 2.
  return (X0(c) + X0(c) + X1(c) + X1(c)) / 4.0;
}

double RasterGrid::CentreY(int r) const {
  return (Y0(r) + Y1(r) + Y1(r) + Y0(r)) / 4.0;
}

double RasterGrid::LeftX() const {
  return Columns() > 0 ? X0(1) : 0.0;
}

double RasterGrid::RightX() const {
  return Columns() > 0 ? X1(Columns()) : 0.0;
}

int RasterGrid::XToColumn(double x) const {
  // A NaN coordinate maps to column 1.
  if (std::isnan(x)) return 1;
  const double g = dims_.g;
  const int cl = dims_.columnsLeft, columns = Columns();
  // t counts the whole cells from the origin and rem is the part beyond them. For example, with g
  // = 10, Cl = 5 and x = 23, t = 2 and base = 7; rem = 3 gives column 8 (20..30). At x = 20, rem =
  // 0 gives column 7 (10..20), the origin-side cell.
  const double t = std::trunc(x / g);
  const double rem = std::fmod(x, g);
  int c = 0;
  if (x >= 0) {
    const double base = t + cl;
    // A coordinate at or past the right edge returns the last column allowed by nx.
    if (base >= columns) return std::min(nx_, columns);
    c = static_cast<int>(base);
    if (rem > kNear) ++c;
  } else {
    // For example, with x = -23 and Cl = 5, t = -2 and base = 4; rem = -3 moves the result to
    // column 3, which spans -30..-20.
    const double base = cl + 1 + t;
    if (base < 2) return 1;
    c = static_cast<int>(base);
    if (-rem > kNear) --c;
  }
  return std::clamp(c, 1, nx_);
}

int RasterGrid::YToRow(double y) const {
  if (std::isnan(y)) return 1;
  const double g = dims_.g;
  const int rt = dims_.rowsAbove, rows = Rows();
  const double t = std::trunc(y / g);
  const double rem = std::fmod(y, g);
  int r = 0;
  if (y >= 0) {
    // For example, with y = 23, Rt = 5 and g = 10, base = 4; rem = 3 gives row 3, which spans
    // 20..30. At y = 0, base = 6, which is row Rt + 1.
    const double base = rt - t + 1;
    if (base < 2) return 1;
    r = static_cast<int>(base);
    if (rem > kNear) --r;
  } else {
    // For example, with y = -23, base = 7; rem = -3 moves the result to row 8, which spans
    // -30..-20.
    const double base = rt - t;
    if (base >= rows) return std::min(ny_, rows);
    r = static_cast<int>(base);
    if (-rem > kNear) ++r;
  }
  return std::clamp(r, 1, ny_);
}

CellAreas& RasterGrid::Areas(int r, int c) {
  // operator[] creates a zeroed entry for a cell seen for the first time.
  return areas_[Index(r, c)];
}

const CellAreas* RasterGrid::FindAreas(int r, int c) const {
  const auto found = areas_.find(Index(r, c));
  return found == areas_.end() ? nullptr : &found->second;
}

KOVRA_Cell RasterGrid::Cell(int r, int c) const {
  KOVRA_Cell cell;
  // The corners run bottom-left, top-left, top-right, bottom-right.
  cell.corners = {Point{X0(c), Y0(r)}, Point{X0(c), Y1(r)}, Point{X1(c), Y1(r)}, Point{X1(c), Y0(r)}};
  // A cell without an area entry keeps the area values that KOVRA_Cell starts with.
  if (const CellAreas* areas = FindAreas(r, c)) {
    cell.coalArea = areas->coal;
    cell.gobArea = areas->gob;
    cell.takenArea = areas->taken;
  }
  cell.code = Code(r, c);
  return cell;
}

}  // namespace nemba
