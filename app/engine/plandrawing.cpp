// Plan drawing: pillar charts, bleeder rows, side features, dimension lines and the title.
#include "app/engine/plandrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "app/project/unitfactors.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

constexpr int kUpright = 0;
constexpr int kVertical = 90;

struct TextBox {
  float left, bottom, right, top;
};

// The box `text` covers when written at `at` (its top-left corner).
TextBox BoxOf(const PlanSurface& s, PlanPoint at, const std::string& text, int angleDegrees) {
  const float w = s.TextWidth(text, angleDegrees);
  const float h = s.TextHeight(text, angleDegrees);
  return angleDegrees == kUpright ? TextBox{at.x, at.y - h, at.x + w, at.y}
                                  : TextBox{at.x, at.y, at.x + h, at.y + w};
}

TextBox Grown(const TextBox& b, float by) {
  return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

bool Apart(const TextBox& a, const TextBox& b, float gap) {
  return a.right + gap <= b.left || b.right + gap <= a.left || a.top + gap <= b.bottom ||
         b.top + gap <= a.bottom;
}

struct Segment {
  PlanPoint from, to;
  bool outline;  // a pillar's, bleeder pillar's or side feature's; else a dimension line or tick
};

// Whether any point of the segment lies in the box (its edges included).
bool Crosses(const Segment& line, const TextBox& b) {
  const float dx = line.to.x - line.from.x;
  const float dy = line.to.y - line.from.y;
  float enter = 0, leave = 1;
  // The part of the segment on the inner side of each edge: p t <= q.
  const std::array<std::pair<float, float>, 4> sides = {{{-dx, line.from.x - b.left},
                                                         {dx, b.right - line.from.x},
                                                         {-dy, line.from.y - b.bottom},
                                                         {dy, b.top - line.from.y}}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const float t = q / p;
    if (p < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave) return false;
  }
  return true;
}

// Which lines a text must keep off.
enum class Keep {
  kOffEveryLine,
  kOffOutlines,  // where dimension lines stand closer together than a text is high
  kApart,        // off the other texts only
};

bool OffTheLines(const TextBox& box, const std::vector<Segment>& lines, Keep keep, float clearance) {
  if (keep == Keep::kApart) return true;
  const TextBox kept = Grown(box, clearance);
  for (const Segment& line : lines)
    if ((line.outline || keep == Keep::kOffEveryLine) && Crosses(line, kept)) return false;
  return true;
}

// End ticks and arrow marks.
float TickSize(const PlanGeometry& g) {
  return g.PlanPanelWidth / 75;
}

// How far a text keeps off the drawing's lines: less than the quarter tick it
// stands off its own dimension line.
float LineClearance(const PlanGeometry& g) {
  return TickSize(g) / 8;
}

// Texts closer than a fifth of a text height read as one.
float TextGap(const PlanSurface& s) {
  return s.TextHeight("1", kUpright) / 5;
}

// One drawing of a plan on a surface. Lines go straight to the surface; a text
// goes to the first of its places that stands clear of the drawing's lines and
// of the texts written before it; where none is, to the first that stands clear
// of the outlines; else to its first place (and to its first place always when
// the pen knows no lines).
class PlanPen {
public:
  PlanPen(PlanSurface& s, const PlanGeometry& g, const std::vector<Segment>* lines)
      : s_(s), lines_(lines), clearance_(LineClearance(g)), gap_(TextGap(s)) {}

  // A dimension line or tick.
  void Line(PlanPoint from, PlanPoint to) { Draw({from, to, false}); }
  // A side of a pillar, bleeder pillar or side feature.
  void Edge(PlanPoint from, PlanPoint to) { Draw({from, to, true}); }
  void Text(std::initializer_list<PlanPoint> places, const std::string& text, int angleDegrees) {
    const PlanPoint at = lines_ ? Place(places, text, angleDegrees) : *places.begin();
    texts.push_back(BoxOf(s_, at, text, angleDegrees));
    s_.Text(at, text, angleDegrees);
  }
  float Width(const std::string& text, int angleDegrees) const { return s_.TextWidth(text, angleDegrees); }
  float Height(const std::string& text, int angleDegrees) const { return s_.TextHeight(text, angleDegrees); }

  std::vector<Segment> lines;  // drawn so far
  std::vector<TextBox> texts;  // written so far

private:
  void Draw(const Segment& line) {
    lines.push_back(line);
    s_.Line(line.from, line.to);
  }
  PlanPoint Place(std::initializer_list<PlanPoint> places, const std::string& text, int angleDegrees) const {
    for (const Keep keep : {Keep::kOffEveryLine, Keep::kOffOutlines})
      for (const PlanPoint& place : places) {
        const TextBox box = BoxOf(s_, place, text, angleDegrees);
        if (OffTheLines(box, *lines_, keep, clearance_) && ApartFromTheTexts(box)) return place;
      }
    return *places.begin();
  }
  bool ApartFromTheTexts(const TextBox& box) const {
    for (const TextBox& other : texts)
      if (!Apart(box, other, gap_)) return false;
    return true;
  }

  PlanSurface& s_;
  const std::vector<Segment>* lines_;
  float clearance_;
  float gap_;
};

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

// A horizontal dimension with vertical end ticks, its label centred above it
// (or below it, or towards either end).
void HorizontalDimension(PlanPen& pen, const PlanGeometry& g, float x1, float x2, float y,
                         const std::string& label) {
  const float a = TickSize(g);
  pen.Line({x1, y}, {x2, y});
  pen.Line({x1, y - a / 2}, {x1, y + a / 2});
  pen.Line({x2, y - a / 2}, {x2, y + a / 2});
  const float w = pen.Width(label, kUpright);
  const float h = pen.Height(label, kUpright);
  const float centre = (x1 + x2) / 2 - w / 2;
  const float left = x1 + a / 4;
  const float right = x2 - a / 4 - w;
  const float above = y + h + a / 4;
  const float below = y - a / 4;
  // Beyond an end, level with the line, for a dimension shorter than its text.
  const float level = y + h / 2;
  pen.Text({{centre, above},
            {centre, below},
            {left, above},
            {right, above},
            {left, below},
            {right, below},
            {x2 + a / 4, level},
            {x1 - a / 4 - w, level}},
           label, kUpright);
}

// A vertical dimension with horizontal end ticks.
void VerticalDimensionLine(PlanPen& pen, const PlanGeometry& g, float x, float y1, float y2) {
  const float a = TickSize(g);
  pen.Line({x, y1}, {x, y2});
  pen.Line({x - a / 2, y1}, {x + a / 2, y1});
  pen.Line({x - a / 2, y2}, {x + a / 2, y2});
}

// The centre-to-centre dimension of a row, below its first pillar.
void EntryDimension(PlanPen& pen, const PlanView& view, const PlanGeometry& g, const PillarCorners& c) {
  const float we = EntryWidth(view);
  const float x1 = c[1].x - we / 2;
  const float x2 = c[3].x + we / 2;
  HorizontalDimension(pen, g, x1, x2, c[1].y - XcutSpacing(view) / 2, WholeNumber(x2 - x1));
}

void Outline(PlanPen& pen, const PillarCorners& c) {
  pen.Edge(c[1], c[2]);
  pen.Edge(c[2], c[4]);
  pen.Edge(c[4], c[3]);
  pen.Edge(c[3], c[1]);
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
PlanPoint LabelAbove(const PlanPen& pen, const PlanGeometry& g, const PillarCorners& c,
                     const std::string& label) {
  const float h = pen.Height(label, kVertical);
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
void DrawTitle(PlanPen& pen, const PlanView& view, const PlanGeometry& g) {
  const std::string title = PlanTitle(view);
  const PlanPoint at{10, g.PlanPanelLength};
  const std::size_t split = title.rfind(".  ");
  if (pen.Width(title, kUpright) <= g.PlanPanelWidth - 2 * at.x || split == std::string::npos) {
    pen.Text({at}, title, kUpright);
    return;
  }
  pen.Text({at}, title.substr(0, split + 1), kUpright);
  // More than a fifth of a line apart, as any two texts of the plan.
  pen.Text({{at.x, at.y - 1.25f * pen.Height(title, kUpright)}}, title.substr(split + 3), kUpright);
}

void PillarChart(PlanPen& pen, const PlanView& view, const PlanGeometry& g, int row, int column) {
  const PillarCorners& c = g.Pillar[row][column];
  Outline(pen, c);
  if (!Full(view)) return;
  const PlanPlotOptions& plot = view.Inputs.Plot;
  const float we = EntryWidth(view);
  if (plot.PlotEntryDims == 1 && column == 1) EntryDimension(pen, view, g, c);
  if (plot.PlotXcutDims == 1 && g.XcutDimFlag[row] == 1) {
    const float spacing =
        view.Inputs.CalcParms.XcutAngle == 90 ? XcutSpacing(view) : view.Inputs.RowXcutSpacing[row];
    const float x = g.XcutDimX[row];
    const float y1 = c[1].y - we / 2;
    const float y2 = y1 + spacing;
    VerticalDimensionLine(pen, g, x, y1, y2);
    const std::string label = WholeNumber(spacing);
    // The same spacing repeats on every crosscut of the line: where a label is
    // longer than its crosscut, only every k-th carries it, so they never run together.
    const float a = TickSize(g);
    const float w = pen.Width(label, kVertical);
    const float h = pen.Height(label, kVertical);
    const int every = spacing > 0 ? static_cast<int>(std::ceil((w + a / 2) / spacing)) : 1;
    const float y = (y1 + y2) / 2 - w / 2;
    if (every <= 1 || (column - 1) % every == 0)
      pen.Text({{x - h - a / 4, y}, {x - h - 3 * a / 4, y}, {x + a / 4, y}, {x + 3 * a / 4, y}}, label,
               kVertical);
  }
  if (column != LabelColumn(view, row)) return;
  const std::string label = PillarLabel(view, g, row);
  if (label.empty()) return;
  pen.Text({LabelAbove(pen, g, c, label)}, label, kVertical);
}

void PillarChartFrame(PlanPen& pen, const PlanView& view, const PlanGeometry& g, int side, int column) {
  const PillarCorners& c = g.Bleeder[side][column];
  Outline(pen, c);
  if (!Full(view)) return;
  if (view.Inputs.Plot.PlotEntryDims == 1 && column == 1) EntryDimension(pen, view, g, c);
  const ProjectParms& p = view.Inputs.CalcParms;
  const bool leftInPlace = side == 1 ? p.LeaveRowC == 1 : p.LeaveRowD == 1;
  if (view.Kind != PlanKind::kDimensions || column != 6 || !leftInPlace) return;
  const std::string label = DimensionsLabel(c[3].x - c[1].x, c[2].y - c[1].y);
  pen.Text({LabelAbove(pen, g, c, label)}, label, kVertical);
}

void PlanDimensions(PlanPen& pen, const PlanView& view, const PlanGeometry& g) {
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
    const float top = g.PlanPanelLength - 2 * pen.Height("1", kUpright);
    if (end > top) end = std::max(top, start + (g.PlanPanelLength - start) / 2);
  }
  VerticalDimensionLine(pen, g, x, start, end);
  const std::string label = WholeNumber(p.ExtentActiveGob);
  const float a = TickSize(g);
  const float w = pen.Width(label, kVertical);
  const float h = pen.Height(label, kVertical);
  // 1.2 text widths below the end; a short text keeps clear of the end's tick.
  const float y = end - 1.2f * w;
  const float clearOfTick = end - w - a / 4;
  pen.Text({{x + a / 4, y}, {x - a / 4 - h, y}, {x + a / 4, clearOfTick}, {x - a / 4 - h, clearOfTick}},
           label, kVertical);
}

void PlanPillars(PlanPen& pen, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int k = 1; k <= 4; ++k) {
    if (g.FeaturePresent[k] != 1) continue;
    const FeatureCorners& c = g.Feature[k];
    for (int corner = 1; corner <= 6; ++corner) {
      const PlanPoint from = c[corner];
      const PlanPoint to = c[corner % 6 + 1];
      // Corners that coincide (no slab cut) would only put a dot on the picture.
      if (from.x != to.x || from.y != to.y) pen.Edge(from, to);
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
    HorizontalDimension(pen, g, c[1].x, c[2].x, g.GobDimY[1], label);
  }
  const FeatureCorners& first = g.Feature[PlanFeature::kFirstBarrier];
  if (g.FeaturePresent[PlanFeature::kFirstBarrier] == 1 && g.GobDimDepth[2] > 0)
    HorizontalDimension(pen, g, first[2].x - g.GobDimDepth[2], first[2].x, g.GobDimY[2],
                        WholeNumber(g.GobDimDepth[2]));
  const FeatureCorners& second = g.Feature[PlanFeature::kSecondBarrier];
  if (g.FeaturePresent[PlanFeature::kSecondBarrier] == 1 && g.GobDimDepth[3] > 0)
    HorizontalDimension(pen, g, second[1].x, second[1].x + g.GobDimDepth[3], g.GobDimY[3],
                        WholeNumber(g.GobDimDepth[3]));
}

void Plan(PlanPen& pen, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int i = 1; i <= p.NumberEntries - 1; ++i)
    for (int j = 1; j <= kPlanColumns; ++j)
      if (g.Draw[i][j] == 1) PillarChart(pen, view, g, i, j);
  PlanDimensions(pen, view, g);
  // The form's picture draws row D under one side gob as well.
  const int rowDCondition = Full(view) ? 3 : 2;
  if (p.LoadingCondition >= 2 && p.LeaveRowC == 1)
    for (int j = 1; j <= kPlanColumns; ++j) PillarChartFrame(pen, view, g, 1, j);
  if (p.LoadingCondition >= rowDCondition && p.LeaveRowD == 1)
    for (int j = 1; j <= kPlanColumns; ++j) PillarChartFrame(pen, view, g, 2, j);
  PlanPillars(pen, view, g);
  // Every pillar would write the same title at the same place: once is the same picture.
  if (Full(view)) DrawTitle(pen, view, g);
}

// Draws nothing, measuring texts as `base` does, times a factor.
class Measure : public PlanSurface {
public:
  Measure(const PlanSurface& base, float factor) : base_(base), factor_(factor) {}
  void Line(PlanPoint, PlanPoint) override {}
  void Text(PlanPoint, const std::string&, int) override {}
  float TextWidth(const std::string& text, int angle) const override {
    return base_.TextWidth(text, angle) * factor_;
  }
  float TextHeight(const std::string& text, int angle) const override {
    return base_.TextHeight(text, angle) * factor_;
  }

private:
  const PlanSurface& base_;
  float factor_;
};

// Every line of the whole plan as `s` would draw it.
std::vector<Segment> PlanLines(const PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  Measure measure(s, 1);
  PlanPen pen(measure, g, nullptr);
  if (g.Valid()) Plan(pen, view, g);
  return std::move(pen.lines);
}

// A routine of the plan drawn on its own, its texts placed against the whole plan's lines.
template <typename Routine>
void DrawPart(PlanSurface& s, const PlanView& view, const PlanGeometry& g, Routine routine) {
  const std::vector<Segment> lines = PlanLines(s, view, g);
  PlanPen pen(s, g, &lines);
  routine(pen);
}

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
  DrawPart(s, view, g, [&](PlanPen& pen) { PillarChart(pen, view, g, row, column); });
}

