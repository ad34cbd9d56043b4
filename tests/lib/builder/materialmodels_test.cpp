// Material models: yield-zone count and peak stresses, gob load fractions and the gob calibration calls.
#include "lib/builder/materialmodels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "lib/builder/ckovradat.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/panelmodelstages.h"
#include "tests/lib/solver/scratchfolder.h"

namespace nemba {
namespace {

using testing_support::ReadText;
using testing_support::ScratchFolder;

TEST(MaterialModels, YieldZoneCount) {
  const struct {
    double half, yz, g;
    int expected;
  } cases[] = {
      {40.0, 12.0, 2.0, 20},  // half beyond the yield zone: half / g
      {10.0, 12.0, 2.5, 7},   // rnd(7.2)
      {10.0, 12.5, 2.5, 8},   // rnd(7.5), half away from zero
      {40.0, 12.0, 0.5, 24},  // at most 24 zones
  };
  for (const auto& c : cases)
    EXPECT_EQ(YieldZoneCount(c.half, c.yz, c.g), c.expected) << c.half << " " << c.yz;
}

TEST(MaterialModels, GobLoadFraction) {
  EXPECT_NEAR(GobLoadFraction(700.0, 1000.0, 21.0), 0.4559, 5e-5);  // 2d > W: W / 4d
  EXPECT_NEAR(GobLoadFraction(900.0, 1000.0, 21.0), 0.5735, 5e-5);  // 2d < W: (W - d) / W
}

class MaterialCase : public ::testing::Test {
protected:
  MaterialCase() {
    kovra.caseFolder = folder.path();
    kovra.baseName = "case";
    kovra.casePath = folder / "case.KVNM";
    kovra.H = 1000.0;
    kovra.HHCapRk = 6.0;
    kovra.CoalStrength = 900.0;
    kovra.UnitWeight = 1.1;
    kovra.AbutAngle = {0, 0, 21, 21, 21};
    grid().CalibGobWidth = 700.0;
    grid().YieldZoneWidth = 12.0;
    model.ElementWidth = 2.0;
    model.ExtractionHeight = 6.0;
    model.CoalStrength = 900.0;
    model.CoalModulus = 300000.0;
    model.CoalPoisson = 0.33;
    model.StressGradient = 1.1;
    model.SeamDepth = 1000.0;
    model.GobInitialModulus = 100.0;
    model.GobUpperStress = 4000.0;
    model.GobHeightFactor = 1.0;
    model.GobPoisson = 0.33;
  }
  GridSizeData& grid() { return kovra.stageData.Get<PanelModel>().grid; }

