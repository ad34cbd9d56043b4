// The enable rule of the graph kinds.
#include "app/engine/graphkinds.h"

namespace kovra {

bool GraphKindEnabled(int kind, const ProjectParms& parms) {
  const int lc = parms.LoadingCondition;
  switch (GraphKindOf(kind).enable) {
    case GraphEnable::kFirstBarrier:
      return parms.BarrierFirstGob > 0 && lc >= 2;
    case GraphEnable::kSecondBarrier:
      return parms.BarrierSecondGob > 0 && lc == 3;
    case GraphEnable::kAlways:
      break;
  }
  return true;
}

}  // namespace kovra
