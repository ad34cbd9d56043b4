// The laminated library's grid size, resolution and first-line checks of one record.
#include "app/project/laminatedgrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/project/laminatededgeextent.h"
#include "app/project/laminatedlimits.h"
#include "app/project/unitfactors.h"
#include "app/shell/numberformat.h"
#include "common/firstlineofpillars.h"
#include "common/laminatedresolution.h"

namespace kovra {

namespace {

constexpr double kCaseFeetPerMetre = 3.28083989501312;

// A single-precision field (a row's width) as the library reads it back from the case text.
double SingleCaseFeet(float value, int units) {
  const double read = ReadNumber(FormatGeneralSingle(value));
  return read * (units == UnitSystem::kMetric ? kCaseFeetPerMetre : 1.0);
}

// The pillar-site rows of the AMZ, ceil(AMZ breadth / spacing), at least one; one when the
// library's table would hold too many.
int AmzRows(double amzBreadth, double spacing) {
  const double quotient = amzBreadth / spacing;
  if (quotient >= 100000) return 1;
  const double whole = std::floor(quotient);
  return std::max(static_cast<int>(whole) + (quotient - whole > 0.0 ? 1 : 0), 1);
}

// What the parts of a panel's judgement cost, in nanoseconds as measured on the panels of bench_angles
// and on hostile ones (a search's budget counts them, laminatedsearch.h): a Newton step of the
// overburden calibration, and the rest of the calibration; making the panel (each length read as the
// case file writes it); one judgement short of the grid search; and per size, the grid search's scoring
// of the widths and its search of a pillar length.
constexpr double kNewtonStepNs = 30;
constexpr double kCalibrationNs = 2000;
constexpr double kMakingNs = 6000;
constexpr double kJudgementNs = 500;
constexpr double kSizeScoredNs = 60;
constexpr double kSizeSearchedNs = 10;

void Spend(SearchBudget* budget, double ns) {
  if (budget) budget->Spend(ns);
}

// Entries within 2..10, and the lengths the grid reads within the longest length the model's checks
// take: anything else those checks refuse, and no value is searched for such a record.
bool WithinTheModelsLengths(const ProjectParms& r) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return false;
  const auto within = [](double length) { return length <= kMaxLength; };
  if (!within(r.EntryHeight) || !within(r.DepthCover) || !within(r.EntryWidth) || !within(r.XcutSpacing) ||
      !within(r.BreadthAMZ))
    return false;
  for (int k = 1; k < r.NumberEntries; ++k)
    if (!within(r.EntryCenters[k])) return false;
  return true;
}

// The sizes a grid search between two limits scores (the step is a hundredth of a foot).
double SizesBetween(double lower, double upper) {
  return upper >= lower ? (upper - lower) * 100 + 1 : 0;
}

}  // namespace

const char* LibraryCodeOf(LaminatedGridCheck check) {
  switch (check) {
    case LaminatedGridCheck::kTaken:
      return "";
    case LaminatedGridCheck::kNoPillarLength:
      return "KOVRA_IR_GS2a1";
    case LaminatedGridCheck::kNoGridSize:
      return "no grid size";
    case LaminatedGridCheck::kEntryNarrow:
      return "KOVRA_IR_GS3a";
    case LaminatedGridCheck::kPillarNarrow:
      return "KOVRA_IR_GS3b";
    case LaminatedGridCheck::kPillarShort:
      return "KOVRA_IR_GS3c";
    case LaminatedGridCheck::kFirstLineLow:
      return "KOVRA_GEN_DN";
    case LaminatedGridCheck::kMeasuredPillarsLow:
      return "KOVRA_GEN_DN3a";
    case LaminatedGridCheck::kFirstLineHigh:
      return "KOVRA_GEN_UP";
  }
  return "";
}

std::optional<LaminatedPanelGrid> LaminatedPanelGrid::Of(const ProjectParms& r, int units,
                                                         SearchBudget* budget) {
  const std::optional<LaminatedPanelGrid> least = WithLeastEdgeExtent(r, units, budget);
  if (!least) return std::nullopt;
  return least->Calibrated(r, units, budget);
}

std::optional<LaminatedPanelGrid> LaminatedPanelGrid::WithLeastEdgeExtent(const ProjectParms& r, int units,
                                                                          SearchBudget* budget) {
  Spend(budget, kMakingNs);
  const std::optional<double> edge = LeastLaminatedEdgeExtentFt(r, units);
  if (!edge) return std::nullopt;
  return WithEdgeExtent(r, units, *edge);
}

