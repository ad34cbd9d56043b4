// RasterGrid: the square cells of one mining step around the layout origin, with their codes and clipped
// areas.
//
// Rows are numbered from the top (row 1 holds the largest y), columns from the left;
// row 0 and column 0 do not exist. With Cl columns left of the origin and Rt rows above
// it, column c spans x0..x1 with x0 = (c - Cl - 1)·g for c > Cl and x1 = -(Cl - c)·g for
// c <= Cl; row r spans y0..y1 with y0 = (Rt - r)·g for r <= Rt and y1 = -(r - Rt - 1)·g
// for r > Rt. Edges are running sums of g outward from the axes, as the model frame
// was built. Codes are kept for every cell; the coal, gob and taken areas only for
// cells that a boundary computation touched.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "lib/builder/errorsink.h"
#include "lib/builder/kovracell.h"
#include "lib/builder/panellayout.h"

namespace nemba {

// The largest raster a mining step may have; a grid size that needs more is refused.
inline constexpr std::int64_t kMaxRasterCells = 25'000'000;

// "Too many grid cells, check the grid size - KOVRA_Cell_sz1a\n"
extern const char* const kTooManyCellsMessage;

// Raster size of a model frame at grid size g (feet), each count rounded to a
// whole number of cells, halves away from zero.
struct RasterDimensions {
  double g = 0.0;
  int columnsLeft = 0;   // Cl, the column origin: rnd(|left edge x| / g)
  int columnsRight = 0;  // rnd(|right edge x| / g)
  int rowsAbove = 0;     // Rt, the row origin: rnd(|top y| / g)
  int rowsBelow = 0;     // rnd(|bottom y| / g)

  int Columns() const { return columnsLeft + columnsRight; }  // C
  int Rows() const { return rowsAbove + rowsBelow; }          // R
  std::int64_t CellCount() const { return static_cast<std::int64_t>(Columns()) * Rows(); }
};

// The dimensions of the model extent (left XEdge1Outer, right XEdge2Outer, top YTop,
// bottom YBottom, all relative to the origin) at grid size g.
RasterDimensions RasterDimensionsOf(const LayoutFrame& frame, double g);

// The clipped areas of a cell (see KOVRA_Cell).
struct CellAreas {
  double coal = 0.0;
  double gob = 0.0;
  double taken = 0.0;
};

class RasterGrid {
public:
  // Makes a fresh raster: every cell '1', no areas. nx and ny (at most C and R) are
  // the element counts written to the model file; column and row lookups are clamped
  // to them. Checks that each quadrant's cell next to the origin has its origin-side
  // corner at (0, 0) (quadrants 1 and 2 not under loading condition 1, and quadrants
  // without cells not at all). false after "Fail to generate cell - KOVRA_Cell_s1_p\n"
  // (s2_p..s4_p) or, for more than kMaxRasterCells cells or element counts outside
  // 1..C and 1..R, after kTooManyCellsMessage or "Fail to generate cell - KOVRA_Cell_s0_p\n".
  bool Generate(const RasterDimensions& dims, int nx, int ny, int lcond, const ErrorSink& errors);
  void Clear();
  bool Empty() const { return codes_.empty(); }

  const RasterDimensions& Dimensions() const { return dims_; }
  double GridSize() const { return dims_.g; }
  int Columns() const { return dims_.Columns(); }
  int Rows() const { return dims_.Rows(); }
  int nx() const { return nx_; }
  int ny() const { return ny_; }

  char Code(int r, int c) const { return codes_[Index(r, c)]; }
  void SetCode(int r, int c, char code) { codes_[Index(r, c)] = code; }

  double X0(int c) const { return colX0_[static_cast<std::size_t>(c)]; }
  double X1(int c) const { return colX1_[static_cast<std::size_t>(c)]; }
  double Y0(int r) const { return rowY0_[static_cast<std::size_t>(r)]; }
  double Y1(int r) const { return rowY1_[static_cast<std::size_t>(r)]; }
  // Mean of the four corner x (y) values of a cell of column c (row r).
  double CentreX(int c) const;
  double CentreY(int r) const;
  // Left and right edge x of the whole raster.
  double LeftX() const;
  double RightX() const;

  // The column (row) of a coordinate: a coordinate within 1e-7 of a grid line belongs
  // to the cell on the origin's side; x = 0 is column Cl, y = 0 row Rt + 1. Clamped to
  // 1..nx (1..ny).
  int XToColumn(double x) const;
  int YToRow(double y) const;

  // The areas of cell (r, c), made (all 0) on first use; null from FindAreas when none.
  CellAreas& Areas(int r, int c);
  const CellAreas* FindAreas(int r, int c) const;

  // The assembled view of cell (r, c).
  KOVRA_Cell Cell(int r, int c) const;

private:
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns() + 1) +
           static_cast<std::size_t>(c);
  }
  bool CheckQuadrants(int lcond, const ErrorSink& errors) const;

  RasterDimensions dims_;
  int nx_ = 0;
  int ny_ = 0;
  std::vector<char> codes_;  // (R + 1) x (C + 1), row-major
  std::vector<double> colX0_, colX1_, rowY0_, rowY1_;
  std::unordered_map<std::size_t, CellAreas> areas_;
};

}  // namespace nemba
