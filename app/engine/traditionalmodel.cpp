// The traditional model's development and retreat passes: strengths, loads and stability factors.
#include "app/engine/traditionalmodel.h"

#include <algorithm>
#include <cmath>

#include "app/engine/modelsetup.h"
#include "app/project/frontabutment.h"

namespace kovra {

namespace {

// Stability factor below which a remnant or barrier passes load on; the shortfall below it, times
// kTransferShare for remnants, sets the amount.
constexpr double kTransferLimitSF = 1.5;
constexpr double kCollapsedSF = 0.5;
constexpr double kTransferShare = 0.67;
// Leave row excesses below this, negative ones included, count as zero.
constexpr double kLeaveRowExcessFloor = 0.01;
// Stored in place of a side R factor of exactly 1 once the factors are computed.
constexpr double kReportedFullSideRFactor = 0.999;
constexpr int kMaxPillarRows = 9;

// One pass of the calculation. Reads and writes the model; `p` is the pass.
class StabilityPass {
public:
  // in_ refers to model.Inputs, so the gob extent and slab cuts RunStabilityCalc writes there
  // before each pass are what the pass sees.
  StabilityPass(TraditionalModel& model, int pass) : m_(model), in_(model.Inputs), p_(pass) {}
  void Run();

private:
  // Width, height and length give the strength factor; for CoalStrength 900, width 20, EntryHeight
  // 5 and length 40 it is 0.64 + 2.16 - 0.36 = 2.44, a strength of 2196.
  double Strength(double width, double length) const {
    return in_.CoalStrength *
           (0.64 + 0.54 * width / in_.EntryHeight - 0.18 * width * width / (in_.EntryHeight * length));
  }
  // The same without the length term, as for an unbounded length; used for barriers and remnants.
  double Strength(double width) const { return in_.CoalStrength * (0.64 + 0.54 * width / in_.EntryHeight); }
  double Gamma() const { return in_.UnitWeight; }
  double H() const { return in_.DepthCover; }
  int LC() const { return in_.LoadCond; }
  // The checks allow 1..9 rows; the bound keeps a run on unchecked inputs inside the tables.
  int Rows() const { return std::clamp(in_.PillarRowCount, 0, kMaxPillarRows); }

  void PillarRows();
  void EffectiveAMZ();
  void LeaveRows();
  void BarrierCapacity();
  void FrontAbutment();
  void SideGob(int b);
  void Remnant(int b);
  void BarrierLoads();
  void TotalsAndSF();

