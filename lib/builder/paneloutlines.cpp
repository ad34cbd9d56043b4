// The drawing walk: every outline of the loading condition, in a fixed order, to the ".DXF" and the polygon
// lists.
#include "lib/builder/paneloutlines.h"

#include <string>

namespace nemba {
namespace {

// Only the drawing coordinates are divided by this, and only when CaseUnits == 1. The collected
// polygon lists stay in feet.
constexpr double kFeetPerMetre = 3.28083989501312;
constexpr int kPillarColour = 250;
constexpr int kGobColour = 211;

// Each outline goes into the "Pillar" or "Gob" layer and into PanelOutlines in the same call. The
// drawing and the lists therefore hold the same outlines in the same order.
class OutlineWalk {
public:
  OutlineWalk(const CaseInputs& in, const PanelLayout& layout, CDrawing& drawing, PanelOutlines& out)
      : in_(in), layout_(layout), drawing_(drawing), out_(out) {}

  void Pillar(const VertexList& outline) {
    // An outline with fewer than three vertices is left out of both the drawing and the list.
    if (outline.Count() < 3) return;
    out_.PillarPolygons.push_back(outline.Points());
    out_.PillarPolygonCount += 1;
    drawing_.AddPolyline("Pillar", DrawingPoints(outline));
  }

  // Gob slots are indexed by k directly. For example, a two-vertex outline at k = 3 sets
  // GobPresent[3] to 0 and leaves GobPolygons[3] empty.
  void Gob(int k) {
    const VertexList& outline = layout_.GobOutline[k];
    if (outline.Count() < 3) {
      out_.GobPresent[k] = 0;
      return;
    }
    out_.GobPresent[k] = 1;
    out_.GobPolygons[k] = outline.Points();
    out_.GobPolygonCount += 1;
    drawing_.AddPolyline("Gob", DrawingPoints(outline));
  }

  void PanelPillars() {
    // Layout pillar columns run from 1 to NE - 1, and column k holds ColumnRows[k] pillars counted
    // from 1.
    for (int k = 1; k <= in_.NE - 1; ++k) {
      for (int r = 1; r <= layout_.ColumnRows[k]; ++r) Pillar(layout_.Pillar(r, k));
    }
  }

  void EdgeBarrier(int side) {
    if (layout_.EdgeBarrierFlag[side] == 1) Pillar(layout_.EdgeBarrierOutline[side]);
  }

  void TopBarrier() {
    if (layout_.TopBarrierFlag == 1) Pillar(layout_.TopBarrierOutline);
  }

  void ActiveGob() {
    if (layout_.GobExtentFlag[2] == 1) Gob(2);
  }

  void SideGob(int k) {
    if (layout_.GobExtentFlag[k] == 1) Gob(k);
  }

  void BarrierPieces(int side) {
    const SideBarrier& sb = layout_.SideBarriers[side];
    // Pieces are drawn only when the barrier flag is 1, WBAR is above zero (NaN fails this test
    // too) and at least one piece is recorded. The loop stops at whichever is smaller, pieceCount
    // or pieces.size().
    if (layout_.BarrierFlag[side] != 1 || !(in_.WBAR[side] > 0) || sb.record.pieceCount < 1) return;
    for (int i = 0; i < sb.record.pieceCount && i < static_cast<int>(sb.pieces.size()); ++i)
      Pillar(sb.pieces[i]);
  }

  void RowAB() {
    // Rows A and B each need their BP flag at 1 and the matching DSLB entry at 0.
    if (in_.BP[1] == 1 && in_.DSLB[3] == 0) Rows(layout_.BleederRowA);
    if (in_.BP[2] == 1 && in_.DSLB[4] == 0) Rows(layout_.BleederRowB);
  }

  void RowC() {
    if (in_.BP[3] == 1) Rows(layout_.BleederRowC);
  }

  void RowD() {
    if (in_.BP[4] == 1) Rows(layout_.BleederRowD);
  }

private:
  void Rows(const std::vector<VertexList>& row) {
    for (const VertexList& outline : row) Pillar(outline);
  }

  // The points are copied, so the unit conversion never reaches the layout. For a metric case, x =
  // 328.083989501312 ft is drawn as 100.
  std::vector<Point> DrawingPoints(const VertexList& outline) const {
    std::vector<Point> points = outline.Points();
    if (in_.CaseUnits == 1) {
      for (Point& p : points) {
        p.x /= kFeetPerMetre;
        p.y /= kFeetPerMetre;
      }
    }
    return points;
  }

