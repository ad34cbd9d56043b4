// Grid marking and pillar location: pillar sites, zone cells, reference cells and the 'B' marking of AMZ and
// zone coal.
#include "lib/builder/gridmarking.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/builder/clipperfacade.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

// Ties the panel layout's outlines to raster cells and rewrites coal codes in a step's code grid.
// LocatePillars builds the AMZ pillar-site table from PillarSiteRowsOf, placing each site at the
// cell of its outline's vertex mean and giving it a share of the AMZ area. LocateEntryEnds,
// FindCellsInZones and LocateZoneEnds fill further cell lists of the RasterModel.
// MarkCellsAtLineOfPillars and MarkZoneCells turn kCoalCode into kMarkedCoalCode, and
// MarkZoneCells reads the ZoneCells that FindCellsInZones stored, so that call must come first.
// kNear is the margin by which a cell's covered area must exceed half a cell.
constexpr double kNear = 1e-7;

// The cell of the vertex mean of an outline; (0, 0) for an outline without vertices.
GridCell CellOfMean(const RasterGrid& raster, const VertexList& outline) {
  const std::int32_t n = outline.Count();
  if (n == 0) return GridCell{};
  double sx = 0.0, sy = 0.0;
  // VertexList indexes its vertices from 1 to Count().
  for (std::int32_t id = 1; id <= n; ++id) {
    const Point p = outline.VertexPoint(id);
    sx += p.x;
    sy += p.y;
  }
  // Only the vertex mean is converted, so for a non-convex outline the cell can lie outside the
  // outline.
  return GridCell{raster.YToRow(sy / n), raster.XToColumn(sx / n)};
}

// The outline of pillar row r (1 = the first pillar line, counting downward) of layout
// column k, or null when the layout has no such lower row.
const VertexList* LowerPillar(const PanelLayout& layout, int r, int k) {
  if (k < 1 || k >= kMaxEntries) return nullptr;
  const std::vector<VertexList>& column = layout.PillarColumns[static_cast<std::size_t>(k)];
  // A column whose LowerRows is 0 or less still offers its first row, so the first pillar line
  // stays reachable.
  const int lowerRows = std::max(layout.LowerRows[static_cast<std::size_t>(k)], 1);
  // The row must be within both LowerRows and the outlines actually stored: LowerRows 3 with two
  // stored outlines gives null for r = 3.
  if (r < 1 || r > lowerRows || r > static_cast<int>(column.size())) return nullptr;
  return &column[static_cast<std::size_t>(r - 1)];
}

const VertexList& ZoneOutline(const SideBarrier& barrier, int zone) {
  // Zone 0 is the remnant zone; any other value selects the barrier zone.
  return zone == 0 ? barrier.remnantZone : barrier.barrierZone;
}

int ZoneFlag(const SideBarrier& barrier, int zone) {
  return zone == 0 ? barrier.record.remnantFlag : barrier.record.barrierFlag;
}

// Every cell of the zone outline's bounding box that the outline covers by more than half.
std::vector<GridCell> CellsInZone(const RasterGrid& raster, const VertexList& outline) {
  std::vector<GridCell> cells;
  const std::vector<Point> polygon = outline.Points();
  // Fewer than three points enclose no area, so the list stays empty.
  if (polygon.size() < 3) return cells;
  double xmin = polygon.front().x, xmax = xmin, ymin = polygon.front().y, ymax = ymin;
  for (const Point& p : polygon) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const int c1 = raster.XToColumn(xmin), c2 = raster.XToColumn(xmax);
  // Rows count downward, so the top edge ymax gives the first row r1 and ymin the last row r2.
  const int r1 = raster.YToRow(ymax), r2 = raster.YToRow(ymin);
  // Half of one square cell: a grid size of 2 ft gives 2 square feet.
  const double halfArea = 0.5 * raster.GridSize() * raster.GridSize();
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      const double area =
          ClippedAreaInSquare(polygon, raster.X0(c), raster.Y0(r), raster.X1(c), raster.Y1(r)).value_or(0.0);
      // A cell covered exactly half, or within kNear above half, is left out.
      if (area - halfArea >= kNear) cells.push_back(GridCell{r, c});
    }
  }
  return cells;
}