  TraditionalModel& m_;
  const ModelInputs& in_;
  const int p_;
};

// The order matters: PillarRows fills the capacities EffectiveAMZ sums, LeaveRows gives the excess
// BarrierCapacity and Remnant add, and FrontAbutment sets AbutExtent, RemnantLength, LFBAR and the
// slab loads the barrier steps read.
void StabilityPass::Run() {
  PillarRows();
  EffectiveAMZ();
  LeaveRows();
  BarrierCapacity();
  // Zeroed per pass because Remnant adds onto LTRANSREM, and so that loads of barriers beyond the
  // load condition stay zero.
  for (int k = 2; k <= 4; ++k) {
    m_.AMZLoad[p_][k] = 0;
    m_.LTRANSBAR[p_][k] = 0;
    m_.LTRANSREM[p_][k] = 0;
  }
  // Load condition 2 loads only the effective AMZ, as TotalsAndSF then uses its capacity.
  m_.TribLoad = Gamma() * H() * (LC() == 2 ? m_.EffAMZArea : m_.AMZArea);
  if (LC() >= 2) FrontAbutment();
  if (LC() >= 3) {
    for (int b = 3; b <= LC(); ++b) SideGob(b);
    for (int b = 3; b <= LC(); ++b) Remnant(b);
    BarrierLoads();
  }
  TotalsAndSF();
}

void StabilityPass::PillarRows() {
  const double s = std::sin(in_.XcutAngle);
  const double xc = in_.XcutSpacing;
  const double breadth = in_.AMZBreadth;
  m_.AMZArea = breadth * in_.PanelWidth;
  m_.AMZPillarArea = 0;
  for (int i = 1; i <= Rows(); ++i) {
    m_.PillarSpanSquare = (xc - in_.EntryWidth / s) * s;
    m_.PillarSpanAlongXcut[i] = (in_.EntryCentre[i] - in_.EntryWidth) / s;
    m_.PillarArea[i] = m_.PillarSpanSquare * m_.PillarSpanAlongXcut[i];
    m_.AMZPillarArea += m_.PillarArea[i];
  }
  // Per-crosscut totals scaled to the AMZ breadth: a breadth of 400 with crosscuts every 100
  // multiplies by 4.
  m_.AMZPillarArea = m_.AMZPillarArea * breadth / xc;
  m_.ExtractionRatio = (m_.AMZArea - m_.AMZPillarArea) / m_.AMZArea;
  m_.TotalLBC = 0;
  for (int i = 1; i <= Rows(); ++i) {
    // The row's clear width bounds the narrow side when the square span exceeds it; the long side
    // is then the span over the sine of the crosscut angle.
    if (m_.PillarSpanSquare > in_.RowClearWidth[i]) {
      m_.PillarMinDim[i] = in_.RowClearWidth[i];
      m_.PillarMaxDim[i] = m_.PillarSpanSquare / s;
    } else {
      m_.PillarMinDim[i] = m_.PillarSpanSquare;
      m_.PillarMaxDim[i] = m_.PillarSpanAlongXcut[i];
    }
    // Without this guard a zero minimum dimension would still get 0.64 times CoalStrength.
    m_.PillarStrength[i] = m_.PillarMinDim[i] == 0 ? 0 : Strength(m_.PillarMinDim[i], m_.PillarMaxDim[i]);
    m_.PillarLoadCapacity[i] = m_.PillarStrength[i] * m_.PillarArea[i];
    m_.TotalLBC += m_.PillarLoadCapacity[i];
  }
  m_.TotalLBC = m_.TotalLBC * breadth / xc;
}

// Leave rows A and B drop the first and last pillar row from the capacity; with one row and both
// left, first is 2 and last 0, so the capacity is zero.
void StabilityPass::EffectiveAMZ() {
  const int nRows = Rows();
  int first = 1;
  int last = nRows;
  const bool rowA = in_.RowLeft[1] == 1;
  const bool rowB = in_.RowLeft[2] == 1 && nRows >= 1;
  m_.EffAMZWidth = EffectiveAMZWidth(in_.PanelWidth, in_.EntryCentre[1], in_.EntryCentre[nRows], rowA, rowB);
  if (rowA) first = 2;
  if (rowB) last = nRows - 1;
  m_.EffAMZArea = m_.EffAMZWidth * in_.AMZBreadth;
  double capacity = 0;
  for (int i = first; i <= last; ++i) capacity += m_.PillarLoadCapacity[i];
  m_.EffAMZLBC = capacity * in_.AMZBreadth / in_.XcutSpacing;
}

void StabilityPass::LeaveRows() {
  for (int k = 3; k <= 4; ++k) {
    if (in_.RowLeft[k] == 1) {
      const double w = in_.LeaveRowWidth[k];
      const double length = in_.LeaveRowLength;
      m_.LeaveRowStrength[k] = Strength(w, length);
      m_.LeaveRowLBC[k] = w * m_.LeaveRowStrength[k] * length;
      m_.LeaveRowTribLoad[k] = (in_.EntryWidth + w) * in_.XcutSpacing * H() * Gamma();
    } else {
      m_.LeaveRowLBC[k] = 0;
      m_.LeaveRowTribLoad[k] = 0;
    }
  }
  for (int k = 3; k <= 4; ++k) {
    // Example: capacity 5e6, tributary load 3e6, breadth 400 and crosscuts every 100 give an
    // excess of 8e6.
    m_.LeaveRowExcess[k] = (m_.LeaveRowLBC[k] - m_.LeaveRowTribLoad[k]) * (in_.AMZBreadth / in_.XcutSpacing);
    if (m_.LeaveRowExcess[k] < kLeaveRowExcessFloor) m_.LeaveRowExcess[k] = 0;
  }
}

// A barrier narrower than the entry height gets no strength; row C's excess adds to barrier 3 and
// row D's to barrier 4.
void StabilityPass::BarrierCapacity() {
  for (int b = 3; b <= 4; ++b) {
    const double wb = in_.BarrierWidth[b];
    m_.BarrierStrength[b] = wb < in_.EntryHeight ? 0 : Strength(wb);
    m_.BarrierLBC[b] = wb * m_.BarrierStrength[b] * in_.AMZBreadth + m_.LeaveRowExcess[b];
  }
}

void StabilityPass::FrontAbutment() {
  m_.AbutExtent = AbutmentExtent(H(), in_.Units);
  m_.FrontRFactor = AbutmentRFactor(m_.AbutExtent, in_.AMZBreadth);
  FrontAbutmentInputs front;
  front.depth = H();
  front.unitWeight = Gamma();
  front.rFactor = m_.FrontRFactor;
  front.tanAngle = std::tan(in_.AbutmentAngle[2]);
  front.gobExtent = in_.GobExtent[2];
  front.amzWidth = m_.EffAMZWidth;
  front.panelWidth = in_.PanelWidth;
  front.loadCond = LC();
  front.slabCut = in_.SlabCut;
  const FrontAbutmentLoads loads = CalcFrontAbutment(front);
  m_.AbutmentLoad[2] = loads.abutmentLoad;
  m_.FrontAbutWidth = loads.loadedWidth;
  m_.AMZLoad[p_][2] = loads.amzLoad;
  m_.RemnantLength = loads.remnantLength;
  for (int b = 3; b <= LC(); ++b) {
    m_.BarrierSlabLoad[p_][b] = loads.slabLoad[b];
    m_.LFBAR[p_][b] = loads.lfbar[b];
  }
}

void StabilityPass::SideGob(int b) {
  m_.AbutmentLoad[b] = GobAbutmentLoad(H(), Gamma(), in_.GobExtent[b], std::tan(in_.AbutmentAngle[b]));
  const double wb = in_.BarrierWidth[b];
  m_.SideRFactor[b] = 0;
  // A barrier of zero width keeps R factor 0, so the whole gob abutment load over the breadth goes
  // onto the AMZ.
  if (wb != 0) m_.SideRFactor[b] = AbutmentRFactor(m_.AbutExtent, in_.EntryWidth / 2 + wb);
  m_.AMZLoad[p_][b] = (1 - m_.SideRFactor[b]) * in_.AMZBreadth * m_.AbutmentLoad[b];
}

void StabilityPass::Remnant(int b) {
  const double wb = in_.BarrierWidth[b];
  const double remLen = m_.RemnantLength;
  double& remW = m_.RemnantWidth[b];
  double& remSF = m_.RemnantSF[b];
  // The slab cut comes off the barrier; in the development pass it is 0, so the remnant is the
  // whole barrier.
  remW = wb - in_.SlabCut[b];
  // With no remnant length or width the load stays at its cleared zero, and then RemnantSF keeps
  // whatever the previous pass left.
  if (remLen != 0 && remW != 0)
    m_.RemnantLoad[p_][b] = remLen * m_.AbutmentLoad[b] + m_.LFBAR[p_][b] + Gamma() * H() * remW * remLen;
  m_.RemnantStrength[b] = remW < in_.EntryHeight ? 0 : Strength(remW);
  m_.RemnantOwnLBC[b] = remLen * m_.RemnantStrength[b] * remW;
  m_.RemnantLBC[b] = remLen * m_.LeaveRowExcess[b] / in_.XcutSpacing + m_.RemnantOwnLBC[b];
  if (m_.RemnantLoad[p_][b] != 0) remSF = m_.RemnantLBC[b] / m_.RemnantLoad[p_][b];

  double& transRem = m_.LTRANSREM[p_][b];
  const double lfbar = m_.LFBAR[p_][b];
  if (remW > 0) {
    // The transfer grows with the shortfall and is capped at LFBAR: remSF 0.5 and LFBAR 1000 give
    // (1.5 - 0.5) × 0.67 × 1000 = 670.
    if (remSF <= kTransferLimitSF) transRem += (kTransferLimitSF - remSF) * kTransferShare * lfbar;
    if (transRem > lfbar) transRem = lfbar;
  } else {
    // With no remnant left the whole LFBAR is transferred and the remnant gets factor 0.
    transRem = lfbar;
    remSF = 0;
  }

  m_.BarrierFrontLoad[p_][b] = 0;
  // Front abutment load over the barrier's strip of half an entry plus its width, less the slab
  // load already carried; a zero-width barrier gets none.
  double x = (in_.EntryWidth / 2 + wb) * m_.AbutmentLoad[2] * m_.FrontRFactor - m_.BarrierSlabLoad[p_][b];
  if (wb == 0) x = 0;
  if (remSF < kTransferLimitSF) m_.BarrierFrontLoad[p_][b] = (kTransferLimitSF - remSF) * kTransferShare * x;
}

void StabilityPass::BarrierLoads() {
  const double archShare = 1 - static_cast<double>(in_.ArchFactor);
  for (int b = 3; b <= LC(); ++b) {
    m_.BarrierArchLoad[p_][b] = (m_.TribLoad + m_.AMZLoad[p_][2]) * archShare / 2 +
                                (m_.LTRANSREM[p_][b] + m_.AMZLoad[p_][b]) * archShare;
  }
  for (int b = 3; b <= 4; ++b) {
    const double wb = in_.BarrierWidth[b];
    if (LC() < b || wb == 0) continue;
    m_.BarrierTribLoad[p_][b] = (in_.EntryWidth / 2 + wb) * Gamma() * H() * in_.AMZBreadth;
    m_.BarrierSideLoad[p_][b] = m_.AbutmentLoad[b] * m_.SideRFactor[b] * in_.AMZBreadth;
    m_.BarrierTotalLoad[p_][b] = m_.BarrierTribLoad[p_][b] + m_.BarrierFrontLoad[p_][b] +
                                 m_.BarrierSideLoad[p_][b] + m_.BarrierArchLoad[p_][b] +
                                 m_.BarrierSlabLoad[p_][b];
  }
  for (int b = 3; b <= 4; ++b) {
    double& sf = m_.BarrierSF[p_][b];
    double& transBar = m_.LTRANSBAR[p_][b];
    sf = 0;
    transBar = 0;
    if (LC() < b) continue;
    const double sideAndArch = m_.BarrierSideLoad[p_][b] + m_.BarrierArchLoad[p_][b];
    if (in_.BarrierWidth[b] != 0) {
      sf = m_.BarrierLBC[b] / m_.BarrierTotalLoad[p_][b];
      // Below the limit the shortfall scales the side and arch load: a factor of 1.0 transfers
      // half of it.
      transBar = sf > kTransferLimitSF ? 0 : sideAndArch * (kTransferLimitSF - sf);
    }
    // A factor under 0.5, including the 0 of a zero-width barrier, transfers all of it.
    if (sf < kCollapsedSF) transBar = sideAndArch;
  }
}

void StabilityPass::TotalsAndSF() {
  const double fpa = in_.ArchFactor;
  auto& total = m_.TOTAL[p_];
  total[1] = fpa * m_.TribLoad;
  // Totals accumulate: each load condition adds its share to the total below it, and the factor
  // uses the total of the load condition itself.
  if (LC() >= 2) total[2] = fpa * m_.AMZLoad[p_][2] + total[1];
  if (LC() >= 3) total[3] = (m_.LTRANSREM[p_][3] + m_.AMZLoad[p_][3]) * fpa + total[2] + m_.LTRANSBAR[p_][3];
  if (LC() == 4) total[4] = (m_.LTRANSREM[p_][4] + m_.AMZLoad[p_][4]) * fpa + total[3] + m_.LTRANSBAR[p_][4];
  const double capacity = LC() == 2 ? m_.EffAMZLBC : m_.TotalLBC;
  m_.KovraSF[p_] = capacity / total[std::clamp(LC(), 1, 4)];
  // Done after the factor, so the substitution changes only what is read afterwards; SideGob
  // recomputes the R factor in the next pass.
  if (LC() >= 3 && m_.SideRFactor[3] == 1) m_.SideRFactor[3] = kReportedFullSideRFactor;
  if (LC() == 4 && m_.SideRFactor[4] == 1) m_.SideRFactor[4] = kReportedFullSideRFactor;
}

// Only pass-indexed loads and the remnant width, strength and factor are zeroed; capacities, leave
// row values and KovraSF keep their values until a pass overwrites them.
void ClearPassResults(TraditionalModel& m) {
  for (int p = 1; p <= 2; ++p) {
    for (int b = 3; b <= 4; ++b) {
      m.BarrierTribLoad[p][b] = m.BarrierFrontLoad[p][b] = m.BarrierSideLoad[p][b] = 0;
      m.LFBAR[p][b] = m.BarrierArchLoad[p][b] = m.BarrierSlabLoad[p][b] = 0;
      m.RemnantLoad[p][b] = m.BarrierTotalLoad[p][b] = m.BarrierSF[p][b] = 0;
    }
    for (int k = 1; k <= 4; ++k) m.AMZLoad[p][k] = m.LTRANSBAR[p][k] = m.LTRANSREM[p][k] = m.TOTAL[p][k] = 0;
  }
  for (int b = 3; b <= 4; ++b) m.RemnantWidth[b] = m.RemnantStrength[b] = m.RemnantSF[b] = 0;
}

}  // namespace

void RunStabilityCalc(TraditionalModel& model, const ProjectParms& calcParms) {
  ClearPassResults(model);
  ModelInputs& in = model.Inputs;
  in.ArchFactor = CalcPressureArchFactor(in, calcParms);

  model.CalcPass = kDevelopmentPass;
  // The development pass has no active gob and no slab cuts; these are written into Inputs itself,
  // and the retreat values written below stay there after the call.
  in.GobExtent[2] = 0;
  in.SlabCut[3] = 0;
  in.SlabCut[4] = 0;
  StabilityPass(model, kDevelopmentPass).Run();

  model.CalcPass = kRetreatPass;
  in.GobExtent[2] = calcParms.ExtentActiveGob;
  in.SlabCut[3] = calcParms.SlabcutFirstGob;
  in.SlabCut[4] = calcParms.SlabcutSecondGob;
  StabilityPass(model, kRetreatPass).Run();
}

}  // namespace kovra