std::optional<LaminatedPanelGrid> LaminatedPanelGrid::Calibrated(const ProjectParms& r, int units,
                                                                 SearchBudget* budget) const {
  long nNewtonSteps = 0;
  const std::optional<double> edge = LaminatedEdgeExtentFt(r, units, &nNewtonSteps);
  Spend(budget, kCalibrationNs + static_cast<double>(nNewtonSteps) * kNewtonStepNs);
  if (!edge || !(*edge > 0) || !std::isfinite(*edge)) return std::nullopt;
  LaminatedPanelGrid calibrated = *this;
  calibrated.edgeExtentFt_ = *edge;
  calibrated.searches_.clear();
  calibrated.workNs_ = 0;
  return calibrated;
}

std::optional<LaminatedPanelGrid> LaminatedPanelGrid::WithEdgeExtent(const ProjectParms& r, int units,
                                                                     double edgeFt) {
  if (!WithinTheModelsLengths(r)) return std::nullopt;
  if (!(edgeFt > 0) || !std::isfinite(edgeFt)) return std::nullopt;
  LaminatedPanelGrid p;
  p.edgeExtentFt_ = edgeFt;
  kvnm::GridCase& c = p.case_;
  c.lcond = ModelLoadingCondition(r);
  if (c.lcond < 1 || c.lcond > 4) return std::nullopt;
  c.phiDeg = AsWrittenToCase(r.XcutAngle);
  if (!(c.phiDeg >= 30 && c.phiDeg <= 90)) return std::nullopt;
  c.nEntries = r.NumberEntries;
  c.entryWidthFt = CaseFeet(r.EntryWidth, units);
  c.xcutSpacingFt = CaseFeet(r.XcutSpacing, units);
  c.amzBreadthFt = CaseFeet(r.BreadthAMZ, units);
  std::vector<double> lengths = {c.entryWidthFt, c.xcutSpacingFt, c.amzBreadthFt};
  for (int k = 1; k < kMaxNumberEntries; ++k) {
    p.centresFt_[k] = k < r.NumberEntries ? CaseFeet(r.EntryCenters[k], units) : 0.0;
    c.pillarWidthFt[k] = k < r.NumberEntries ? p.centresFt_[k] - c.entryWidthFt : 0.0;
    if (k < r.NumberEntries) lengths.push_back(c.pillarWidthFt[k]);
  }
  for (double length : lengths)
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  c.panelWidthFt = 0.0;
  for (int k = 1; k < kMaxNumberEntries; ++k) c.panelWidthFt += p.centresFt_[k];
  // What the library's plausibility checks refuse is left to the program's own rules for it.
  if (c.lcond == 2 && (!(r.ExtentActiveGob > 0) || r.LeaveRowC != 0 || r.LeaveRowD != 0)) return std::nullopt;
  if (c.lcond == 3 && r.LeaveRowD != 0) return std::nullopt;
  // What those checks leave of the gobs, barriers and rows.
  const double gobs[] = {r.ExtentActiveGob, r.ExtentFirstGob, r.ExtentSecondGob};
  for (int k = 2; k <= 4; ++k) c.gobExtentFt[k] = k <= c.lcond ? CaseFeet(gobs[k - 2], units) : 0.0;
  c.barrierWidthFt[3] = c.lcond >= 3 ? CaseFeet(r.BarrierFirstGob, units) : 0.0;
  c.barrierWidthFt[4] = c.lcond >= 4 ? CaseFeet(r.BarrierSecondGob, units) : 0.0;
  if (c.lcond >= 2) {
    c.bleederRow = {0, r.LeaveRowA, r.LeaveRowB, r.LeaveRowC, r.LeaveRowD};
    c.bleederWidthFt[3] = r.LeaveRowC == 1 ? SingleCaseFeet(r.WidthRowC, units) : 0.0;
    c.bleederWidthFt[4] = r.LeaveRowD == 1 ? SingleCaseFeet(r.WidthRowD, units) : 0.0;
  }
  p.leaveRowA_ = c.lcond >= 2 && r.LeaveRowA == 1;
  p.leaveRowB_ = c.lcond >= 2 && r.LeaveRowB == 1;
  return p;
}

const kvnm::GridSizeSearch& LaminatedPanelGrid::SearchBetween(double lower, double upper) const {
  const auto key = std::make_pair(lower, upper);
  auto found = searches_.find(key);
  if (found == searches_.end()) {
    found = searches_.emplace(key, kvnm::GridSizeSearch(case_, lower, upper)).first;
    workNs_ += SizesBetween(lower, upper) * kSizeScoredNs;
  }
  workNs_ += SizesBetween(lower, upper) * kSizeSearchedNs;
  return found->second;
}