  const CaseInputs& in_;
  const PanelLayout& layout_;
  CDrawing& drawing_;
  PanelOutlines& out_;
};

// Loading conditions 1 and 2 refuse to draw unless both edge barriers, sides 3 and 4, are flagged.
bool BothEdgeBarriers(const PanelLayout& layout) {
  return layout.EdgeBarrierFlag[3] == 1 && layout.EdgeBarrierFlag[4] == 1;
}

}  // namespace

bool WalkOutlines(const CaseInputs& in, const PanelLayout& layout, CDrawing& drawing, PanelOutlines& out,
                  const ErrorSink& errors) {
  // The output is reset so nothing from an earlier walk survives. On a failed check, the outlines
  // already collected stay in `out`.
  out = PanelOutlines{};
  OutlineWalk walk(in, layout, drawing, out);
  // Each loading condition draws its own outlines in a fixed order, and that order is the order of
  // PillarPolygons.
  switch (in.LCOND) {
    case 1:
      walk.PanelPillars();
      // The panel pillars are already drawn and collected when this check fails. The message
      // depends on whether PHI is exactly 90.
      if (!BothEdgeBarriers(layout)) {
        errors(in.PHI == 90 ? "Fatal error on DXF Drawing - KOVRA_DXF_L1S1\n"
                            : "Fatal error on DXF Drawing - KOVRA_DXF_L1S2\n");
        return false;
      }
      walk.EdgeBarrier(3);
      walk.EdgeBarrier(4);
      return true;
    case 2:
      walk.PanelPillars();
      walk.TopBarrier();
      if (!BothEdgeBarriers(layout)) {
        errors("Fatal error on DXF Drawing - KOVRA_DXF_L2S1\n");
        return false;
      }
      walk.EdgeBarrier(3);
      walk.EdgeBarrier(4);
      walk.RowAB();
      walk.ActiveGob();
      return true;
    case 3:
      // Condition 3 adds the active gob, side 3's barrier pieces, rows C and the side-3 gob.
      // Condition 4 also adds side 4's pieces, row D and the side-4 gob, and draws edge barrier 3
      // before 4.
      walk.PanelPillars();
      walk.ActiveGob();
      walk.BarrierPieces(3);
      walk.TopBarrier();
      walk.EdgeBarrier(4);
      walk.EdgeBarrier(3);
      walk.RowAB();
      walk.RowC();
      walk.SideGob(3);
      return true;
    case 4:
      walk.PanelPillars();
      walk.ActiveGob();
      walk.BarrierPieces(3);
      walk.TopBarrier();
      walk.BarrierPieces(4);
      walk.EdgeBarrier(3);
      walk.EdgeBarrier(4);
      walk.RowAB();
      walk.RowC();
      walk.RowD();
      walk.SideGob(3);
      walk.SideGob(4);
      return true;
    default:
      errors("LCOND has un-reasonable loading condition - KOVRA_DXF_L10a2\n");
      return false;
  }
}

bool GenerateCoordsAndDxf(const CaseInputs& in, PanelLayout& layout, PanelOutlines& outlines,
                          const std::filesystem::path& dxfPath, const DrawingFactory& makeDrawing,
                          const ErrorSink& errors) {
  // The outlines are reset before layout generation, so a generation failure returns them empty.
  outlines = PanelOutlines{};
  if (!layout.GeneratePillars()) {
    errors("Could not Generate the Cordinates - KOVRA_N_PCs_1a");
    return false;
  }
  // A factory that is empty and a factory that returns null both end in the same message.
  std::unique_ptr<CDrawing> drawing = makeDrawing ? makeDrawing() : nullptr;
  if (!drawing) {
    errors("Fatal error on creating CDrawing - KOVRA_DXF_1a0\n");
    return false;
  }
  // The line type and both layers are set up before the walk adds polylines that name them.
  drawing->AddLineType("Continuous", "Solid line");
  drawing->AddLayer("Pillar", kPillarColour, "Continuous");
  drawing->AddLayer("Gob", kGobColour, "Continuous");
  drawing->AddTextStyle("Style1", "Times New Roman", 1.0, 0.3);
  if (!WalkOutlines(in, layout, *drawing, outlines, errors)) return false;
  // The flag passed with the path is true only for a metric case.
  if (!drawing->Save(dxfPath, in.CaseUnits == 1)) {
    errors("Fail to save Dxf file - KOVRA_DXF_1s1\n");
    return false;
  }
  return true;
}

}  // namespace nemba