void DrawPillarChartFrame(PlanSurface& s, const PlanView& view, const PlanGeometry& g, int side, int column) {
  DrawPart(s, view, g, [&](PlanPen& pen) { PillarChartFrame(pen, view, g, side, column); });
}

void DrawPlanDimensions(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  DrawPart(s, view, g, [&](PlanPen& pen) { PlanDimensions(pen, view, g); });
}

void DrawPlanPillars(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  DrawPart(s, view, g, [&](PlanPen& pen) { PlanPillars(pen, view, g); });
}

namespace {

// Every labelled pillar's label is one text height thick across its column.
bool LabelsFitTheirPillars(const PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int row = 1; row <= p.NumberEntries - 1; ++row) {
    const std::string label = PillarLabel(view, g, row);
    const PillarCorners& c = g.Pillar[row][LabelColumn(view, row)];
    if (!label.empty() && s.TextHeight(label, kVertical) > c[3].x - c[1].x) return false;
  }
  for (int side = 1; side <= 2; ++side) {
    const PillarCorners& c = g.Bleeder[side][6];
    if (view.Kind == PlanKind::kDimensions && s.TextHeight("1", kVertical) > c[3].x - c[1].x &&
        (side == 1 ? p.LeaveRowC == 1 && p.LoadingCondition >= 2
                   : p.LeaveRowD == 1 && p.LoadingCondition >= 3))
      return false;
  }
  return true;
}

