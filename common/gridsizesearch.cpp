// The laminated model's extent, grid limits and grid-size search, in the library's own steps
// and order: the program's pre-run limits and the library must choose the same element to
// the last bit.
#include "common/gridsizesearch.h"

#include <algorithm>
#include <cmath>

#include "common/laminatedresolution.h"

namespace kvnm {
namespace {

constexpr double kGridSizeStep = 0.01;

// The fits of the pillar widths and the entry width, with the matches and penalty they add.
void ScoreWidths(const GridCase& c, double g, SizeScore& s) {
  for (int i = 1; i < kGridMaxEntries; ++i) {
    if (!(c.pillarWidthFt[i] > 0)) continue;
    const ItemFit f = FitItem(c.pillarWidthFt[i], g, false);
    s.items[i] = f;
    s.used[i] = true;
    if (f.matches)
      s.matches += 1;
    else
      s.penalty += (f.diff > 0 ? 2 : 1) * std::fabs(f.percent);  // a wider pillar weighs double
    s.totalPercent += std::fabs(f.percent);
  }
  const ItemFit we = FitItem(c.entryWidthFt, g, true);
  s.items[10] = we;
  s.used[10] = true;
  if (we.matches)
    s.matches += c.nEntries;
  else
    s.penalty +=
        c.nEntries * (we.diff <= 0 ? 2 : 1) * std::fabs(we.percent);  // a narrower entry weighs double
}

// What the pillar length adds to the matches and the penalty.
void ScoreLength(const ItemFit& pl, double& matches, double& penalty) {
  if (pl.matches)
    matches += 1;
  else
    penalty += std::fabs(pl.percent);
}

// Calls `take` with every size the search scores, from the lower limit up to the upper one by repeated
// addition of the step, but a size within 0.0001 ft of the entry width; `take` returns false to stop.
// kFound, or why the limits hold no range to search.
template <typename Take>
GridSearchResult EachSize(double lowerLimit, double upperLimit, double entryWidthFt, Take take) {
  if (!(lowerLimit > 0)) return GridSearchResult::kNoLowerLimit;
  // A size so large that adding the step leaves it unchanged would never end the
  // search; no mine panel is modelled with such elements.
  if (!(upperLimit <= GridSizeSearch::kLargestSearchedGridSize) || lowerLimit + kGridSizeStep == lowerLimit)
    return GridSearchResult::kOutsideRange;
  const double span = upperLimit - lowerLimit;
  const int maxSteps = span > 0 ? static_cast<int>(span / kGridSizeStep) + 2 : 1;
  int step = 0;
  for (double g = lowerLimit; g <= upperLimit && step < maxSteps; g += kGridSizeStep, ++step) {
    if (std::fabs(g - entryWidthFt) < 0.0001) continue;
    if (!take(g)) break;
  }
  return GridSearchResult::kFound;
}

}  // namespace

double RoundDecimal(int n, double v) {
  const double t = std::pow(10.0, n) * v;
  // Truncation in double: the same result wherever a 32-bit integer would
  // hold it, and defined beyond that range.
  const double i = std::trunc(t);
  const double f = std::fabs(std::fmod(t, 1.0));
  double k = i;
  if (f >= 0.5) k = v >= 0 ? i + 1 : i - 1;
  return std::pow(10.0, -n) * k;
}

void SetModelWidth(const GridCase& c, double edgePillarExtentFt, double calibGobExtentFt, GridExtents& g) {
  const double e = edgePillarExtentFt;
  const double gobExtent = calibGobExtentFt;
  for (int k = 3; k <= 4; ++k) {
    const bool hasSideGob = (k == 3 && c.lcond >= 3) || (k == 4 && c.lcond == 4);
    if (hasSideGob) {
      if (gobExtent <= c.gobExtentFt[k]) {
        g.EdgeBarrierWidth[k] = 0.0;
        g.SideGobWidth[k] = gobExtent;
      } else {
        g.EdgeBarrierWidth[k] = e;
        g.SideGobWidth[k] = c.gobExtentFt[k];
      }
      g.SideBleederWidth[k] = c.bleederRow[k] == 1 ? 1.5 * c.entryWidthFt + c.bleederWidthFt[k] : 0.0;
      g.GobMaterialWidth[k] = g.SideGobWidth[k];
    } else {
      g.EdgeBarrierWidth[k] = e;
      g.SideGobWidth[k] = 0.0;
      g.SideBleederWidth[k] = 0.0;
    }
    g.EdgeAndGobWidth[k] = g.EdgeBarrierWidth[k] + g.SideGobWidth[k];
  }
  g.PanelModelWidth = c.panelWidthFt + c.entryWidthFt;
  g.ModelWidth = g.SideBleederWidth[3] + g.EdgeAndGobWidth[3] + c.barrierWidthFt[3] + g.PanelModelWidth +
                 c.barrierWidthFt[4] + g.SideBleederWidth[4] + g.EdgeAndGobWidth[4];
}

void SetModelLength(const GridCase& c, double edgePillarExtentFt, double calibGobExtentFt, GridExtents& g) {
  const double e = edgePillarExtentFt;
  if (c.lcond == 1) {
    g.CentralLength = c.xcutSpacingFt;
    g.TopEdgeLength = c.phiDeg == 90 ? 0.0 : e;
    g.BottomLength = c.phiDeg == 90 ? 0.0 : c.amzBreadthFt + e;
  } else {
    g.BottomLength = c.amzBreadthFt + e;
    if (c.gobExtentFt[2] == 0) {
      g.TopEdgeLength = e;
      g.CentralLength = 0.0;
    } else if (calibGobExtentFt <= c.gobExtentFt[2]) {
      g.TopEdgeLength = 0.0;
      g.CentralLength = calibGobExtentFt;
    } else {
      g.TopEdgeLength = e;
      g.CentralLength = c.gobExtentFt[2];
    }
  }
  g.ModelLength = g.TopEdgeLength + g.CentralLength + g.BottomLength;
}

void SetGridLimits(const GridCase& c, GridExtents& g) {
  if (c.userGridFlag != 0) {
    g.ModelWidthPerMille = g.ModelLengthPerMille = c.userGridSizeFt;
    g.GridLowerLimit = g.GridUpperLimit = c.userGridSizeFt;
    return;
  }
  if (c.lcond == 1 && c.phiDeg == 90) {
    g.GridLowerLimit = g.GridUpperLimit = kSquareDevelopmentElementFt;
    return;
  }
  g.ModelWidthPerMille = g.ModelWidth / 1000;
  g.ModelLengthPerMille = g.ModelLength / 1000;
  g.GridLowerLimit = RoundDecimal(3, std::max(g.ModelWidthPerMille, g.ModelLengthPerMille));
  if (c.lcond == 3 || c.lcond == 4) {
    for (int k = 3; k <= c.lcond; ++k) {
      g.GridLowerLimit = std::max(g.GridLowerLimit, RoundDecimal(3, c.barrierWidthFt[k] * 0.5 / 24));
    }
  }
  g.GridLowerLimit = RoundDecimal(2, g.GridLowerLimit);
  g.GridUpperLimit = kLargestSearchedElementFt;
  if (g.GridLowerLimit > kLargestSearchedElementFt) g.GridLowerLimit = kLargestSearchedElementFt;
}

ItemFit FitItem(double d, double g, bool roundHalfUp) {
  ItemFit fit;
  fit.count = std::trunc(d / g);
  const double rest = std::fmod(d, g);
  if (roundHalfUp ? rest >= 0.5 * g : rest > 0.5 * g) fit.count += 1;
  fit.diff = fit.count * g - d;
  fit.percent = 100 * fit.diff / d;
  fit.matches = std::fabs(fit.diff) <= 1e-6;
  return fit;
}

SizeScore ScoreSize(const GridCase& c, double g) {
  SizeScore s;
  ScoreWidths(c, g, s);
  const ItemFit pl = FitItem(c.pillarRibLengthFt, g, false);
  s.items[11] = pl;
  s.used[11] = true;
  ScoreLength(pl, s.matches, s.penalty);
  s.totalPercent += c.nEntries * std::fabs(s.items[10].percent) + (c.nEntries - 1) * std::fabs(pl.percent);
  for (int i = 1; i <= kGridItems; ++i) {
    if (s.used[i]) s.maxPercent = std::max(s.maxPercent, std::fabs(s.items[i].percent));
  }
  return s;
}

Resolution FirstUnresolved(const GridCase& c, double element) {
  if (NarrowerThanElement(c.entryWidthFt, element)) return {Unresolved::kEntry, 0};
  for (int k = 1; k <= c.nEntries - 1; ++k)
    if (NarrowerThanElement(c.pillarWidthFt[k], element)) return {Unresolved::kPillar, k};
  if (PillarLengthAcrossCrosscutsFt(c.pillarRibLengthFt, c.phiDeg) <
      ShortestPillarAcrossCrosscutsFt(c.phiDeg, element))
    return {Unresolved::kLengthAcross, 0};
  return {};
}

GridSizeSearch::GridSizeSearch(const GridCase& c, double lowerLimit, double upperLimit) {
  range_ = EachSize(lowerLimit, upperLimit, c.entryWidthFt, [&](double g) {
    SizeScore widths;
    ScoreWidths(c, g, widths);
    sizes_.push_back({g, widths.matches, widths.penalty});
    return true;
  });
}

bool GridSizeSearch::HoldsASize(const GridCase& c, double lowerLimit, double upperLimit) {
  bool found = false;
  const GridSearchResult range = EachSize(lowerLimit, upperLimit, c.entryWidthFt, [&found](double) {
    found = true;
    return false;
  });
  return range == GridSearchResult::kFound && found;
}

GridSearchResult GridSizeSearch::Search(double pillarRibLengthFt, double& chosen) const {
  chosen = 0.0;
  if (range_ != GridSearchResult::kFound) return range_;
  if (sizes_.empty()) return GridSearchResult::kNoSizeLeft;
  if (pillarRibLengthFt <= 0) return GridSearchResult::kNoPillarLength;
  bool haveReference = false;
  double refMatches = 0.0;
  double refPenalty = 0.0;
  for (const Partial& size : sizes_) {
    double matches = size.matches;
    double penalty = size.penalty;
    ScoreLength(FitItem(pillarRibLengthFt, size.g, false), matches, penalty);
    if (!haveReference || (matches >= refMatches - 1e-7 && penalty <= refPenalty + 1e-9)) {
      haveReference = true;
      refMatches = matches;
      refPenalty = penalty;
      chosen = size.g;
    }
  }
  return GridSearchResult::kFound;
}

}  // namespace kvnm
