// The small sample model of the model input writer's tests.
#include "lib/builder/inpwriter.h"
#include "tests/lib/builder/inpsample.h"

namespace nemba::testing_support {

namespace {

// Builds a fixed English-unit model of one seam and six materials: one coal type 1, two type 3 and
// three type 5. The header tests compare its output line by line with hand-worked text, so any
// value changed here must also change the expected headers in the writer tests.
MaterialModels SampleModel() {
  MaterialModels m;
  m.RockModulus = 3e6;
  m.LayerThickness = 100.0;
  m.nSeams = 1;
  m.UnitCode = 1;
  m.CoalSetFlag = 1;
  m.SummaryExtractionHeight = 6.0;
  m.SummaryCoalModulus = 300000.0;
  m.SummaryMaxGobWidth = 400.0;
  m.SummaryCoalStrength = 900.0;
  m.SummaryAbutmentExtent1 = m.SummaryAbutmentExtent2 = 150.0;
  m.SummaryLoadPortion = 0.9;
  m.SummaryYieldZone1 = m.SummaryYieldZone2 = 10.0;
  m.SummaryLaminationThickness = 100.0;
  m.SummaryFlag1 = m.SummaryFlag2 = 1;
  m.SummaryDepth = 800.0;
  m.nYZ = 1;
  m.nMaterials = 6;
  m.nCoalSets = 1;
  m.nCodeRanges = 1;
  m.CodeRangeFirst = 1.0;
  m.CodeRangeLast = 3.0;
  m.Type = {1, 3, 3, 5, 5, 5};
  // The second coal value is the modulus divided by 2.66, which the expected header prints rounded
  // as 112782.
  m.Props[0] = {300000.0, 300000.0 / 2.66, 0.0, 0.0, 0.0};
  m.Props[1] = {1548.0, 0.00516, 0.0, 0.33, 0.0};
  m.Props[2] = {1440.0, 0.0048, 0.0, 0.33, 0.0};
  for (int k = 3; k < 6; ++k) m.Props[static_cast<std::size_t>(k)] = {100.0, 250000.0, 4000.0, 1.0, 0.33};
  m.ElementWidth = 2.5;
  m.StressGradient = 1.1;
  m.SeamDepthOf[1] = 800.0;
  m.SeamThickness[1] = 6.0;
  m.Omega = 1.65;
  m.Tolerance = 1e-5;
  m.MaxIterations = 2000000;
  m.StartingStep = 1;
  m.nSteps = 2;
  m.SafetyFactors = 1;
  m.BoundaryNorth = m.BoundaryEast = m.BoundarySouth = m.BoundaryWest = 1;
  m.FaultOrientation = 1;
  return m;
}

}  // namespace

// Unit conversion always runs first, and the metric conversion is applied on top of it, so the
// metric header comes from the same converted model as the English one.
std::string SampleInpHeader(bool metric) {
  MaterialModels m = SampleModel();
  ConvertUnitsForInp(m);
  if (metric) EnglishToSI(m);
  return FormatInpHeader(m, 7, 20, 10);
}

// Each cell whose row plus column is a multiple of 5 is '1'. Elsewhere step 1 is all 'A', and step
// 2 has 'D' in columns 16 to 20. For example, row 1 column 4 gives '1', and row 1 column 16 of
// step 2 gives 'D'.
std::string SampleInpGrids() {
  CMatrix codes = cmatrix(10, 20);
  std::string text;
  for (int step = 1; step <= 2; ++step) {
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 20; ++c) codes[r][c] = (r + c) % 5 == 0 ? '1' : (step == 2 && c > 15 ? 'D' : 'A');
    }
    text += FormatStepGrid(codes, 20, 10);
  }
  // The extra newline is the empty line that closes the grids after the last step.
  return text + "\n";
}

}  // namespace nemba::testing_support
