// One value judged for a laminated refusal's search, the cheap judgements first.
#include "app/project/laminatedprobe.h"

#include <optional>

namespace kovra {

SearchProbe ProbeRecord(const ProjectParms& p, int units, SearchBudget& budget,
                        const StaysUnresolved& stays) {
  const std::optional<LaminatedPanelGrid> least = LaminatedPanelGrid::WithLeastEdgeExtent(p, units, &budget);
  if (!least) return SearchProbe::kRefused;
  const LaminatedPanelGrid::Unresolved items = least->UnresolvedAtSmallestElement();
  budget.Spend(least->WorkNs());
  // Asked before items.Any(), so an item that stays unresolved ends the whole search, not just
  // this value.
  if (stays(items)) return SearchProbe::kRefusedFromHereOn;
  if (items.Any()) return SearchProbe::kRefused;
  const std::optional<LaminatedPanelGrid> panel = least->Calibrated(p, units, &budget);
  if (!panel) return SearchProbe::kRefused;
  const bool taken = panel->Takes(panel->angleDeg(), panel->spacingFt());
  budget.Spend(panel->WorkNs());
  return taken ? SearchProbe::kTaken : SearchProbe::kRefused;
}

SearchProbe ProbeSpacing(const LaminatedPanelGrid& panel, double angleDeg, double spacingFt, bool upward,
                         SearchBudget& budget) {
  const double before = panel.WorkNs();
  SearchProbe found = SearchProbe::kRefused;
  // Asked only going up, since it speaks of greater spacings alone.
  if (upward && panel.RefusesEveryGreaterSpacing(angleDeg, spacingFt))
    found = SearchProbe::kRefusedFromHereOn;
  else if (panel.Takes(angleDeg, spacingFt))
    found = SearchProbe::kTaken;
  budget.Spend(panel.WorkNs() - before);
  return found;
}

}  // namespace kovra
