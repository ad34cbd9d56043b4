// Panels the plan tests share.
#pragma once

#include "app/project/projectparms.h"

namespace kovra::test {

// N entries We wide on equal centres, crosscuts Xc apart at an angle; development load.
inline ProjectParms PlanPanel(int n, double we, double ctr, double xc, double angle) {
  ProjectParms p;
  p.NumberEntries = static_cast<std::int16_t>(n);
  p.EntryWidth = we;
  for (int i = 1; i < n; ++i) p.EntryCenters[i] = ctr;
  p.XcutSpacing = xc;
  p.XcutAngle = angle;
  return p;
}

// Two side gobs at 60 degrees (three entries 20 ft wide on 60 ft centres, crosscuts
// 80 ft apart) with every leave row left (rows C and D 30 ft wide), 50 ft barriers
// with 10 ft slab cuts, 700 ft side gobs and a 300 ft active gob.
inline ProjectParms SkewedFullPanel() {
  ProjectParms p = PlanPanel(3, 20, 60, 80, 60);
  p.LoadingCondition = 3;
  p.BarrierFirstGob = p.BarrierSecondGob = 50;
  p.SlabcutFirstGob = p.SlabcutSecondGob = 10;
  p.ExtentFirstGob = p.ExtentSecondGob = 700;
  p.ExtentActiveGob = 300;
  p.LeaveRowA = p.LeaveRowB = p.LeaveRowC = p.LeaveRowD = 1;
  p.WidthRowC = p.WidthRowD = 30;
  return p;
}

}  // namespace kovra::test
