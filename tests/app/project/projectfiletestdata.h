// Shared fixtures of the project file tests: the sample panel and file access.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "app/project/projectfile.h"

namespace kovra::test {

inline std::string ProjectDataPath(const std::string& name) {
  return std::string(KOVRA_TEST_DATA) + "/project/" + name;
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(ProjectDataPath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sample panel of the fixtures sample_60x.KVN, as the newest tag holds it.
inline ProjectDocument SampleDocument() {
  ProjectDocument d;
  d.Units = 0;
  d.ProjectTitle = "Sample Mine";
  d.ProjectDescription = "Panel 3 North\r\n";
  ProjectParms& p = d.Parms;
  p.EntryHeight = 7;
  p.DepthCover = 1000;
  p.XcutAngle = 90;
  p.EntryWidth = 18;
  p.XcutSpacing = 80;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 80;
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 158;
  p.AutoAMZ = 1;
  p.AutoArch = 1;
  p.LoadingCondition = 2;
  p.Spare = 0;
  p.ArchFactor = 0.6f;
  p.OverburdenModel = 0;
  p.ExtentActiveGob = 500;
  p.AbutmentAngleActiveGob = 21;
  p.ExtentFirstGob = 1000;
  p.AbutmentAngleFirstGob = 21;
  p.BarrierFirstGob = 100;
  p.SlabcutFirstGob = 0;
  p.ExtentSecondGob = 0;
  p.AbutmentAngleSecondGob = 21;
  p.BarrierSecondGob = 0;
  p.SlabcutSecondGob = 0;
  p.LeaveRowA = 0;
  p.LeaveRowB = 1;
  p.LeaveRowC = 1;
  p.LeaveRowD = 0;
  p.WidthRowC = 40.3f;
  p.WidthRowD = 0;
  return d;
}

}  // namespace kovra::test
