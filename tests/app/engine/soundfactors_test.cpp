// The inputs the model and the parameter form accept: each is refused by both with its field's message,
// or it gives finite factors that are not negative and whose retreat factor is not above the development one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/engine/modelsetup.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/derivedvalues.h"
#include "app/project/parameterform.h"
#include "tests/support/recordingmessages.h"

namespace kovra {
namespace {

// The example project of an active section between two side gobs (English).
ProjectParms TwoSideGobsExample() {
  ProjectParms p;
  p.EntryHeight = 6.5;
  p.DepthCover = 1000;
  p.XcutAngle = 90;
  p.EntryWidth = 18;
  p.XcutSpacing = 80;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 80;
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 158;
  p.AutoAMZ = p.AutoArch = 1;
  p.LoadingCondition = 3;
  p.ArchFactor = 0.6f;
  p.ExtentActiveGob = 500;
  p.ExtentFirstGob = p.ExtentSecondGob = 1000;
  p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob = 21;
  p.BarrierFirstGob = p.BarrierSecondGob = 150;
  return p;
}

// The Metric example project of one active retreat section.
ProjectParms MetricRetreatExample() {
  ProjectParms p;
  p.EntryHeight = 2.1;
  p.DepthCover = 300;
  p.XcutAngle = 90;
  p.EntryWidth = 6;
  p.XcutSpacing = 24;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 24;
  p.CoalStrength = 6.21;
  p.UnitWeight = 25.45;
  p.BreadthAMZ = 48;
  p.AutoAMZ = p.AutoArch = 1;
  p.LoadingCondition = 1;
  p.ArchFactor = 0.6f;
  p.ExtentActiveGob = 150;
  p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob = 21;
  return p;
}

ProjectParms WithSlabCuts(double cut, double activeAngle, double depth) {
  ProjectParms p = TwoSideGobsExample();
  p.SlabcutFirstGob = p.SlabcutSecondGob = cut;
  p.AbutmentAngleActiveGob = activeAngle;
  p.DepthCover = depth;
  return p;
}

// The first message of the parameter form's checks for `record`, or "" when they pass.
std::string FormMessage(const ProjectParms& record, int units) {
  ProjectState state;
  state.Units = units;
  state.ProjParms = state.CalcParms = record;
  state.ProjectEmpty = false;
  state.ProjectHasData = true;
  test::RecordingMessages out;
  ParameterForm form(state, out.messages);
  form.Load();
  if (form.Validate()) return "";
  return out.presenter.boxes.empty() ? "(no message)" : out.presenter.boxes.back().prompt;
}

struct ExtremeCase {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
  const char* modelMessage;  // "" when accepted
  const char* formMessage;
};

class AcceptedExtremes : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(AcceptedExtremes, AreRefusedByBothOrGiveSoundFactors) {
  const ExtremeCase& c = GetParam();
  const ProjectParms record = c.record();
  EXPECT_EQ(FirstInvalidModelInput(record, c.units).value_or(""), c.modelMessage);
  EXPECT_EQ(FormMessage(record, c.units), c.formMessage);
  if (*c.modelMessage != '\0') return;
  test::RecordingMessages out;
  TraditionalModel model;
  ASSERT_TRUE(PrepareModelInputs(model, record, c.units, 1, out.messages));
  RunStabilityCalc(model, record);
  const double development = model.KovraSF[kDevelopmentPass];
  const double retreat = model.KovraSF[kRetreatPass];
  EXPECT_TRUE(std::isfinite(development) && development >= 0) << development;
  EXPECT_TRUE(std::isfinite(retreat) && retreat >= 0) << retreat;
  EXPECT_LE(retreat, development * (1 + 1e-12));
  for (int b = 3; b <= model.Inputs.LoadCond; ++b) {
    for (int p = kDevelopmentPass; p <= kRetreatPass; ++p)
      EXPECT_TRUE(std::isfinite(model.BarrierSF[p][b]) && model.BarrierSF[p][b] >= 0) << p << b;
    EXPECT_GE(model.RemnantSF[b], 0) << b;
  }
}

constexpr const char* kDepth = "Invalid depth of cover";
constexpr const char* kActiveAngle = "Invalid abutment angle of active gob";
constexpr const char* kFirstSlab = "Invalid extent of slab cut in barrier of first gob";

ExtremeCase Accepted(const char* name, std::function<ProjectParms()> record, int units = 0) {
  return {name, std::move(record), units, "", ""};
}

ExtremeCase Refused(const char* name, std::function<ProjectParms()> record, const char* model,
                    const char* form = nullptr, int units = 0) {
  return {name, std::move(record), units, model, form ? form : model};
}

ProjectParms Laminated(ProjectParms p) {
  p.OverburdenModel = static_cast<int>(OverburdenModelCode::kLaminated);
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    ModelAndForm, AcceptedExtremes,
    ::testing::Values(
        // Gentle angles and the covers around the pole once reported, without slab cuts.
        Accepted("TenthDegreeAt375ft",
                 [] {
                   ProjectParms p = TwoSideGobsExample();
                   p.AbutmentAngleActiveGob = 0.1;
                   p.DepthCover = 375;
                   return p;
                 }),
        Accepted("TenthDegreeAt372ft", [] { return WithSlabCuts(0, 0.1, 372); }),
        Accepted("TenthDegreeAt374ft", [] { return WithSlabCuts(0, 0.1, 374); }),
        Refused(
            "BelowTenthDegree", [] { return WithSlabCuts(0, 0.09, 375); }, kActiveAngle),
        Accepted(
            "MetricTwoDegreesAt115m",
            [] {
              ProjectParms p = MetricRetreatExample();
              p.AbutmentAngleActiveGob = 2;
              p.DepthCover = 115;
              return p;
            },
            1),
        // The cover must stand above the seam.
        Refused(
            "OneFootCover", [] { return WithSlabCuts(0, 21, 1); }, kDepth),
        Refused(
            "CoverEqualToSeam", [] { return WithSlabCuts(0, 21, 6.5); }, kDepth),
        Accepted("CoverJustAboveSeam", [] { return WithSlabCuts(0, 21, 6.51); }),
        Refused(
            "MetricCoverBelowSeam",
            [] {
              ProjectParms p = MetricRetreatExample();
              p.DepthCover = 2;
              return p;
            },
            kDepth, nullptr, 1),
        // Slab cuts need a front abutment that reaches 1.5 times beyond them.
        Refused(
            "SlabCutsAtTenthDegree", [] { return WithSlabCuts(10, 0.1, 375); }, kActiveAngle),
        Refused(
            "SlabCutsShallowCover", [] { return WithSlabCuts(20, 21, 100); }, kActiveAngle),
        Accepted("SlabCutsAtTheirAngleFloor",
                 [] { return WithSlabCuts(20, MinActiveAbutmentAngleDeg(100, 40) + 1e-9, 100); }),
        Accepted("SlabCutsAtOneFootCoverFloor",
                 [] {
                   ProjectParms p = WithSlabCuts(2, 0, 7);
                   p.AbutmentAngleActiveGob = MinActiveAbutmentAngleDeg(7, 4) + 1e-9;
                   return p;
                 }),
        Refused(
            "SlabCutWithoutActiveGob",
            [] {
              ProjectParms p = WithSlabCuts(10, 21, 1000);
              p.ExtentActiveGob = 0;
              return p;
            },
            kFirstSlab),
        Refused(
            "SlabCutsBeyondShortActiveGob",
            [] {
              ProjectParms p = WithSlabCuts(10, 21, 1000);
              p.ExtentActiveGob = 59;
              return p;
            },
            kFirstSlab),
        Accepted("SlabCutsWithShortestActiveGob",
                 [] {
                   ProjectParms p = WithSlabCuts(10, 21, 1000);
                   p.ExtentActiveGob = 60;
                   return p;
                 }),
        // The laminated grid resolves nothing narrower than a foot.
        Refused(
            "LaminatedNarrowEntry",
            [] {
              ProjectParms p = Laminated(TwoSideGobsExample());
              p.EntryWidth = 0.9;
              return p;
            },
            "Invalid entry width"),
        Accepted("LaminatedOneFootEntry",
                 [] {
                   ProjectParms p = Laminated(TwoSideGobsExample());
                   p.EntryWidth = 1;
                   return p;
                 }),
        Accepted("TraditionalNarrowEntry",
                 [] {
                   ProjectParms p = TwoSideGobsExample();
                   p.EntryWidth = 0.9;
                   return p;
                 }),
        Refused(
            "LaminatedNarrowPillar",
            [] {
              ProjectParms p = Laminated(TwoSideGobsExample());
              p.EntryCenters[2] = 18.5;
              return p;
            },
            "Invalid center-to-center distance #2", "Invalid entry spacing"),
        Refused(
            "LaminatedShortPillar",
            [] {
              ProjectParms p = Laminated(TwoSideGobsExample());
              p.XcutSpacing = 18.5;
              return p;
            },
            "Invalid crosscut spacing"),
        Refused(
            "LaminatedMetricNarrowEntry",
            [] {
              ProjectParms p = Laminated(MetricRetreatExample());
              p.EntryWidth = 0.3;
              return p;
            },
            "Invalid entry width", nullptr, 1),
        Accepted(
            "LaminatedMetricOneFootEntry",
            [] {
              ProjectParms p = Laminated(MetricRetreatExample());
              p.EntryWidth = 0.3048;
              return p;
            },
            1)),
    [](const auto& info) { return std::string(info.param.name); });

// A sweep over cover, active abutment angle and slab cuts of the example: every
// accepted combination gives sound factors.
TEST(SoundFactors, EveryAcceptedCoverAngleAndSlabCutOfTheExampleIsSound) {
  int nAccepted = 0;
  for (double depth : {7.0, 10.0, 30.0, 100.0, 372.0, 374.0, 375.0, 1000.0, 3000.0}) {
    for (double angle : {0.1, 0.5, 2.0, 5.0, 10.0, 21.0, 45.0, 89.0}) {
      for (double cut : {0.0, 0.5, 5.0, 20.0, 75.0, 150.0}) {
        const ProjectParms record = WithSlabCuts(cut, angle, depth);
        if (FirstInvalidModelInput(record, 0)) continue;
        ++nAccepted;
        TraditionalModel model;
        CopyModelInputs(model, record, 0, 1);
        RunStabilityCalc(model, record);
        EXPECT_FALSE(UnsoundStabilityFactor(model).has_value()) << depth << " " << angle << " " << cut;
        EXPECT_LE(model.KovraSF[2], model.KovraSF[1] * (1 + 1e-12)) << depth << " " << angle << " " << cut;
      }
    }
  }
  EXPECT_GT(nAccepted, 0);
}

TEST(SoundFactors, UnsoundFactorsAreNamedAndRefusedAtSetUp) {
  TraditionalModel model;
  model.Inputs.LoadCond = 4;
  model.KovraSF = {0, 2.5, 1.2};
  model.BarrierSF[1][3] = model.BarrierSF[2][3] = model.BarrierSF[1][4] = model.BarrierSF[2][4] = 3;
  EXPECT_FALSE(UnsoundStabilityFactor(model).has_value());
  model.KovraSF[2] = -1.3;
  EXPECT_EQ(UnsoundStabilityFactor(model).value_or(""), kUnsoundFactorText);
  model.KovraSF[2] = 1.2;
  model.BarrierSF[2][4] = std::nan("");
  EXPECT_TRUE(UnsoundStabilityFactor(model).has_value());
  model.Inputs.LoadCond = 3;  // the second barrier is not part of loading condition 3
  EXPECT_FALSE(UnsoundStabilityFactor(model).has_value());
}

}  // namespace
}  // namespace kovra