  ScratchFolder folder;
  CKOVRADat kovra;
  MaterialModels model;
};

TEST_F(MaterialCase, CoalMaterialsOfTheWorkedPanel) {
  kovra.XC = 80.0;
  kovra.NE = 5;
  kovra.ECTR = {0, 60, 60, 60, 60};
  kovra.LCOND = 2;
  ASSERT_TRUE(DefineCoalProperties(kovra, model));
  EXPECT_EQ(model.nYZ, 20);
  EXPECT_EQ(model.nMaterials, 44);
  EXPECT_EQ(model.CodeRangeLast, 41.0);
  const auto letters = GobCodeLetters(model.nMaterials);
  EXPECT_EQ(std::string(letters.begin() + 2, letters.end()), "pqr");
  EXPECT_EQ(model.Type[0], 1);
  EXPECT_NEAR(model.Props[0][1], 300000.0 / 2.66, 1e-9);  // shear modulus in p2
  EXPECT_EQ(model.Type[40], 3);
}

TEST_F(MaterialCase, YieldZonePeakStressesFallTowardTheRib) {
  kovra.XC = 8.0;  // half 4 over 2 ft cells: two zones
  kovra.NE = 2;
  kovra.ECTR = {0, 8};
  kovra.LCOND = 1;
  grid().YieldZoneWidth = 1.0;
  ASSERT_TRUE(DefineCoalProperties(kovra, model));
  ASSERT_EQ(model.nYZ, 2);
  const double expected[] = {1548.0, 1440.0, 900.0, 792.0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(model.Type[k + 1], 3);
    EXPECT_NEAR(model.Props[k + 1][0], expected[k], 1e-9) << "material " << k + 2;
    EXPECT_NEAR(model.Props[k + 1][1], expected[k] / 300000.0, 1e-15);
    EXPECT_EQ(model.Props[k + 1][3], 0.33);
  }
}

TEST_F(MaterialCase, NegativePlasticModulusIsRefused) {
  kovra.XC = 80.0;
  kovra.NE = 2;
  kovra.ECTR = {0, 60};
  kovra.LCOND = 1;
  model.PlasticModulus = -1.0;
  EXPECT_FALSE(DefineCoalProperties(kovra, model));
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Coal Plastic Modulus should be greater than 0 - KN_DCP_3a\n");
  model.PlasticModulus = 0.0;
  EXPECT_TRUE(DefineCoalProperties(kovra, model));
}

// A calibrator that runs the real search on a linear response and records the goal stresses.
struct RecordingCalibrator {
  std::vector<double> widths, goals;
  int failWith = 0;
  GobCalibrator Make() {
    return [this](CNemba3Nemba2DDoc& doc) {
      widths.push_back(doc.gobWidth);
      goals.push_back(doc.goalStress);
      if (failWith != 0) return failWith;
      return doc.CalcGobModulus([](double e) -> std::optional<double> { return e / 1000.0; });
    };
  }
};

TEST_F(MaterialCase, EveryGobIsCalibratedAndItsScratchFilesRemoved) {
  kovra.LCOND = 4;
  model.GobWidth = {0, 0, 900.0, 700.0, 30.0};
  RecordingCalibrator calibrator;
  ASSERT_TRUE(CalcFinalGobModulus(kovra, model, calibrator.Make()));
  ASSERT_EQ(calibrator.widths.size(), 3u);
  EXPECT_EQ(calibrator.widths[0], 900.0);
  EXPECT_EQ(calibrator.widths[1], 700.0);
  EXPECT_EQ(calibrator.widths[2], 50.0);  // no gob narrower than 50 ft
  EXPECT_NEAR(calibrator.goals[0], 1100.0 * 0.5735, 0.1);
  EXPECT_NEAR(calibrator.goals[1], 1100.0 * 0.4559, 0.1);
  EXPECT_NEAR(model.GobLoadFraction[2], 0.4559, 5e-5);
  // Linear response e / 1000: the modulus is a thousand times the goal.
  for (int gob = 2; gob <= 4; ++gob)
    EXPECT_NEAR(model.GobFinalModulus[gob], 1000.0 * calibrator.goals[gob - 2], 1.0) << gob;
  EXPECT_FALSE(std::filesystem::exists(folder / "caseNemba3Nemba2D.out"));
  EXPECT_FALSE(std::filesystem::exists(folder / "caseNemba3Nemba2D.err"));
}

TEST_F(MaterialCase, GobsTheLoadingConditionLacksTakeTheWidestGob) {
  kovra.LCOND = 2;
  model.GobWidth = {0, 0, 400.0, 100.0, 100.0};
  RecordingCalibrator calibrator;
  ASSERT_TRUE(CalcFinalGobModulus(kovra, model, calibrator.Make()));
  EXPECT_EQ(calibrator.widths, (std::vector<double>{400.0, 700.0, 700.0}));
}

// A failed calibration stops the case with a message that names the inputs to change, of every
// gob of the panel whose calibration fails (the later gobs are calibrated for the message alone;
// the gobs the panel does not have are then left out); only a failure no input causes asks for
// the program's administrator, at once.
TEST_F(MaterialCase, FailedCalibrationStopsTheCaseNamingTheInputsToChange) {
  const auto unsettled = [](const char* thickness) {
    return std::string(
               "The gob calibration of the laminated model does not settle for the active gob, first gob and "
               "second gob of this panel (at this depth of cover, unit weight and coal strength the "
               "overburden's laminations come out ") +
           thickness +
           " thick): change the depth of cover, the unit weight, the coal strength or the abutment angle of "
           "the "
           "active gob, first gob and second gob - SH1a";
  };
  const std::string withoutGobs =
      "The gob calibration of the laminated model does not settle for this panel (at this depth of cover, "
      "unit weight and coal strength the overburden's laminations come out 0.68 ft thick): change the depth "
      "of cover, the unit weight or the coal strength - SH1a";
  const std::string activeGob =
      "The gob calibration of the laminated model does not settle for the active gob of this panel (at this "
      "depth of cover, unit weight and coal strength the overburden's laminations come out 0.68 ft thick): "
      "change the depth of cover, the unit weight, the coal strength or the abutment angle of the active gob "
      "- SH1a";
  const struct {
    int lcond;
    int result;
    double layerThicknessFt;
    std::size_t nCalibrated;
    std::string message;
  } cases[] = {
      {4, kGobHighSolveFailed, 0.68, 3, unsettled("0.68 ft")},
      {4, kGobFilesFailed, 0.68, 1,
       "Error in the Nemba2D Gob Modulus Calculation Please Contact the Program Administrator - SH1a - -14"},
      {4, kGobSearchLimit, 1.5, 3, unsettled("1.5 ft")},
      {2, kGobHighSolveFailed, 0.68, 1, activeGob},
      {1, kGobSearchLimit, 0.68, 1, withoutGobs},
  };
  for (const auto& c : cases) {
    kovra.LCOND = c.lcond;
    RecordingCalibrator calibrator;
    calibrator.failWith = c.result;
    model.LayerThickness = c.layerThicknessFt;
    EXPECT_FALSE(DefineGobProperties(kovra, model, calibrator.Make()));
    EXPECT_EQ(calibrator.widths.size(), c.nCalibrated);
    // The case's ".OUT" keeps its earlier lines.
    const std::string out = ReadText(folder / "case.OUT");
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), c.message + "\n");
    EXPECT_EQ(model.GobFinalModulus, (std::array<double, 5>{}));
  }
}

