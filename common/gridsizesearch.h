// The laminated model's grid size: how far the model reaches around the panel, the range of
// element sizes searched, and the search for the size that fits the panel's entries and
// pillars best. The library sizes its grid with this code; the program calls the same code
// before the run, so that its limits judge the panel at the element the library will choose
// (no second copy of the arithmetic to drift from the first). Feet throughout.
#pragma once

#include <array>
#include <vector>

namespace kvnm {

// The largest number of entries, and the items the search fits: the pillar widths [1..9],
// the entry width [10] and the pillar length rib to rib [11].
inline constexpr int kGridMaxEntries = 10;
inline constexpr int kGridItems = 11;

// What the grid size of a case stands on, as the library holds the case once its
// plausibility checks have zeroed what the loading condition does not use. Arrays follow
// the case's numbering: pillars from 1, gob sides [2] active, [3] first, [4] second side,
// bleeder rows [1..4] for rows A..D.
struct GridCase {
  int lcond = 1;       // 1..4
  double phiDeg = 90;  // crosscut angle
  int nEntries = 2;
  double entryWidthFt = 0;
  double xcutSpacingFt = 0;
  std::array<double, kGridMaxEntries> pillarWidthFt{};  // centre distance less entry width; 0 past the panel
  double panelWidthFt = 0;                              // the centre distances' sum
  double pillarRibLengthFt = 0;
  double amzBreadthFt = 0;
  std::array<double, 5> gobExtentFt{};
  std::array<double, 5> barrierWidthFt{};
  std::array<int, 5> bleederRow{};
  std::array<double, 5> bleederWidthFt{};
  int userGridFlag = 0;
  double userGridSizeFt = 0;
};

// The model's bands and extent, and the range of grid sizes searched. The names are the
// library's own.
struct GridExtents {
  // Model width, by side ([3] first side, [4] second side; [2] the active gob's material).
  std::array<double, 5> EdgeBarrierWidth{};
  std::array<double, 5> SideGobWidth{};
  std::array<double, 5> EdgeAndGobWidth{};
  std::array<double, 5> SideBleederWidth{};
  std::array<double, 5> GobMaterialWidth{};
  double PanelModelWidth = 0.0;
  double ModelWidth = 0.0;
  double ModelLength = 0.0;
  double TopEdgeLength = 0.0;
  double CentralLength = 0.0;
  double BottomLength = 0.0;
  // Grid limits.
  double ModelWidthPerMille = 0.0;
  double ModelLengthPerMille = 0.0;
  double GridLowerLimit = 0.0;
  double GridUpperLimit = 0.0;
};

// Rounds half away from zero to n decimals, in the library's steps.
double RoundDecimal(int n, double v);

// The model's width and length around the panel, from the edge extent (the depth times the
// distance factor) and the gob extent of the overburden calibration. The side gobs' material
// widths are set only where the loading condition has the side gob.
void SetModelWidth(const GridCase& c, double edgePillarExtentFt, double calibGobExtentFt, GridExtents& g);
void SetModelLength(const GridCase& c, double edgePillarExtentFt, double calibGobExtentFt, GridExtents& g);
// The range searched: a user's size, 1 ft for a development panel with square crosscuts, else
// from a thousandth of the model's larger side (and a 24th of half a barrier) up to 10 ft.
void SetGridLimits(const GridCase& c, GridExtents& g);

// How one size fits one item.
struct ItemFit {
  double count = 0.0;
  double diff = 0.0;
  double percent = 0.0;
  bool matches = false;
};
ItemFit FitItem(double d, double g, bool roundHalfUp);

// How one size fits the panel: each item's fit, the items matched and the penalty of the
// rest (a wider pillar and a narrower entry weigh double).
struct SizeScore {
  std::array<ItemFit, kGridItems + 1> items{};
  std::array<bool, kGridItems + 1> used{};
  double matches = 0.0;
  double penalty = 0.0;
  double maxPercent = 0.0;
  double totalPercent = 0.0;
};
SizeScore ScoreSize(const GridCase& c, double g);

// The first item, in the library's order, that a grid of `element` (ft) cannot hold whole:
// the entry or a pillar narrower than one element (common/laminatedresolution.h), or the
// pillar too short across the crosscuts for the element's reach.
enum class Unresolved { kNone, kEntry, kPillar, kLengthAcross };
struct Resolution {
  Unresolved item = Unresolved::kNone;
  int pillar = 0;  // kPillar: the first too narrow, 1..nEntries - 1
};
Resolution FirstUnresolved(const GridCase& c, double element);

// Why a search found no size.
enum class GridSearchResult {
  kFound,
  kNoLowerLimit,    // the lower limit is not above 0
  kOutsideRange,    // above the largest size searched, or beyond a step's reach
  kNoPillarLength,  // the pillar length rib to rib is not above 0
  kNoSizeLeft,      // every size searched was the entry width
};

// The sizes of one search between the limits (stepped by repeated addition of 0.01 ft, so
// that they drift slightly below the round values), with what every size's fit of the
// pillar widths and the entry width adds up to: the pillar length alone is left to fit,
// so that a search over many crosscut spacings or angles costs one item per size.
class GridSizeSearch {
public:
  // Largest grid size (ft) searched, a user's size included: far above any panel's
  // elements, far below where a step of 0.01 ft is lost in rounding.
  static constexpr double kLargestSearchedGridSize = 1.0e6;

  GridSizeSearch(const GridCase& c, double lowerLimit, double upperLimit);

  // The size chosen for a pillar length rib to rib of `pillarRibLengthFt`: the last size whose
  // fit matches at least as many items as the best before it with no larger penalty.
  GridSearchResult Search(double pillarRibLengthFt, double& chosen) const;
  // Whether Search chooses a size for any pillar length above 0: the limits hold a size other than
  // the entry width. The size chosen then lies between the limits.
  bool ChoosesASize() const { return range_ == GridSearchResult::kFound && !sizes_.empty(); }
  // The same as a search between these limits would answer, without scoring its sizes.
  static bool HoldsASize(const GridCase& c, double lowerLimit, double upperLimit);

private:
  struct Partial {
    double g = 0.0;
    double matches = 0.0;
    double penalty = 0.0;
  };
  GridSearchResult range_ = GridSearchResult::kFound;
  std::vector<Partial> sizes_;  // the sizes, without those the entry width skips
};

}  // namespace kvnm
