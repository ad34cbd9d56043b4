// Plan drawing: pillar charts, bleeder rows, side features, dimension lines and the title.
#include "app/engine/plandrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/project/unitfactors.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

constexpr int kVertical = 90;

bool Full(const PlanView& view) {
  return view.Target == PlanTarget::kWindow;
}

std::string WholeNumber(double value) {
  return FormatNumber(value, "#0");
}

float EntryWidth(const PlanView& view) {
  return static_cast<float>(view.Inputs.CalcParms.EntryWidth);
}

float XcutSpacing(const PlanView& view) {
  return static_cast<float>(view.Inputs.CalcParms.XcutSpacing);
}

// End ticks and arrow marks.
float TickSize(const PlanGeometry& g) {
  return g.PlanPanelWidth / 75;
}

// A horizontal dimension with vertical end ticks, its label centred above it.
void HorizontalDimension(PlanSurface& s, const PlanGeometry& g, float x1, float x2, float y,
                         const std::string& label) {
  const float a = TickSize(g);
  s.Line({x1, y}, {x2, y});
  s.Line({x1, y - a / 2}, {x1, y + a / 2});
  s.Line({x2, y - a / 2}, {x2, y + a / 2});
  const float w = s.TextWidth(label);
  const float h = s.TextHeight(label);
  s.Text({(x1 + x2) / 2 - w / 2, y + h + a / 4}, label, 0);
}

// A vertical dimension with horizontal end ticks.
void VerticalDimensionLine(PlanSurface& s, const PlanGeometry& g, float x, float y1, float y2) {
  const float a = TickSize(g);
  s.Line({x, y1}, {x, y2});
  s.Line({x - a / 2, y1}, {x + a / 2, y1});
  s.Line({x - a / 2, y2}, {x + a / 2, y2});
}

// The centre-to-centre dimension of a row, below its first pillar.
void EntryDimension(PlanSurface& s, const PlanView& view, const PlanGeometry& g, const PillarCorners& c) {
  const float we = EntryWidth(view);
  const float x1 = c[1].x - we / 2;
  const float x2 = c[3].x + we / 2;
  HorizontalDimension(s, g, x1, x2, c[1].y - XcutSpacing(view) / 2, WholeNumber(x2 - x1));
}

void Outline(PlanSurface& s, const PillarCorners& c) {
  s.Line(c[1], c[2]);
  s.Line(c[2], c[4]);
  s.Line(c[4], c[3]);
  s.Line(c[3], c[1]);
}

// The column whose pillar carries the row's label: the last standing one, or the
// mined stretch's last when that row is left in place.
int LabelColumn(const PlanView& view, int row) {
  const ProjectParms& p = view.Inputs.CalcParms;
  if (row == 1 && p.LeaveRowA == 1) return 6;
  if (row == p.NumberEntries - 1 && p.LeaveRowB == 1) return 6;
  return 4;
}

std::string DimensionsLabel(float width, float length) {
  return WholeNumber(width) + "x" + WholeNumber(length);
}

std::string StrengthUnitLabel(const PlanRun& run) {
  if (run.Units != UnitSystem::kEnglish) return std::string(UnitLabels[1][UnitQuantity::kStressSmall]);
  return std::string(
      UnitLabels[0][run.OutputStrUnits == 0 ? UnitQuantity::kStrength : UnitQuantity::kStressSmall]);
}

std::string LoadUnitLabel(const PlanRun& run) {
  if (run.Units != UnitSystem::kEnglish) return std::string(UnitLabels[1][UnitQuantity::kLoad]);
  return std::string(
      UnitLabels[0][run.OutputStrGradUnits == 1 ? UnitQuantity::kLoadTons : UnitQuantity::kLoad]);
}

// A pillar's label, reading upwards: centred on the pillar's own column and just
// above its top edge (which slopes with skewed crosscuts), so that it can be read
// as that pillar's and nobody else's.
PlanPoint LabelAbove(PlanSurface& s, const PlanGeometry& g, const PillarCorners& c,
                     const std::string& label) {
  const float h = s.TextHeight(label);
  const float left = (c[1].x + c[3].x) / 2 - h / 2;
  const auto topAt = [&c](float x) {
    if (c[4].x == c[2].x) return std::max(c[2].y, c[4].y);
    const float t = std::clamp((x - c[2].x) / (c[4].x - c[2].x), 0.0f, 1.0f);
    return c[2].y + t * (c[4].y - c[2].y);
  };
  return {left, std::max(topAt(left), topAt(left + h)) + TickSize(g) / 4};
}