// How well the texts of the plan drawn at `factor` times the surface's sizes
// read: the strictest rule they all keep, or none.
std::optional<Keep> Kept(const PlanSurface& s, float factor, const PlanView& view, const PlanGeometry& g) {
  const Measure scaled(s, factor);
  if (!LabelsFitTheirPillars(scaled, view, g)) return std::nullopt;
  Measure drawn(s, factor);
  const std::vector<Segment> lines = PlanLines(scaled, view, g);
  PlanPen pen(drawn, g, &lines);
  Plan(pen, view, g);
  const float gap = TextGap(scaled);
  for (std::size_t i = 0; i < pen.texts.size(); ++i)
    for (std::size_t k = i + 1; k < pen.texts.size(); ++k)
      if (!Apart(pen.texts[i], pen.texts[k], gap)) return std::nullopt;
  for (const Keep keep : {Keep::kOffEveryLine, Keep::kOffOutlines}) {
    bool all = true;
    for (const TextBox& box : pen.texts) all = all && OffTheLines(box, lines, keep, LineClearance(g));
    if (all) return keep;
  }
  return Keep::kApart;
}

}  // namespace

float PlanTextScale(const PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  if (!Full(view) || !g.Valid()) return 1;
  // Steps of a tenth: a font too large for the plan settles within one step of
  // the largest that fits. Texts shrunk below half a tick's height read as no
  // text: keeping them off the lines is not worth that.
  const float height = s.TextHeight("1", kUpright);
  const float smallest = height > 0 ? TickSize(g) / 2 / height : 0;
  std::array<float, 3> largest{};  // per rule: the largest factor whose texts keep it
  float factor = 1;
  for (int step = 0; step < 60; ++step, factor *= 0.9f) {
    if (factor < smallest && (largest[1] > 0 || largest[2] > 0)) break;
    const std::optional<Keep> kept = Kept(s, factor, view, g);
    if (!kept) continue;
    if (*kept == Keep::kOffEveryLine && factor >= smallest) return factor;
    for (int rule = static_cast<int>(*kept); rule < 3; ++rule)
      if (largest[static_cast<std::size_t>(rule)] == 0 && (factor >= smallest || rule == 2))
        largest[static_cast<std::size_t>(rule)] = factor;
  }
  for (const float found : largest)
    if (found > 0) return found;
  return factor;
}

void DrawPlan(PlanSurface& s, const PlanView& view, const PlanGeometry& g) {
  if (!g.Valid()) return;
  DrawPart(s, view, g, [&](PlanPen& pen) { Plan(pen, view, g); });
}

}  // namespace kovra
