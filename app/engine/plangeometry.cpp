// Plan geometry: pillar outlines, bleeder rows, side features, dimension places and centring.
#include "app/engine/plangeometry.h"

#include <algorithm>
#include <cmath>

#include "app/engine/modelsetup.h"

namespace kovra {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943278;

// Sine and cotangent of the crosscut angle, worked out in double and held as singles.
struct AngleTerms {
  float angle = 90;
  float s = 1;
  float cot = 0;
  bool square = true;  // exactly 90 degrees
  bool flat = false;   // exactly 0 degrees
};

// At 0 degrees sin is 0, so s is held at 1 and cot at 0; at exactly 90 the double cosine is not
// exactly 0, so cot comes out tiny, and CalcPlanRow tests `square` where it needs an exact 0.
AngleTerms Terms(float degrees) {
  AngleTerms t;
  t.angle = degrees;
  t.square = degrees == 90.0f;
  t.flat = degrees == 0.0f;
  const double radians = degrees * kRadiansPerDegree;
  t.s = t.flat ? 1.0f : static_cast<float>(std::sin(radians));
  t.cot = t.flat ? 0.0f : static_cast<float>(std::cos(radians) / std::sin(radians));
  return t;
}

struct Panel {
  int n = 2;     // entries
  float we = 0;  // entry width
  float xc = 0;  // crosscut spacing
  std::array<float, 11> ctr{};
  std::array<float, 11> sum{};  // S(i) = ctr(1) + ... + ctr(i)
  AngleTerms angle;
  float bw1 = 0, bw2 = 0, c1 = 0, c2 = 0, wC = 0, wD = 0;
  bool rowA = false, rowB = false, rowC = false, rowD = false;
  int lc = 0;
};

Panel Read(const PlanInputs& in) {
  const ProjectParms& p = in.CalcParms;
  Panel panel;
  panel.n = p.NumberEntries;
  panel.we = static_cast<float>(p.EntryWidth);
  panel.xc = static_cast<float>(p.XcutSpacing);
  for (int i = 1; i <= 9; ++i) {
    panel.ctr[i] = static_cast<float>(p.EntryCenters[i]);
    // Only centres below entry n are added, so with n 3 and centres 60 and 70, sum[1] is 60 and
    // sum[2] through sum[9] are 130, which is entry n's left edge.
    panel.sum[i] = panel.sum[i - 1] + (i < panel.n ? panel.ctr[i] : 0.0f);
  }
  panel.angle = Terms(static_cast<float>(p.XcutAngle));
  panel.bw1 = static_cast<float>(p.BarrierFirstGob);
  panel.bw2 = static_cast<float>(p.BarrierSecondGob);
  panel.c1 = static_cast<float>(p.SlabcutFirstGob);
  panel.c2 = static_cast<float>(p.SlabcutSecondGob);
  panel.wC = p.WidthRowC;
  panel.wD = p.WidthRowD;
  panel.rowA = p.LeaveRowA == 1;
  panel.rowB = p.LeaveRowB == 1;
  panel.rowC = p.LeaveRowC == 1;
  panel.rowD = p.LeaveRowD == 1;
  panel.lc = p.LoadingCondition;
  return panel;
}

// The domain the plan can be drawn for; the model's own checks refuse more (PlanRefusal).
bool InDomain(const PlanInputs& in) {
  const ProjectParms& p = in.CalcParms;
  const double a = p.XcutAngle;
  return p.NumberEntries >= 2 && p.NumberEntries <= kMaxNumberEntries && a > 0 && a < 180;
}

// Zero extents make Valid false; each later step calls this again on a refused plan, so the
// extents stay 0.
void Refuse(PlanGeometry& g) {
  g.Refused = true;
  g.PlanPanelWidth = 0;
  g.PlanPanelLength = 0;
}

// A width of 300 and a length of 180 both become 300.
void BothLarger(PlanGeometry& g) {
  const float larger = std::max(g.PlanPanelWidth, g.PlanPanelLength);
  g.PlanPanelWidth = larger;
  g.PlanPanelLength = larger;
}

template <typename Move>
void ForEveryPoint(PlanGeometry& g, Move move) {
  // Visits every slot, index 0 and unused rows included; the dimension places are left to ShiftX
  // and ShiftY.
  for (auto& row : g.Pillar)
    for (auto& pillar : row)
      for (auto& corner : pillar) move(corner);
  for (auto& side : g.Bleeder)
    for (auto& pillar : side)
      for (auto& corner : pillar) move(corner);
  for (auto& feature : g.Feature)
    for (auto& corner : feature) move(corner);
}

// Every x of the plan, the crosscut-dimension places with it.
void ShiftX(PlanGeometry& g, float dx) {
  ForEveryPoint(g, [dx](PlanPoint& p) { p.x += dx; });
  for (float& x : g.XcutDimX) x += dx;
}

// Every y of the plan, the gob-dimension places with it.
void ShiftY(PlanGeometry& g, float dy) {
  ForEveryPoint(g, [dy](PlanPoint& p) { p.y += dy; });
  for (float& y : g.GobDimY) y += dy;
}

// A plan whose numbers overflowed or became undefined cannot be drawn.
void RefuseUnlessFinite(PlanGeometry& g) {
  bool finite = std::isfinite(g.PlanPanelWidth) && std::isfinite(g.PlanPanelLength);
  ForEveryPoint(
      g, [&finite](const PlanPoint& p) { finite = finite && std::isfinite(p.x) && std::isfinite(p.y); });
  if (!finite) Refuse(g);
}

void SetRect(PillarCorners& c, float left, float bottom, float right, float top) {
  c[1] = {left, bottom};
  c[2] = {left, top};
  c[3] = {right, bottom};
  c[4] = {right, top};
}

// A gob drawn loose is twice as wide as its barrier; a gob of no extent is drawn without an area either way.
float GobDrawnWidth(double extent, float barrier, bool loose) {
  // The negated test also catches NaN. With a barrier of 100 a loose gob is 200 wide whatever its
  // extent; a tight one of extent 350 is 350.
  if (!(extent > 0)) return 0;
  return loose ? 2 * barrier : static_cast<float>(extent);
}

// A side gob or barrier of no width has no outline to draw and no width to
// dimension: once the plan is laid out around its place, it is left out.
void LeaveOutFeaturesWithoutWidth(PlanGeometry& g) {
  for (int k = PlanFeature::kFirstGob; k <= PlanFeature::kSecondGob; ++k)
    if (g.FeaturePresent[k] == 1 && !(g.Feature[k][2].x > g.Feature[k][1].x)) g.FeaturePresent[k] = 0;
}

void SetOutline(FeatureCorners& c, float left, float right, float top) {
  // Corners 5 and 6 repeat corner 4 so that an outline without a notch still has six corners for
  // the slab-cut code to move.
  c[1] = {left, 0};
  c[2] = {right, 0};
  c[3] = {right, top};
  c[4] = {left, top};
  c[5] = c[4];
  c[6] = c[4];
}

void CalcPlanRow(const Panel& p, PlanGeometry& g, int i) {
  const int mid = PlanMidRow(p.n);
  const AngleTerms& a = p.angle;
  // Row i lies between entries i and i+1, from entry i's right side to entry i+1's left edge.
  const float xl = p.sum[i - 1] + p.we;
  const float xr = p.sum[i];
  // The right corners rise against the left by the pillar's width times cot; rows before the
  // middle row tilt the other way.
  float d = (p.ctr[i] - p.we) * a.cot;
  if (i < mid) d = -d;
  if (a.square || a.flat) d = 0;
  float l = g.Off[i];
  for (int j = 1; j <= kPlanColumns; ++j) {
    // A skewed row sums its steps one by one; a square one multiplies.
    if (a.square)
      l = static_cast<float>(j) * p.xc + g.Off[i];
    else
      l += p.xc;
    // A skewed crosscut is we/s long along the entries: with we 20 at 60 degrees that is about
    // 23.1.
    const float yb = a.square ? l - p.xc + p.we : l - p.xc + p.we / a.s;
    // l is column j's top: square, with xc 80 and Off[i] 40, column 1 tops at 120 and column 3 at
    // 280.
    const float yt = l;
    PillarCorners& c = g.Pillar[i][j];
    c[1] = {xl, yb};
    c[2] = {xl, yt};
    c[3] = {xr, yb + d};
    c[4] = {xr, yt + d};
    // Row D sits beyond the second barrier, at row 1's height; row C beyond the
    // first barrier, at row N-1's.
    const float w = p.sum[p.n - 1];
    if (i == 1 && p.rowD) {
      // Entry n's left edge, then entry n, the second barrier and one more entry width: the gap
      // ScalePlanView leaves before the second gob. Bleeders take no skew d.
      const float left = w + p.we + p.bw2 + p.we;
      SetRect(g.Bleeder[2][j], left, l - p.xc + p.we, left + p.wD, l);
    }
    if (i == p.n - 1 && p.rowC) {
      // Row C's right edge lies one entry width left of the first barrier, which ScalePlanView
      // places from -bw1 to 0 before shifting.
      SetRect(g.Bleeder[1][j], -(p.bw1 + p.we + p.wC), l - p.xc + p.we, -(p.bw1 + p.we), l);
    }
  }
}

}  // namespace