// The title in the top-left corner; on a picture too narrow for it, its last
// sentence goes on a second line.
void DrawTitle(PlanSurface& s, const PlanView& view, const PlanGeometry& g);

}  // namespace

PlanView MakePlanView(const PlanRun& run, const PlanPlotOptions& plot, PlanKind kind, PlanTarget target) {
  return PlanView{run, PlanInputsFor(run.CalcParms, plot), kind, target};
}

PlanGeometry ComputePlanGeometry(const PlanView& view) {
  return ComputePlanGeometry(view.Inputs, Full(view));
}

std::string PlanTitle(const PlanView& view) {
  const PlanRun& run = view.Run;
  std::string title = run.CalcParms.OverburdenModel != 0 ? "KOVRA-NEMBA: " : "KOVRA: ";
  const std::string_view length =
      UnitLabels[run.Units == UnitSystem::kEnglish ? 0 : 1][UnitQuantity::kLength];
  switch (view.Kind) {
    case PlanKind::kDimensions:
      title += "Actual Pillar Dimensions (width*length, " + std::string(length.substr(2));
      break;
    case PlanKind::kStrength:
      title += "Unit Pillar Strength" + StrengthUnitLabel(run);
      break;
    case PlanKind::kCapacity:
      // The capacity is a whole pillar's, so the title names a load, not a load per length.
      title += "Pillar Load Bearing Capacity" + LoadUnitLabel(run);
      break;
  }
  return title + ".  Entries shown from left to right.";
}

std::string PillarLabel(const PlanView& view, const PlanGeometry& g, int row) {
  switch (view.Kind) {
    case PlanKind::kDimensions: {
      if (view.Inputs.CalcParms.XcutAngle == 90) {
        const PillarCorners& c = g.Pillar[row][LabelColumn(view, row)];
        return DimensionsLabel(c[3].x - c[1].x, c[2].y - c[1].y);
      }
      const PillarSize size = CalcPillarSize(view.Inputs, row);
      return size.alongXcuts ? DimensionsLabel(size.B, size.A) : DimensionsLabel(size.A, size.B);
    }
    case PlanKind::kStrength:
      return view.Run.HasStrength ? WholeNumber(view.Run.Strength[row]) : std::string();
    case PlanKind::kCapacity:
      return view.Run.HasCapacity ? WholeNumber(view.Run.Capacity[row]) : std::string();
  }
  return {};
}

void DrawPillarChart(PlanSurface& s, const PlanView& view, const PlanGeometry& g, int row, int column) {
  const PillarCorners& c = g.Pillar[row][column];
  Outline(s, c);
  if (!Full(view)) return;
  const PlanPlotOptions& plot = view.Inputs.Plot;
  const float we = EntryWidth(view);
  if (plot.PlotEntryDims == 1 && column == 1) EntryDimension(s, view, g, c);
  if (plot.PlotXcutDims == 1 && g.XcutDimFlag[row] == 1) {
    const float spacing =
        view.Inputs.CalcParms.XcutAngle == 90 ? XcutSpacing(view) : view.Inputs.RowXcutSpacing[row];
    const float x = g.XcutDimX[row];
    const float y1 = c[1].y - we / 2;
    const float y2 = y1 + spacing;
    VerticalDimensionLine(s, g, x, y1, y2);
    const std::string label = WholeNumber(spacing);
    // The same spacing repeats on every crosscut of the line: where a label is
    // longer than its crosscut, only every k-th carries it, so they never run together.
    const float w = s.TextWidth(label);
    const int every = spacing > 0 ? static_cast<int>(std::ceil((w + TickSize(g) / 2) / spacing)) : 1;
    if (every <= 1 || (column - 1) % every == 0)
      s.Text({x - s.TextHeight(label) - TickSize(g) / 4, (y1 + y2) / 2 - w / 2}, label, kVertical);
  }
  if (column != LabelColumn(view, row)) return;
  const std::string label = PillarLabel(view, g, row);
  if (label.empty()) return;
  s.Text(LabelAbove(s, g, c, label), label, kVertical);
}