// Only the gobs that fail are named: the active gob calibrates, the first gob's goal lies out of
// reach; the second gob's modulus stays 0 all the same.
TEST_F(MaterialCase, OnlyTheGobsThatFailAreNamed) {
  kovra.LCOND = 4;
  kovra.AbutAngle = {0, 0, 21, 21, 21};
  model.GobWidth = {0, 0, 900.0, 700.0, 700.0};
  int nCalls = 0;
  const GobCalibrator calibrator = [&nCalls](CNemba3Nemba2DDoc& doc) {
    if (++nCalls == 2) return static_cast<int>(kGobSearchSolveFailed);
    return doc.CalcGobModulus([](double e) -> std::optional<double> { return e / 1000.0; });
  };
  model.LayerThickness = 3.0;
  EXPECT_FALSE(CalcFinalGobModulus(kovra, model, calibrator));
  EXPECT_EQ(nCalls, 3);
  EXPECT_EQ(
      ReadText(folder / "case.OUT"),
      "The gob calibration of the laminated model does not settle for the first gob of this panel (at this "
      "depth of cover, unit weight and coal strength the overburden's laminations come out 3 ft thick): "
      "change the depth of cover, the unit weight, the coal strength or the abutment angle of the first gob "
      "- SH1a\n");
  EXPECT_GT(model.GobFinalModulus[2], 0.0);
  EXPECT_EQ(model.GobFinalModulus[3], 0.0);
  EXPECT_EQ(model.GobFinalModulus[4], 0.0);
}

