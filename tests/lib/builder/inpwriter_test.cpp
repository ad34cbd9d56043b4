// The model input file writer: header lines against their formats, metric conversion, step grids.
#include "lib/builder/inpwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lib/builder/inpsample.h"

namespace nemba {
namespace {

using testing_support::SampleInpHeader;

// Written by hand from the line formats: the sample in inches and psi (2.5 ft cells ->
// 30 in, 1.1 psi/ft -> 1.1/12 psi/in, seam at 800 ft -> Z -9600 in, 6 ft -> 72 in).
const char* const kEnglishHeader =
    "7\n"
    "        0.25,        3e+06,         1200,   1,   1,   1\n"
    "   72.000000, 300000.000000,  4800.000000,   900.000000,  1800.000000,  1800.000000,     0.900000,"
    "   120.000000,   120.000000,  1200.000000,   1,   1,  9600.000000\n"
    "  6,   1\n"
    "  1,       300000,       112782,            0,            0,            0\n"
    "  3,         1548,      0.00516,            0,         0.33,            0\n"
    "  3,         1440,       0.0048,            0,         0.33,            0\n"
    "  5,          100,       250000,         4000,            1,         0.33\n"
    "  5,          100,       250000,         4000,            1,         0.33\n"
    "  5,          100,       250000,         4000,            1,         0.33\n"
    "           1,            3\n"
    "          30,  20,  10,    0.0916667\n"
    "                 0,                  0,              -9600,                 72\n"
    "        1.65,        1e-05, 2000000,   1,   2,   0,   0,   0,   1,   0,   0,   0,   0\n"
    "  1,   1,   1,   1\n";

// The whole English header must match byte for byte, so a change to any field width or precision
// shows up here.
TEST(InpWriter, EnglishHeaderInInchesAndPsi) {
  EXPECT_EQ(SampleInpHeader(false), kEnglishHeader);
}

// Only selected metric fragments are searched for, because the full metric text holds many
// converted values that are not worked out by hand.
TEST(InpWriter, MetricHeaderInMetresAndPascals) {
  const std::string text = SampleInpHeader(true);
  for (const char* expected : {"        0.25,  2.06843e+10,        30.48,   1,   2,   1\n",
                               "  1,  2.06843e+09,  7.77604e+08,            0,            0,            0\n",
                               "  3,  1.06731e+07,      0.00516,            0,         0.33,            0\n",
                               "  5,       689476,  1.72369e+09,   2.7579e+07,            1,         0.33\n",
                               "    -243.840000249,", "        1.65,     2.54e-07, 2000000,"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
  }
}

// An element width of 1 m in feet prints as 1 after the round trip. The gradient is 1.1 psi/ft,
// which is 1.1/12 psi/in and becomes 24882.7 Pa/m when multiplied by 6894.76 and divided by
// 0.0254.
TEST(InpWriter, MetricElementWidthAndGradientOfTheWorkedSizes) {
  MaterialModels m;
  m.ElementWidth = 3.28083989501312;  // one metre
  m.StressGradient = 1.1;
  ConvertUnitsForInp(m);
  EnglishToSI(m);
  EXPECT_EQ(FormatInpHeader(m, 0, 10, 10).find("           1,  10,  10,      24882.7\n") != std::string::npos,
            true)
      << FormatInpHeader(m, 0, 10, 10);
}

// This starts from values already in inches and psi, as ConvertUnitsForInp would leave them, so
// the two conversions can be checked as exact inverses.
TEST(InpWriter, SIToEnglishUndoesEnglishToSI) {
  MaterialModels m;
  m.nSeams = 1;
  m.nMaterials = 3;
  m.Type = {1, 3, 5};
  m.Props[0] = {300000.0, 112782.0, 0, 0, 0};
  m.Props[1] = {1548.0, 0.00516, 2.0, 0.33, 0};
  m.Props[2] = {100.0, 250000.0, 4000.0, 1.0, 0.33};
  m.RockModulus = 3e6;
  m.LayerThickness = 1200.0;
  m.ElementWidth = 30.0;
  m.StressGradient = 1.1 / 12.0;
  m.SeamDepthOf[1] = 9600.0;
  m.Tolerance = 1e-5;
  m.SummaryLoadPortion = 0.9;
  m.UnitCode = 1;
  MaterialModels back = m;
  EnglishToSI(back);
  EXPECT_EQ(back.UnitCode, 2);
  EXPECT_DOUBLE_EQ(back.Props[1][1], 0.00516);  // strains stay
  SIToEnglish(back);
  EXPECT_EQ(back.UnitCode, 1);
  for (int k = 0; k < 3; ++k) {
    // The tolerance grows with each value, because large moduli lose absolute precision across the
    // two multiplications.
    for (int p = 0; p < 5; ++p) EXPECT_NEAR(back.Props[k][p], m.Props[k][p], 1e-9 * (1 + m.Props[k][p]));
  }
  EXPECT_NEAR(back.RockModulus, 3e6, 1e-6);
  EXPECT_NEAR(back.ElementWidth, 30.0, 1e-12);
  EXPECT_NEAR(back.StressGradient, 1.1 / 12.0, 1e-15);
  EXPECT_NEAR(back.SeamDepthOf[1], 9600.0, 1e-9);
  EXPECT_NEAR(back.Tolerance, 1e-5, 1e-18);
}

// Row 1 of the matrix is written first. The NUL at row 2, column 2 is dropped instead of printed,
// so that line comes out only two characters long.
TEST(InpWriter, StepGridWritesTopRowFirstAndSkipsNulCodes) {
  CMatrix codes = cmatrix(2, 3);
  codes[1][1] = 'A';
  codes[1][2] = 'B';
  codes[1][3] = '1';
  codes[2][1] = 'p';
  codes[2][2] = '\0';
  codes[2][3] = 'z';
  EXPECT_EQ(FormatStepGrid(codes, 3, 2), "AB1\npz\n");
}

// Type holds seven entries but only six materials are counted, so the seventh never reaches the
// table and types[6] reads 0. The coal range 1 to 3 becomes the whole numbers coalFirst and
// coalLast.
TEST(InpWriter, RasterMaterialsFollowTheTable) {
  MaterialModels m;
  m.nYZ = 1;
  m.nMaterials = 6;
  m.nCoalMaterials = 3;
  m.MaterialsDefined = true;
  m.nCodeRanges = 1;
  m.CodeRangeFirst = 1.0;
  m.CodeRangeLast = 3.0;
  m.Type = {1, 3, 3, 5, 5, 5, 3};
  const RasterMaterials r = RasterMaterialsOf(m);
  EXPECT_EQ(r.materialCount, 6);
  EXPECT_EQ(r.nYZ, 1);
  EXPECT_EQ(r.types[3], 5);
  EXPECT_EQ(r.types[6], 0);  // beyond the material count
  EXPECT_EQ(r.coalFirst, 1);
  EXPECT_EQ(r.coalLast, 3);
}

}  // namespace
}  // namespace nemba