std::optional<std::string> PlanRefusal(const ProjectParms& calcParms, int units) {
  return ModelRefusal(calcParms, units);
}

PlanInputs PlanInputsFor(const ProjectParms& calcParms, const PlanPlotOptions& plot) {
  PlanInputs in;
  in.CalcParms = calcParms;
  for (int i = 1; i <= 10; ++i) in.RowXcutSpacing[i] = static_cast<float>(calcParms.XcutSpacing);
  in.RowXcutAngle = static_cast<float>(calcParms.XcutAngle);
  in.Plot = plot;
  return in;
}

PillarSize CalcPillarSize(const PlanInputs& in, int row) {
  const float we = static_cast<float>(in.CalcParms.EntryWidth);
  const float ctr = static_cast<float>(in.CalcParms.EntryCenters[row]);
  const float spacing = in.RowXcutSpacing[row];
  const float s = Terms(in.RowXcutAngle).s;
  PillarSize size{ctr - we, spacing - we / s, false};
  // Where the width exceeds the length both are measured across and along the crosscuts instead:
  // centres 100, entry width 20 and spacing 60 at 90 degrees give A 80 and B 40, which become A 40
  // and B 80.
  if (size.A > size.B) {
    size.A = s * spacing - we;
    size.B = (ctr - we) / s;
    size.alongXcuts = true;
  }
  return size;
}

