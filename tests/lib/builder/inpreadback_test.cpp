// A model input file from the writer, read back by the solver's model input reader.
#include <gtest/gtest.h>

#include "lib/solver/cmodeldat.h"
#include "tests/lib/builder/inpsample.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ScratchFolder;
using testing_support::WriteText;

TEST(InpReadBack, TheReaderSeesWhatTheWriterWrote) {
  for (bool metric : {false, true}) {
    ScratchFolder folder;
    WriteText(folder / "case.INP",
              testing_support::SampleInpHeader(metric) + testing_support::SampleInpGrids());
    CModelDat m;
    m.inputPath = folder / "case.INP";
    m.inputFileName = "case.INP";
    m.baseName = "case";
    ASSERT_EQ(m.ReadInputFile(), 0) << testing_support::ReadText(folder / "case.OUT");
    EXPECT_EQ(m.title, "7\n");
    EXPECT_EQ(m.unitCode, metric ? 2 : 1);
    EXPECT_EQ(m.nSeams, 1);
    EXPECT_EQ(m.nMaterials, 6);
    EXPECT_EQ(m.materials[0].type, 1);
    EXPECT_EQ(m.materials[5].type, 5);
    EXPECT_EQ(m.nx, 20);
    EXPECT_EQ(m.ny, 10);
    EXPECT_EQ(m.nSteps, 2);
    EXPECT_EQ(m.safetyFactors, 1);
    EXPECT_EQ(m.boundaryWest, 1);
    if (!metric) {
      EXPECT_DOUBLE_EQ(m.E, 3e6);
      EXPECT_DOUBLE_EQ(m.w, 30.0);
      EXPECT_NEAR(m.stressGradient, 1.1 / 12.0, 1e-7);
      EXPECT_DOUBLE_EQ(m.seamZ[1], -9600.0);
      EXPECT_DOUBLE_EQ(m.seamThickness[1], 72.0);
      EXPECT_DOUBLE_EQ(m.materials[1].p[1], 1548.0);
      EXPECT_DOUBLE_EQ(m.materials[3].p[2], 250000.0);
    } else {
      EXPECT_NEAR(m.w, 0.762, 1e-4);
      EXPECT_NEAR(m.seamZ[1], -243.84, 1e-6);
    }
    // The last step's codes: row 1 of the file is the solver's top row ny.
    EXPECT_EQ(m.codes(1, 1, 10), 'A');
    EXPECT_EQ(m.codes(1, 4, 10), '1');   // r 1, c 4
    EXPECT_EQ(m.codes(1, 16, 10), 'D');  // step 2, c > 15
    EXPECT_EQ(m.codes(1, 5, 1), '1');    // r 10, c 5
  }
}

}  // namespace
}  // namespace nemba
