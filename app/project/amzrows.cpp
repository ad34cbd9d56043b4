// Leave rows A and B that leave no pillar row in the active mining zone.
#include "app/project/amzrows.h"

#include "app/project/laminatedlimits.h"

namespace kovra {

std::optional<AMZRowsRefusal> AMZRowsRefusalOf(const ProjectParms& r) {
  if (r.NumberEntries < 2 || r.NumberEntries > kMaxNumberEntries) return std::nullopt;
  const bool rowA = r.LeaveRowA == 1;
  const bool rowB = r.LeaveRowB == 1;
  const int nRows = r.NumberEntries - 1;
  const bool retreat = r.LoadingCondition >= static_cast<int>(LoadingConditionCode::kActiveRetreat);
  const bool noRowLeft = retreat && (rowA ? 1 : 0) + (rowB ? 1 : 0) >= nRows;
  if (!noRowLeft && !(UsesLaminatedModel(r) && LaminatedRefusesRowsAAndB(r))) return std::nullopt;
  const char* rows = rowA && rowB ? "rows A and B" : rowA ? "row A" : "row B";
  // Where one pillar row is all the AMZ has, unticking one of two rows leaves the other on it.
  const bool oneOfTwoIsEnough = !noRowLeft || nRows >= 2;
  const char* untick = rowA && rowB ? (oneOfTwoIsEnough ? "untick row A or B" : "untick rows A and B")
                       : rowA       ? "untick row A"
                                    : "untick row B";
  // Each row left takes one pillar row of the panel's NumberEntries - 1; one must stay for the AMZ.
  const int nLeft = (rowA ? 1 : 0) + (rowB ? 1 : 0);
  const int nToAdd = noRowLeft ? nLeft + 2 - r.NumberEntries : 1;
  const char* add = nToAdd >= 2 ? "add two entries" : "add an entry";
  return AMZRowsRefusal{rowA ? 0 : 1, std::string("Leaving ") + rows +
                                          " leaves no pillar row in the active mining zone: " + untick +
                                          ", or " + add};
}

}  // namespace kovra
