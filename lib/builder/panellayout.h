// The panel layout of one case: frame, flags and every pillar, barrier, bleeder and gob outline.
//
// Frame: feet; x across the panel from entry 1 toward entry NE, y along the
// entries growing upward; the origin on the centre line of entry 1 and on the
// crosscut centre line from which the first pillar line hangs. The first side
// (barrier 3, gob 3, row C) lies at smaller x, the second side at larger x.
// Under loading condition 1 the origin lies at the top of the central area;
// under 2 to 4 at its bottom, with the active gob above it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lib/builder/caseinputs.h"
#include "lib/builder/errorsink.h"
#include "lib/builder/gridsize.h"
#include "lib/builder/vertexlist.h"

namespace nemba {

// y levels and band edges of the model (feet).
struct LayoutFrame {
  Point Origin;
  double YTop = 0.0;
  double YCentralTop = 0.0;
  double YCentralBottom = 0.0;
  double YBottom = 0.0;
  double XEdge1Outer = 0.0;
  double XSideGob1Outer = 0.0;
  double XBleeder1Outer = 0.0;
  double XBarrier1Outer = 0.0;
  double XPanelLeft = 0.0;
  double XPanelRight = 0.0;
  double XBarrier2Outer = 0.0;
  double XBleeder2Outer = 0.0;
  double XSideGob2Outer = 0.0;
  double XEdge2Outer = 0.0;
};

// Piece count (0 to 5) and the flags of the remnant and AMZ pieces of one side barrier.
struct SideBarrierRecord {
  int pieceCount = 0;
  int remnantFlag = 0;
  int barrierFlag = 0;
};

// One side barrier cut into pieces along the panel, and the two zone outlines
// (copies of the remnant and AMZ pieces) whose cells give the remnant and barrier results.
struct SideBarrier {
  SideBarrierRecord record;
  std::vector<VertexList> pieces;  // pieces 1..pieceCount at 0..pieceCount-1
  VertexList remnantZone;
  VertexList barrierZone;
};

class PanelLayout {
public:
  // `in` and `grid` must outlive the layout; `grid` holds the band widths and lengths.
  PanelLayout(const CaseInputs& in, const GridSizeData& grid, ErrorSink errors);

  // Builds the whole layout of the case; false after a failure whose message was written.
  bool GeneratePillars();

  // Steps, public so that they can be run one by one.
  bool GenModelFrame();
  void SetFlagsAndSplit();
  bool GenEdgeBarrierPillars(int firstFlag, int secondFlag, double yTop, double yBottom);
  bool GenRectPillars();
  bool GenFirstLineOfPillars();
  bool GenLowerPillars();
  bool GenUpperPillars();
  bool GenTopBarrierPillar();
  bool GenActiveGob();
  bool Gen1stSideGob();
  bool Gen2ndSideGob();
  bool GenBleederRowA();
  bool GenBleederRowB();
  bool GenBleederRowC();
  bool GenBleederRowD();
  bool Gen1stSideBarrier();
  bool Gen2ndSideBarrier();

  // The far end of the active gob is open (solid coal beyond it) when the
  // calibrated gob extent reaches beyond the active gob extent.
  bool FarEndOpen() const;
  // The pillar of column k (1..NE-1) in row r (1..ColumnRows[k]).
  const VertexList& Pillar(int row, int k) const { return PillarColumns[k][row - 1]; }

  LayoutFrame frame;
  int LeftColumns = 0;
  int RightColumns = 0;
  std::array<int, kMaxEntries> LowerRows{};
  std::array<int, kMaxEntries> UpperRows{};
  std::array<int, kMaxEntries> ColumnRows{};
  int TopBarrierFlag = 0;
  std::array<int, 5> EdgeBarrierFlag{};
  std::array<int, 5> SlabCutFlag{};
  std::array<int, 5> GobExtentFlag{};
  std::array<int, 5> BarrierFlag{};
  double HCRIT = 0.0;
  double HalfPanelWidth = 0.0;
  double HalfGobExtent = 0.0;
  double MinGobDimension = 0.0;

  std::array<VertexList, kMaxEntries> FirstLine;
  // Per column k: rows from the first line downward, then the rows above it.
  std::array<std::vector<VertexList>, kMaxEntries> PillarColumns;
  std::array<VertexList, 5> EdgeBarrierOutline;  // [3], [4]
  VertexList TopBarrierOutline;
  std::array<VertexList, 5> GobOutline;  // [2] active, [3] first side, [4] second side
  std::vector<VertexList> BleederRowA;
  std::vector<VertexList> BleederRowB;
  std::vector<VertexList> BleederRowC;  // lower part first, then upper part
  std::vector<VertexList> BleederRowD;
  int RowCLower = 0;
  int RowCUpper = 0;
  int RowDLower = 0;
  int RowDUpper = 0;
  std::array<SideBarrier, 5> SideBarriers;  // [3], [4]

private:
  // After the lower pillars: false after "... - KOVRA_GEN_DN3a\n" when a pillar whose values
  // the results read (MeasuredRows) ends less than one element of the chosen grid above the bottom.
  bool MeasuredPillarsClearBottom() const;
  bool RunChain();
  bool Step(bool ok, const char* message);
  bool GenBleederRowAB(int column, std::vector<VertexList>& row);
  bool GenBleederRowCD(double xLeft, double width, double lineLeft, double lineRight,
                       std::vector<VertexList>& row, int& lowerCount, int& upperCount);
  bool GenSideBarrier(int side);
  bool TooManyRows(std::size_t rows);

  const CaseInputs& in_;
  const GridSizeData& grid_;
  ErrorSink errors_;
};

// The largest number of rows a pillar column or bleeder row may hold; a layout
// that needs more fails with "Too many pillar rows, check the input parameters - KOVRA_GEN_RW1a\n".
inline constexpr std::size_t kMaxLayoutRows = 100000;

}  // namespace nemba