void CalcPlanGeometry(const PlanInputs& in, PlanGeometry& g) {
  g = PlanGeometry{};
  if (!InDomain(in)) return Refuse(g);
  const Panel p = Read(in);
  const int mid = PlanMidRow(p.n);
  const float cot = p.angle.cot;

  // Offsets grow on both sides of the middle entry: skewed crosscuts form a V.
  for (int k = 1; k <= p.n; ++k) g.Off[k] = 2 * p.we;
  // This loop must run first: Off[mid] builds on the initial Off[mid-1], which the next loop
  // overwrites. With 5 entries, 45 degrees, we 20 and centres 80, Off[3] and Off[4] become about
  // 120 and 200, then Off[2] 180 and Off[1] 260.
  for (int i = mid; i <= p.n - 1; ++i) g.Off[i] = cot * p.ctr[i - 1] + g.Off[i - 1];
  for (int i = mid - 1; i >= 1; --i) {
    g.Off[i] = cot * p.ctr[i] + g.Off[i + 1];
    if (i == mid - 1) g.Off[i] -= cot * p.we;
  }

  for (int i = 1; i <= p.n - 1; ++i) {
    for (int j = 1; j <= kPlanColumns; ++j) {
      const bool mined = j > 4;
      const bool leftInPlace = (i == 1 && p.rowA) || (i == p.n - 1 && p.rowB);
      // Mined columns 5 and 6 are drawn only for row 1 with row A left or row N-1 with row B left.
      g.Draw[i][j] = !mined || leftInPlace ? 1 : 0;
    }
    CalcPlanRow(p, g, i);
    g.PlanPanelLength = std::max(g.PlanPanelLength, g.Pillar[i][6][4].y);
    g.PlanPanelWidth = std::max(g.PlanPanelWidth, g.Pillar[i][6][4].x);
  }
  BothLarger(g);
  RefuseUnlessFinite(g);
}