void DrawPillarChartFrame(PlanSurface& s, const PlanView& view, const PlanGeometry& g, int side, int column) {
  const PillarCorners& c = g.Bleeder[side][column];
  Outline(s, c);
  if (!Full(view)) return;
  if (view.Inputs.Plot.PlotEntryDims == 1 && column == 1) EntryDimension(s, view, g, c);
  const ProjectParms& p = view.Inputs.CalcParms;
  const bool leftInPlace = side == 1 ? p.LeaveRowC == 1 : p.LeaveRowD == 1;
  if (view.Kind != PlanKind::kDimensions || column != 6 || !leftInPlace) return;
  const std::string label = DimensionsLabel(c[3].x - c[1].x, c[2].y - c[1].y);
  s.Text(LabelAbove(s, g, c, label), label, kVertical);
}

void DrawPlanDimensions(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  if (!Full(view) || !(p.ExtentActiveGob > 0)) return;
  const int row = p.NumberEntries / 2;
  const PillarCorners& c = g.Pillar[row][6];
  const float x = c[4].x + EntryWidth(view) / 2;
  const float start = c[4].y;
  bool anyFeature = false;
  float end = 0;
  for (int k = 1; k <= 4; ++k) {
    if (g.FeaturePresent[k] != 1) continue;
    end = anyFeature ? std::max(end, g.Feature[k][6].y) : g.Feature[k][6].y;
    anyFeature = true;
  }
  if (!anyFeature) {
    end = start + 2 * XcutSpacing(view);
    // Without side features the centred plan may leave less than that above the
    // pillars: the line, whose length only stands for the extent, stays below the title.
    const float top = g.PlanPanelLength - 2 * s.TextHeight("1");
    if (end > top) end = std::max(top, start + (g.PlanPanelLength - start) / 2);
  }
  VerticalDimensionLine(s, g, x, start, end);
  const std::string label = WholeNumber(p.ExtentActiveGob);
  s.Text({x + TickSize(g) / 4, end - 1.2f * s.TextWidth(label)}, label, kVertical);
}

void DrawPlanPillars(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int k = 1; k <= 4; ++k) {
    if (g.FeaturePresent[k] != 1) continue;
    const FeatureCorners& c = g.Feature[k];
    for (int corner = 1; corner <= 6; ++corner) {
      const PlanPoint from = c[corner];
      const PlanPoint to = c[corner % 6 + 1];
      // Corners that coincide (no slab cut) would only put a dot on the picture.
      if (from.x != to.x || from.y != to.y) s.Line(from, to);
    }
  }
  if (!Full(view) || view.Inputs.Plot.PlotGobDims != 1) return;
  const bool loose = view.Inputs.Plot.PlotGobExtLoose == 1;
  for (int k = 1; k <= 4; ++k) {
    if (g.FeaturePresent[k] != 1) continue;
    const FeatureCorners& c = g.Feature[k];
    std::string label = WholeNumber(c[2].x - c[1].x);
    // A gob drawn schematically is labelled with its real extent.
    if (loose && k == PlanFeature::kFirstGob) label = FormatGeneral(p.ExtentFirstGob);
    if (loose && k == PlanFeature::kSecondGob) label = FormatGeneral(p.ExtentSecondGob);
    HorizontalDimension(s, g, c[1].x, c[2].x, g.GobDimY[1], label);
  }
  const FeatureCorners& first = g.Feature[PlanFeature::kFirstBarrier];
  if (g.FeaturePresent[PlanFeature::kFirstBarrier] == 1 && g.GobDimDepth[2] > 0)
    HorizontalDimension(s, g, first[2].x - g.GobDimDepth[2], first[2].x, g.GobDimY[2],
                        WholeNumber(g.GobDimDepth[2]));
  const FeatureCorners& second = g.Feature[PlanFeature::kSecondBarrier];
  if (g.FeaturePresent[PlanFeature::kSecondBarrier] == 1 && g.GobDimDepth[3] > 0)
    HorizontalDimension(s, g, second[1].x, second[1].x + g.GobDimDepth[3], g.GobDimY[3],
                        WholeNumber(g.GobDimDepth[3]));
}