void MarkIfCoal(CMatrix& codes, int r, int c) {
  // Cells outside 1..rowHigh by 1..colHigh, such as the default (0, 0), are ignored.
  if (r < 1 || r > codes.rowHigh() || c < 1 || c > codes.colHigh()) return;
  // Only plain coal changes, so marking the same cell twice has no further effect.
  if (codes[r][c] == kCoalCode) codes[r][c] = kMarkedCoalCode;
}

// Marks the raster column at x from the row where the line a..b crosses it down to row ny - 1.
void MarkColumnBelowLine(const LayoutFrame& frame, double we, const RasterGrid& raster, const Point& a,
                         const Point& b, double x, CMatrix& codes) {
  // A vertical probe through x spanning the frame, widened by `we` above and below.
  const Point top{x, frame.YTop + we}, bottom{x, frame.YBottom - we};
  // Only a result of 1 from the crossing test counts; a column the line misses stays unmarked.
  if (KOVRA_LineSegCross(a, b, top, bottom) != 1) return;
  // The error callback discards any message.
  const std::optional<Point> cross = KOVRA_CrossPoint(a, b, top, bottom, [](const std::string&) {});
  if (!cross) return;
  const int r0 = raster.YToRow(cross->y), c = raster.XToColumn(cross->x);
  // Marking stops at rowHigh - 1, so the bottom row keeps its codes.
  for (int r = r0; r <= codes.rowHigh() - 1; ++r) MarkIfCoal(codes, r, c);
}

double SpacingSum(const CaseInputs& in, int from, int to) {
  double sum = 0.0;
  // Both bounds are inclusive and capped below kMaxEntries; from > to sums nothing and gives 0.
  for (int k = from; k <= to && k < kMaxEntries; ++k) sum += in.ECTR[static_cast<std::size_t>(k)];
  return sum;
}

}  // namespace

AmzPillarRows PillarSiteRowsOf(const CaseInputs& in) {
  AmzPillarRows result;
  // Exact comparison: only a PHI of exactly 90 with LCOND 1 gives the single row.
  if (in.LCOND == 1 && in.PHI == 90.0) {
    result.rows = 1;
  } else if (in.AMZBreadth > 0.0 && in.XC > 0.0) {
    const double quotient = in.AMZBreadth / in.XC;
    // A quotient at or above kMaxLayoutRows sets tooMany and leaves rows at 0.
    if (quotient >= static_cast<double>(kMaxLayoutRows)) {
      result.tooMany = true;
      return result;
    }
    const double whole = std::floor(quotient);
    result.fraction = quotient - whole;
    // Breadth 250 with XC 100 gives quotient 2.5, whole 2, fraction 0.5 and three rows; breadth
    // 200 gives two rows and fraction 0. A breadth or XC of 0 or less leaves zero rows.
    result.rows = static_cast<int>(whole) + (result.fraction > 0.0 ? 1 : 0);
  }
  return result;
}

int MeasuredRows(const CaseInputs& in, int k) {
  const AmzPillarRows table = PillarSiteRowsOf(in);
  // A table with too many rows or none is measured as one row.
  const int rows = table.tooMany ? 1 : std::max(table.rows, 1);
  const int kFirst = in.BP[1] == 1 ? 2 : 1;
  // Row A drops the first pillar column and row B the last: NE 5 with both rows gives AMZ columns
  // 2..3.
  const int kLast = in.NE - 1 - (in.BP[2] == 1 ? 1 : 0);
  return (k >= kFirst && k <= kLast) ? rows : 1;
}

std::vector<const VertexList*> MeasuredPillarOutlines(const CaseInputs& in, const PanelLayout& layout) {
  std::vector<const VertexList*> outlines;
  for (int k = 1; k <= in.NE - 1 && k < kMaxEntries; ++k) {
    const int lastRow = MeasuredRows(in, k);
    for (int r = 1; r <= lastRow; ++r) {
      // Rows without a stored outline are skipped, so the list can be shorter than the row counts.
      if (const VertexList* outline = LowerPillar(layout, r, k)) outlines.push_back(outline);
    }
  }
  return outlines;
}