void ScalePlanView(const PlanInputs& in, PlanGeometry& g) {
  if (g.Refused) return Refuse(g);
  const Panel p = Read(in);
  const bool loose = in.Plot.PlotGobExtLoose == 1;
  g.PlanPanelLength = 1.2f * g.PlanPanelLength;
  const float yTop = g.PlanPanelLength;
  g.FeaturePresent = {};

  if (p.lc >= 2) {
    const float right = g.Pillar[1][1][1].x - p.we;
    const float left = right - p.bw1;
    SetOutline(g.Feature[PlanFeature::kFirstBarrier], left, right, yTop);
    const float g1 = GobDrawnWidth(in.CalcParms.ExtentFirstGob, p.bw1, loose);
    const float gap = p.rowC ? p.we + p.wC + p.we : 0.0f;
    SetOutline(g.Feature[PlanFeature::kFirstGob], left - gap - g1, left - gap, yTop);
    g.FeaturePresent[PlanFeature::kFirstGob] = 1;
    g.FeaturePresent[PlanFeature::kFirstBarrier] = 1;
    // The shift puts the first gob's left edge at x 0 and moves row C's bleeders out of negative x
    // with it.
    const float shift = g1 + p.bw1 + gap;
    ShiftX(g, shift);
    g.PlanPanelWidth += shift;
    g.PlanPanelLength = yTop;
    BothLarger(g);
  }
  if (p.lc == 3) {
    const float left = g.Pillar[p.n - 1][1][3].x + p.we;
    const float right = left + p.bw2;
    SetOutline(g.Feature[PlanFeature::kSecondBarrier], left, right, yTop);
    const float g2 = GobDrawnWidth(in.CalcParms.ExtentSecondGob, p.bw2, loose);
    const float gap = p.rowD ? p.we + p.wD + p.we : 0.0f;
    SetOutline(g.Feature[PlanFeature::kSecondGob], right + gap, right + gap + g2, yTop);
    g.FeaturePresent[PlanFeature::kSecondBarrier] = 1;
    g.FeaturePresent[PlanFeature::kSecondGob] = 1;
    g.PlanPanelWidth += p.bw2 + g2 + gap;
    BothLarger(g);
  }

  // Slab cuts notch the barrier's panel-side edge at the retreat line.
  const float s = p.angle.s;
  // Each notch starts at the column 4 corner beside its barrier, plus the crosscut's width along
  // the entries; the first barrier's top right corner drops there, and with c1 10 at 90 degrees
  // the inner corner lies 10 left of it and 10 above it.
  if (g.FeaturePresent[PlanFeature::kFirstBarrier] && p.c1 > 0) {
    FeatureCorners& c = g.Feature[PlanFeature::kFirstBarrier];
    const float right = c[2].x;
    c[3].y = g.Pillar[1][4][2].y + p.we / s;
    c[4] = {right - p.c1, c[3].y + p.c1 / s};
    c[5].x = right - p.c1;
  }
  if (g.FeaturePresent[PlanFeature::kSecondBarrier] && p.c2 > 0) {
    FeatureCorners& c = g.Feature[PlanFeature::kSecondBarrier];
    const float left = c[1].x;
    c[6].y = g.Pillar[p.n - 1][4][4].y + p.we / s;
    // Mirrored on the second barrier's left edge: corner 6 drops, corner 5 is the inner corner and
    // corner 4 slides along the top.
    c[5] = {left + p.c2, c[6].y + p.c2 / s};
    c[4].x = left + p.c2;
  }
  RefuseUnlessFinite(g);
}