namespace {

void DrawTitle(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const std::string title = PlanTitle(view);
  const PlanPoint at{10, g.PlanPanelLength};
  const std::size_t split = title.rfind(".  ");
  if (s.TextWidth(title) <= g.PlanPanelWidth - 2 * at.x || split == std::string::npos) {
    s.Text(at, title, 0);
    return;
  }
  s.Text(at, title.substr(0, split + 1), 0);
  s.Text({at.x, at.y - s.TextHeight(title)}, title.substr(split + 3), 0);
}

}  // namespace

namespace {

struct TextBox {
  float left, bottom, right, top;
};

// Draws nothing: keeps the box of every text, with the base surface's text sizes
// times a factor.
class TextBoxes : public PlanSurface {
public:
  TextBoxes(const PlanSurface& base, float factor) : base_(base), factor_(factor) {}
  void Line(PlanPoint, PlanPoint) override {}
  void Text(PlanPoint at, const std::string& text, int angleDegrees) override {
    const float w = TextWidth(text);
    const float h = TextHeight(text);
    boxes.push_back(angleDegrees == 0 ? TextBox{at.x, at.y - h, at.x + w, at.y}
                                      : TextBox{at.x, at.y, at.x + h, at.y + w});
  }
  float TextWidth(const std::string& text) const override { return base_.TextWidth(text) * factor_; }
  float TextHeight(const std::string& text) const override { return base_.TextHeight(text) * factor_; }

  std::vector<TextBox> boxes;

private:
  const PlanSurface& base_;
  float factor_;
};

// Texts closer than this (a fifth of a text height) read as one.
bool Apart(const TextBox& a, const TextBox& b, float gap) {
  return a.right + gap <= b.left || b.right + gap <= a.left || a.top + gap <= b.bottom ||
         b.top + gap <= a.bottom;
}

bool Readable(const PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const float gap = s.TextHeight("1") / 5;
  // Every labelled pillar's label is one text height thick across its column.
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int row = 1; row <= p.NumberEntries - 1; ++row) {
    const std::string label = PillarLabel(view, g, row);
    const PillarCorners& c = g.Pillar[row][LabelColumn(view, row)];
    if (!label.empty() && s.TextHeight(label) > c[3].x - c[1].x) return false;
  }
  for (int side = 1; side <= 2; ++side) {
    const PillarCorners& c = g.Bleeder[side][6];
    if (view.Kind == PlanKind::kDimensions && s.TextHeight("1") > c[3].x - c[1].x &&
        (side == 1 ? p.LeaveRowC == 1 && p.LoadingCondition >= 2
                   : p.LeaveRowD == 1 && p.LoadingCondition >= 3))
      return false;
  }
  TextBoxes boxes(s, 1);
  DrawPlan(boxes, view, g);
  for (std::size_t i = 0; i < boxes.boxes.size(); ++i)
    for (std::size_t k = i + 1; k < boxes.boxes.size(); ++k)
      if (!Apart(boxes.boxes[i], boxes.boxes[k], gap)) return false;
  return true;
}

}  // namespace

float PlanTextScale(const PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  if (!Full(view) || !g.Valid()) return 1;
  // Steps of a tenth: a font too large for the plan settles within one step of the largest that fits.
  float factor = 1;
  for (int step = 0; step < 60; ++step, factor *= 0.9f) {
    const TextBoxes scaled(s, factor);
    if (Readable(scaled, view, g)) return factor;
  }
  return factor;
}

void DrawPlan(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  if (!g.Valid()) return;
  for (int i = 1; i <= p.NumberEntries - 1; ++i)
    for (int j = 1; j <= kPlanColumns; ++j)
      if (g.Draw[i][j] == 1) DrawPillarChart(s, view, g, i, j);
  DrawPlanDimensions(s, view, g);
  // The form's picture draws row D under one side gob as well.
  const int rowDCondition = Full(view) ? 3 : 2;
  if (p.LoadingCondition >= 2 && p.LeaveRowC == 1)
    for (int j = 1; j <= kPlanColumns; ++j) DrawPillarChartFrame(s, view, g, 1, j);
  if (p.LoadingCondition >= rowDCondition && p.LeaveRowD == 1)
    for (int j = 1; j <= kPlanColumns; ++j) DrawPillarChartFrame(s, view, g, 2, j);
  DrawPlanPillars(s, view, g);
  // Every pillar would write the same title at the same place: once is the same picture.
  if (Full(view)) DrawTitle(s, view, g);
}

}  // namespace kovra
