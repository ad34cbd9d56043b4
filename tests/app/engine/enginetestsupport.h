// Shared fixtures of the engine tests: the worked-example panel.
#pragma once

#include "app/project/projectparms.h"

namespace kovra::test {

// The worked-example panel: English, h 7 ft, H 500 ft, entries 20 ft wide,
// crosscuts 80 ft apart at 90 degrees, five entries 80 ft apart, 900 psi,
// 162 pcf, AMZ 112 ft, automatic arch factor, development load. Gob angles 21.
inline ProjectParms WorkedExamplePanel() {
  ProjectParms p;
  p.EntryHeight = 7;
  p.DepthCover = 500;
  p.EntryWidth = 20;
  p.XcutSpacing = 80;
  p.XcutAngle = 90;
  p.NumberEntries = 5;
  for (int i = 1; i <= 4; ++i) p.EntryCenters[i] = 80;
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 112;
  p.LoadingCondition = 0;
  p.AutoAMZ = 1;
  p.AutoArch = 1;
  p.ArchFactor = 1.0f;
  p.AbutmentAngleActiveGob = 21;
  p.AbutmentAngleFirstGob = 21;
  p.AbutmentAngleSecondGob = 21;
  return p;
}

}  // namespace kovra::test