kvnm::GridCase LaminatedPanelGrid::CaseAt(double angleDeg, double spacingFt) const {
  kvnm::GridCase c = case_;
  c.phiDeg = angleDeg;
  c.xcutSpacingFt = spacingFt;
  c.pillarRibLengthFt = spacingFt - kvnm::CrosscutSpanFt(c.entryWidthFt, angleDeg);
  return c;
}

kvnm::GridExtents LaminatedPanelGrid::ExtentsOf(const kvnm::GridCase& c) const {
  kvnm::GridExtents extents;
  kvnm::SetModelWidth(c, edgeExtentFt_, 2 * edgeExtentFt_, extents);
  kvnm::SetModelLength(c, edgeExtentFt_, 2 * edgeExtentFt_, extents);
  kvnm::SetGridLimits(c, extents);
  return extents;
}

LaminatedGridVerdict LaminatedPanelGrid::At(double angleDeg, double spacingFt) const {
  workNs_ += kJudgementNs;
  const kvnm::GridCase c = CaseAt(angleDeg, spacingFt);
  return VerdictOf(c, ExtentsOf(c));
}

LaminatedGridVerdict LaminatedPanelGrid::VerdictOf(const kvnm::GridCase& c,
                                                   const kvnm::GridExtents& extents) const {
  LaminatedGridVerdict v;
  const kvnm::GridSearchResult found =
      SearchBetween(extents.GridLowerLimit, extents.GridUpperLimit).Search(c.pillarRibLengthFt, v.elementFt);
  if (found == kvnm::GridSearchResult::kNoPillarLength) {
    v.check = LaminatedGridCheck::kNoPillarLength;
    return v;
  }
  if (found != kvnm::GridSearchResult::kFound) {
    v.check = LaminatedGridCheck::kNoGridSize;
    return v;
  }
  v.check = CheckAt(c, v.elementFt, v.pillar);
  return v;
}

LaminatedGridCheck LaminatedPanelGrid::CheckAt(const kvnm::GridCase& c, double elementFt, int& pillar) const {
  const kvnm::Resolution resolution = kvnm::FirstUnresolved(c, elementFt);
  switch (resolution.item) {
    case kvnm::Unresolved::kNone:
      break;
    case kvnm::Unresolved::kEntry:
      return LaminatedGridCheck::kEntryNarrow;
    case kvnm::Unresolved::kPillar:
      pillar = resolution.pillar;
      return LaminatedGridCheck::kPillarNarrow;
    case kvnm::Unresolved::kLengthAcross:
      return LaminatedGridCheck::kPillarShort;
  }
  return LayoutCheck(c, elementFt);
}

bool LaminatedPanelGrid::Takes(double angleDeg, double spacingFt) const {
  workNs_ += kJudgementNs;
  const kvnm::GridCase c = CaseAt(angleDeg, spacingFt);
  const kvnm::GridExtents extents = ExtentsOf(c);
  // Refused at the smallest element: refused at the element chosen, or left without one.
  if (!PassesAt(c, extents.GridLowerLimit)) return false;
  if (c.pillarRibLengthFt > 0 &&
      kvnm::GridSizeSearch::HoldsASize(c, extents.GridLowerLimit, extents.GridUpperLimit) &&
      PassesAt(c, extents.GridUpperLimit))
    return true;
  return VerdictOf(c, extents).Taken();
}

LaminatedPanelGrid::Unresolved LaminatedPanelGrid::UnresolvedAtSmallestElement() const {
  workNs_ += kJudgementNs;
  const kvnm::GridCase c = CaseAt(case_.phiDeg, case_.xcutSpacingFt);
  const double smallest = ExtentsOf(c).GridLowerLimit;
  Unresolved items;
  items.entry = kvnm::NarrowerThanElement(c.entryWidthFt, smallest);
  for (int k = 1; k < c.nEntries; ++k)
    items.pillar[static_cast<std::size_t>(k)] = kvnm::NarrowerThanElement(c.pillarWidthFt[k], smallest);
  items.lengthAcross = kvnm::PillarLengthAcrossCrosscutsFt(c.pillarRibLengthFt, c.phiDeg) <
                       kvnm::ShortestPillarAcrossCrosscutsFt(c.phiDeg, smallest);
  return items;
}

bool LaminatedPanelGrid::PassesAt(const kvnm::GridCase& c, double elementFt) const {
  int pillar = 0;
  return CheckAt(c, elementFt, pillar) == LaminatedGridCheck::kTaken;
}