// A gob whose goal stress lies below what the softest gob carries (a steep abutment angle
// leaves it almost no load) or above what the stiffest carries is out of the calibration's
// reach at any modulus: the message states the abutment angle, to two decimals, from which the
// calibration computes; the next angle out does not.
TEST_F(MaterialCase, GoalOutOfReachNamesTheAbutmentAngleThatComputes) {
  const struct {
    const char* what;
    int lcond;
    double otherAngle;  // the other gobs': within reach
    int gob;
    double angle;
    GobStressResponse response;
    const char* message;
    double stated, next;
  } cases[] = {
      {"the softest gob carries 1.56 psi", 4, 21, 2, 88.8,
       [](double e) -> std::optional<double> { return 1.56 + e / 1e8; },
       "The abutment angle of the active gob (88.8 degrees) leaves the gob less load than the softest gob of "
       "the "
       "laminated model carries: give the active gob an abutment angle of at most 88.74 degrees - SH1a",
       88.74, 88.75},
      {"the stiffest gob carries 50 psi", 4, 80, 3, 21,
       [](double e) -> std::optional<double> { return std::min(50.0, e / 1e4); },
       "The abutment angle of the first gob (21 degrees) leaves the gob more load than the stiffest gob of "
       "the "
       "laminated model carries: give the first gob an abutment angle of at least 75.44 degrees - SH1a",
       75.44, 75.43},
      {"no modulus carries any load", 4, 21, 2, 21, [](double) -> std::optional<double> { return 0.0; },
       "The abutment angle of the active gob (21 degrees) leaves the gob more load than the stiffest gob "
       "of the laminated model carries at every abutment angle from 10 to 90 degrees: change the depth of "
       "cover, the unit weight or the extent of the active gob; the abutment angle of the first gob (21 "
       "degrees) leaves the gob more load than the stiffest gob of the laminated model carries at every "
       "abutment angle from 10 to 90 degrees: change the depth of cover, the unit weight or the extent of "
       "the first gob; the abutment angle of the second gob (21 degrees) leaves the gob more load than the "
       "stiffest gob of the laminated model carries at every abutment angle from 10 to 90 degrees: change "
       "the depth of cover, the unit weight or the extent of the second gob - SH1a",
       0, 0},
      {"a gob the loading condition lacks, with an angle kept from another", 2, 80, 3, 21,
       [](double e) -> std::optional<double> { return std::min(50.0, e / 1e4); },
       "The abutment angle of the first gob (21 degrees, kept from another loading condition and calibrated "
       "all the same) leaves the gob more load than the stiffest gob of the laminated model carries: give "
       "the first gob an abutment angle of at least 75.44 degrees - SH1a",
       75.44, 75.43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kovra.LCOND = c.lcond;
    kovra.AbutAngle = {0, 0, c.otherAngle, c.otherAngle, c.otherAngle};
    kovra.AbutAngle[static_cast<std::size_t>(c.gob)] = c.angle;
    model.GobWidth = {0, 0, 258.0, 700.0, 700.0};
    const GobCalibrator calibrator = [&c](CNemba3Nemba2DDoc& doc) { return doc.CalcGobModulus(c.response); };
    EXPECT_FALSE(CalcFinalGobModulus(kovra, model, calibrator));
    EXPECT_EQ(ReadText(folder / "case.OUT"), std::string(c.message) + "\n");
    std::filesystem::remove(folder / "case.OUT");
    if (c.stated == 0) continue;
    // Followed, the angle computes; one hundredth further out it does not.
    kovra.AbutAngle[static_cast<std::size_t>(c.gob)] = c.stated;
    EXPECT_TRUE(CalcFinalGobModulus(kovra, model, calibrator)) << ReadText(folder / "case.OUT");
    kovra.AbutAngle[static_cast<std::size_t>(c.gob)] = c.next;
    EXPECT_FALSE(CalcFinalGobModulus(kovra, model, calibrator));
    std::filesystem::remove(folder / "case.OUT");
  }
}

// The two-side-gob example's active gob (258 ft of it calibrated, 1,000 ft of cover at 162 pcf)
// through the real one-row model: its softest gob carries about 1.56 psi, which an abutment angle
// above 88.76 degrees no longer asks of it.
TEST_F(MaterialCase, SteepActiveAbutmentOfTheExampleStatesTheAngleThatComputes) {
  kovra.LCOND = 2;
  kovra.H = model.SeamDepth = 1000.0;
  model.StressGradient = 1.125;
  model.ExtractionHeight = 6.5;
  model.LayerThickness = 439.769;
  model.RockModulus = 3000000.0;
  model.GobWidth = {0, 0, 258.0, 1000.0, 1000.0};
  grid().CalibGobWidth = 1000.0;
  kovra.AbutAngle = {0, 0, 88.8, 21, 21};
  EXPECT_FALSE(CalcFinalGobModulus(kovra, model, DefaultGobCalibrator()));
  EXPECT_EQ(
      ReadText(folder / "case.OUT"),
      "The abutment angle of the active gob (88.8 degrees) leaves the gob less load than the softest gob "
      "of the laminated model carries: give the active gob an abutment angle of at most 88.76 degrees - "
      "SH1a\n");
  kovra.AbutAngle[2] = 88.76;
  EXPECT_TRUE(CalcFinalGobModulus(kovra, model, DefaultGobCalibrator()));
}

TEST_F(MaterialCase, ModulusThatIsNotPositiveStopsTheCase) {
  kovra.LCOND = 1;
  GobCalibrator zero = [](CNemba3Nemba2DDoc& doc) {
    doc.resultModulus = 0.0;
    return 0;
  };
  EXPECT_FALSE(CalcFinalGobModulus(kovra, model, zero));
  EXPECT_EQ(ReadText(folder / "case.OUT"), "Gob material fail to be defined\n");
}

}  // namespace
}  // namespace nemba