void PlaceDimensionLines(const PlanInputs& in, PlanGeometry& g) {
  if (g.Refused) return Refuse(g);
  const Panel p = Read(in);
  float margin = 0;
  g.XcutDimFlag = {};
  if (in.Plot.PlotXcutDims == 1) {
    const float reference = g.FeaturePresent[PlanFeature::kFirstGob] ? g.Feature[PlanFeature::kFirstGob][1].x
                                                                     : g.Pillar[1][1][1].x;
    if (in.Plot.PlotSingleXcutDims == 0) {
      for (int i = 1; i <= p.n - 1; ++i) {
        // With 4 entries, we 20 and a reference of 100, rows 1 to 3 sit at 40, 60 and 80.
        g.XcutDimX[i] = reference - static_cast<float>(p.n - i) * p.we;
        g.XcutDimFlag[i] = 1;
        margin += p.we;
      }
    } else {
      g.XcutDimX[1] = reference - p.we;
      g.XcutDimFlag[1] = 1;
      margin += p.we;
    }
  }
  g.GobDimY = {};
  g.GobDimDepth = {};
  if (in.Plot.PlotGobDims == 1) {
    g.GobDimY[1] = p.xc / 2;
    if (g.FeaturePresent[PlanFeature::kFirstBarrier] && p.c1 > 0) {
      // Corner 5 of the first barrier and corner 3 of the second keep the outline's top y, so the
      // slab-cut dimensions sit one entry width above the features' top.
      g.GobDimY[2] = g.Feature[PlanFeature::kFirstBarrier][5].y + p.we;
      g.GobDimDepth[2] = p.c1;
    }
    if (g.FeaturePresent[PlanFeature::kSecondBarrier] && p.c2 > 0) {
      g.GobDimY[3] = g.Feature[PlanFeature::kSecondBarrier][3].y + p.we;
      g.GobDimDepth[3] = p.c2;
    }
  }
  // Equal margins on both sides.
  const float widen = margin + 2 * p.we;
  // Both sides get widen though only the left holds dimensions: 4 entries, we 20 and per-row
  // dimensions give margin 60 and widen 100, so the width grows by 200 and the plan moves 100
  // right.
  g.PlanPanelWidth += widen;
  ShiftX(g, widen);
  g.PlanPanelWidth += widen;
  BothLarger(g);
  RefuseUnlessFinite(g);
}

void SetupPlanScale(const PlanInputs& in, PlanGeometry& g) {
  if (g.Refused) return Refuse(g);
  const Panel p = Read(in);
  const int nFeatures = static_cast<int>(std::count(g.FeaturePresent.begin() + 1, g.FeaturePresent.end(), 1));
  // Slot 0 is not counted; a plan without side features grows in length by a fifth a second time.
  if (nFeatures == 0) g.PlanPanelLength = 1.2f * g.PlanPanelLength;

  const float rightMost = g.FeaturePresent[PlanFeature::kSecondBarrier]
                              ? g.Feature[PlanFeature::kSecondGob][2].x
                              : g.Pillar[p.n - 1][1][3].x;
  // A width of 500 with a right edge at 400 shifts everything by 50 and grows to 550.
  const float dx = (g.PlanPanelWidth - rightMost) / 2;
  ShiftX(g, dx);
  g.PlanPanelWidth += dx;
  BothLarger(g);

  float topMost = std::max(g.Pillar[1][6][4].y, g.Pillar[p.n - 1][6][4].y);
  const bool first = g.FeaturePresent[PlanFeature::kFirstGob] == 1;
  const bool second = g.FeaturePresent[PlanFeature::kSecondGob] == 1;
  if (first && second)
    topMost =
        std::max({topMost, g.Feature[PlanFeature::kFirstGob][6].y, g.Feature[PlanFeature::kSecondGob][3].y});
  else if (first)
    topMost = std::max(topMost, g.Feature[PlanFeature::kFirstGob][6].y);
  else if (second)
    topMost = std::max(topMost, g.Feature[PlanFeature::kSecondGob][3].y);
  // A length of 600 with a top at 480 moves everything, the gob-dimension places too, up by 60.
  ShiftY(g, (g.PlanPanelLength - topMost) / 2);
  // Runs after the centring, which has used every feature's place however narrow.
  LeaveOutFeaturesWithoutWidth(g);
  RefuseUnlessFinite(g);
}

PlanGeometry ComputePlanGeometry(const PlanInputs& in, bool withDimensions) {
  PlanGeometry g;
  // Later steps return with both extents 0 once the plan is refused.
  CalcPlanGeometry(in, g);
  ScalePlanView(in, g);
  if (withDimensions) PlaceDimensionLines(in, g);
  SetupPlanScale(in, g);
  return g;
}

}  // namespace kovra