bool LocatePillars(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                   RasterModel& model, const ErrorSink& errors) {
  const bool rowA = in.BP[1] == 1, rowB = in.BP[2] == 1;
  // One column fewer for each bleeder row, never below 0: NE 6 with row A only gives 4 columns,
  // layout columns 2..5.
  const int cols = std::max(in.NE - 1 - (rowA ? 1 : 0) - (rowB ? 1 : 0), 0);
  const int kFirst = rowA ? 2 : 1;
  const bool singleRow = in.LCOND == 1 && in.PHI == 90.0;
  const AmzPillarRows table = PillarSiteRowsOf(in);
  if (table.tooMany) {
    errors("Too many AMZ pillar rows, check the AMZ breadth - KOVRA_LP_RW1a\n");
    return false;
  }
  const int rows = table.rows;
  const double fraction = table.fraction;
  // The depth along the entries that row r of the table stands for.
  const auto depth = [&](int r) { return (fraction > 0.0 && r == rows) ? in.XC * fraction : in.XC; };
  double amzArea = 0.0;
  if (singleRow) {
    // The single row spans every spacing from column 1 to NE - 1, bleeder columns included.
    amzArea = in.XC * SpacingSum(in, 1, in.NE - 1);
  } else {
    for (int c = 1; c <= cols; ++c) {
      // Table column c maps to layout column c + kFirst - 1.
      for (int r = 1; r <= rows; ++r) amzArea += depth(r) * in.ECTR[static_cast<std::size_t>(c + kFirst - 1)];
    }
  }
  model.PillarSiteRows = rows;
  model.PillarSiteColumns = cols;
  // Sized rows + 1 by cols + 1 so sites are indexed from 1; index 0 stays default.
  model.PillarSites.assign(static_cast<std::size_t>(rows) + 1,
                           std::vector<PillarSite>(static_cast<std::size_t>(cols) + 1));
  for (int c = 1; c <= cols; ++c) {
    const int k = c + kFirst - 1;
    for (int r = 1; r <= rows; ++r) {
      PillarSite& site = model.PillarSites[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // A pillar the layout lacks keeps the default cell but still gets its indices and area.
      if (const VertexList* outline = LowerPillar(layout, r, k)) {
        const GridCell cell = CellOfMean(raster, *outline);
        site.gridRow = cell.row;
        site.gridColumn = cell.column;
      }
      site.rowIndex = r;
      site.columnIndex = k;
      site.area = depth(r) * in.ECTR[static_cast<std::size_t>(k)];
      // An AMZ area of 0 gives every site a fraction of 0 instead of dividing by it.
      site.areaFraction = amzArea > 0.0 ? site.area / amzArea : 0.0;
    }
  }
  return true;
}

void LocateEntryEnds(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                     RasterModel& model) {
  // Reset first so a column without an outline reports cell (0, 0) rather than an earlier value.
  model.EntryEnds.fill(GridCell{});
  // Every pillar column has its reference cell, so that Pillar1..Pillar(NE-1) are all reported.
  for (int k = 1; k <= in.NE - 1 && k < kMaxEntries; ++k) {
    if (const VertexList* outline = LowerPillar(layout, 1, k)) {
      model.EntryEnds[static_cast<std::size_t>(k)] = CellOfMean(raster, *outline);
    }
  }
}

void FindCellsInZones(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                      RasterModel& model) {
  // All lists are cleared before any early return, so no earlier cells survive a later call.
  for (std::vector<GridCell>& list : model.ZoneCells) list.clear();
  if (in.LCOND < 3) return;
  // Only sides 3 and 4 have zones, and only those up to LCOND.
  for (int side = 3; side <= std::min(in.LCOND, 4); ++side) {
    const SideBarrier& barrier = layout.SideBarriers[static_cast<std::size_t>(side)];
    for (int zone = 0; zone <= 1; ++zone) {
      // Only a flag of exactly 1 includes the zone.
      if (ZoneFlag(barrier, zone) != 1) continue;
      model.ZoneCells[static_cast<std::size_t>(ZoneIndex(side, zone))] =
          CellsInZone(raster, ZoneOutline(barrier, zone));
    }
  }
}

void LocateZoneEnds(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                    RasterModel& model) {
  const auto locate = [&](int index, const std::vector<VertexList>& row) {
    // Needs the row's flag at 1, a positive width and a non-empty first outline.
    if (in.BP[static_cast<std::size_t>(index)] == 1 && in.BPWidth[static_cast<std::size_t>(index)] > 0.0 &&
        !row.empty() && !row.front().Empty()) {
      // ZoneEnds is not reset here, so an index whose conditions fail keeps its earlier value.
      model.ZoneEnds[static_cast<std::size_t>(index)] = CellOfMean(raster, row.front());
    }
  };
  locate(3, layout.BleederRowC);
  locate(4, layout.BleederRowD);
}

void MarkCellsAtLineOfPillars(const CaseInputs& in, const PanelLayout& layout, const RasterGrid& raster,
                              CMatrix& codes) {
  // An empty code grid or raster leaves nothing to mark.
  if (codes.empty() || raster.Empty()) return;
  const LayoutFrame& frame = layout.frame;
  const double g = raster.GridSize();
  const double x0 = frame.Origin.x, y0 = frame.Origin.y;
  // Centre x of panel column j: with g = 2, column 1 lies at x0 + 1 and column 2 at x0 + 3.
  const auto columnX = [&](int j) { return x0 + g / 2 + (j - 1) * g; };
  if (in.PHI == 90.0) {
    // With PHI 90 the line is horizontal, 0.49·WE below the origin.
    const double yL = y0 - 0.49 * in.WE;
    const double s = SpacingSum(in, 1, in.NE - 1);
    const Point a{x0, yL}, b{x0 + s, yL};
    // The column count is s / g passed to RoundDecimal with 0: s = 300 and g = 2 give 150 columns.
    const int n = static_cast<int>(RoundDecimal(0, s / g));
    for (int j = 1; j <= n; ++j) MarkColumnBelowLine(frame, in.WE, raster, a, b, columnX(j), codes);
    return;
  }
  const double t = std::tan(in.PHI * std::numbers::pi / 180.0);
  // With angled crosscuts the start is offset by 0.49·WE / tan(PHI) instead.
  const double ys = y0 - 0.49 * in.WE / t;
  const double sl = SpacingSum(in, 1, layout.LeftColumns);
  const double sr = SpacingSum(in, layout.LeftColumns + 1, in.NE - 1);
  // The line falls by sl / t over the left columns to the apex, then rises by sr / t, ending at
  // the start height when sl equals sr.
  const Point start{x0, ys}, apex{x0 + sl, ys - sl / t}, end{x0 + sl + sr, ys - sl / t + sr / t};
  const int nLeft = static_cast<int>(RoundDecimal(0, sl / g));
  const int nRight = static_cast<int>(RoundDecimal(0, sr / g));
  for (int j = 1; j <= nLeft; ++j) MarkColumnBelowLine(frame, in.WE, raster, start, apex, columnX(j), codes);
  // Right-hand columns are numbered on from the last left-hand column.
  for (int j = nLeft + 1; j <= nLeft + nRight; ++j) {
    MarkColumnBelowLine(frame, in.WE, raster, apex, end, columnX(j), codes);
  }
}

void MarkZoneCells(const CaseInputs& in, const RasterModel& model, CMatrix& codes) {
  // Zone cells exist only under LCOND 3 and 4.
  if (in.LCOND < 3 || codes.empty()) return;
  for (int side = 3; side <= std::min(in.LCOND, 4); ++side) {
    for (int zone = 0; zone <= 1; ++zone) {
      for (const GridCell& cell : model.ZoneCells[static_cast<std::size_t>(ZoneIndex(side, zone))]) {
        MarkIfCoal(codes, cell.row, cell.column);
      }
    }
  }
}

}  // namespace nemba