bool LaminatedPanelGrid::RefusesEveryGreaterSpacing(double angleDeg, double spacingFt) const {
  workNs_ += kJudgementNs;
  const kvnm::GridCase c = CaseAt(angleDeg, spacingFt);
  // The model's length, and with it the smallest element, grows with the spacing under development
  // load and does not move under retreat: an entry or pillar narrower than it stays so.
  const double smallest = ExtentsOf(c).GridLowerLimit;
  if (kvnm::NarrowerThanElement(c.entryWidthFt, smallest)) return true;
  for (int k = 1; k < c.nEntries; ++k)
    if (kvnm::NarrowerThanElement(c.pillarWidthFt[k], smallest)) return true;
  // Below the AMZ breadth a greater spacing may leave fewer rows of pillars read under the first line.
  if (!(spacingFt >= case_.amzBreadthFt)) return false;
  if (!(c.pillarRibLengthFt > 0)) return false;
  // The element chosen is never below the search's lower limit, which a greater spacing leaves as it
  // is, or raises under development load (the model's length holds one spacing).
  switch (LayoutCheck(c, ExtentsOf(c).GridLowerLimit)) {
    case LaminatedGridCheck::kFirstLineLow:
      // The first line's upper corners do not move with the spacing, nor, but under development
      // load, does the bottom.
      return case_.lcond != 1;
    case LaminatedGridCheck::kMeasuredPillarsLow:
      // Their lower corners go down by as much as the spacing grows, as far as the bottom does
      // under development load.
      return true;
    case LaminatedGridCheck::kFirstLineHigh:
      // One spacing up from the first line, as high whatever the spacing.
      return true;
    default:
      return false;
  }
}

LaminatedGridVerdict LaminatedPanelGrid::AsEntered() const {
  return At(case_.phiDeg, case_.xcutSpacingFt);
}

LaminatedGridCheck LaminatedPanelGrid::LayoutCheck(const kvnm::GridCase& c, double element) const {
  const double angle = c.phiDeg, spacing = c.xcutSpacingFt;
  const bool development = case_.lcond == 1;
  // Square crosscuts of a development panel take the library's path without a first line of pillars.
  if (development && angle == 90) return LaminatedGridCheck::kTaken;
  const std::vector<kvnm::PillarCorners> line = kvnm::FirstLineOfPillars(c, centresFt_, {0.0, 0.0});
  const double centralBottom = development ? 0.0 - spacing : 0.0;
  const double bottom = centralBottom - (case_.amzBreadthFt + edgeExtentFt_);
  for (std::size_t k = 1; k < line.size(); ++k)
    if (bottom > line[k][0].y) return LaminatedGridCheck::kFirstLineLow;
  // The pillars whose values are read (rows A and B are no AMZ columns from loading condition 2
  // on) end one element of the chosen grid above the bottom.
  const int nColumns = case_.nEntries - 1;
  const int amzRows = AmzRows(case_.amzBreadthFt, spacing);
  for (int k = 1; k <= nColumns; ++k) {
    const bool amzColumn = !(k == 1 && leaveRowA_) && !(k == nColumns && leaveRowB_);
    double lowest = line[static_cast<std::size_t>(k)][2].y;
    for (int row = 2; row <= (amzColumn ? amzRows : 1); ++row) lowest += -spacing;
    if (lowest < bottom + element) return LaminatedGridCheck::kMeasuredPillarsLow;
  }
  if (!development) return LaminatedGridCheck::kTaken;
  // One crosscut spacing up, the side that steps down stays under the central top, the other
  // side under the model's top (the edge extent over the central top).
  const std::size_t left = line.size() / 2;
  for (std::size_t k = 1; k < line.size(); ++k) {
    const double raised = line[k][2].y + spacing;
    if (k <= left ? raised > 0.0 : raised > 0.0 + edgeExtentFt_) return LaminatedGridCheck::kFirstLineHigh;
  }
  return LaminatedGridCheck::kTaken;
}

std::optional<LaminatedGridVerdict> LaminatedGridVerdictOf(const ProjectParms& r, int units) {
  struct Judged {
    ProjectParms record;
    int units = -1;
    std::optional<LaminatedGridVerdict> verdict;
  };
  thread_local std::optional<Judged> last;
  if (last && last->units == units && last->record == r) return last->verdict;
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(r, units);
  std::optional<LaminatedGridVerdict> verdict;
  if (panel) verdict = panel->AsEntered();
  last = Judged{r, units, verdict};
  return verdict;
}

}  // namespace kovra
