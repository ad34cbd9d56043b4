// The inputs the model and the parameter form accept: each is refused by both with its field's message,
// or it gives finite factors that are not negative and whose retreat factor is not above the development one.
// The front abutment's retreat loads are refused exactly where one of them turns negative.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/engine/modelsetup.h"
#include "app/engine/traditionalmodel.h"
#include "app/project/derivedvalues.h"
#include "app/shell/numberformat.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using test::Laminated;

// Starts from the two-side-gob example and sets both slab cuts to one width, then sets the active
// abutment angle and the cover. Nothing is re-derived from the new cover here. Callers that need
// the cover-derived inputs to follow it, such as ExampleAt150ft and CoverUnderTwo20ftCuts, call
// DeriveFromDepthCover themselves.
ProjectParms WithSlabCuts(double cut, double activeAngle, double depth) {
  ProjectParms p = test::RetreatTwoSideGobsExample();
  p.SlabcutFirstGob = p.SlabcutSecondGob = cut;
  p.AbutmentAngleActiveGob = activeAngle;
  p.DepthCover = depth;
  return p;
}

// One row of the extremes table. The record is built by a function, so each test instance gets its
// own fresh parameters. units is the code passed to the checks and the model: the metric rows pass
// 1.
struct ExtremeCase {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
  // The model and form messages are compared whole. An empty model message also makes the test
  // skip the run that follows.
  const char* modelMessage;  // "" when accepted
  const char* formMessage;
};

class AcceptedExtremes : public ::testing::TestWithParam<ExtremeCase> {};

// Checks that the model check and the form check both give the row's message. For an accepted row
// it also runs the model and checks the factors: each must be finite and not negative, and retreat
// must not exceed development. The barrier loop covers indices 3 up to LoadCond, so it checks only
// the barriers that the loading condition includes.
TEST_P(AcceptedExtremes, AreRefusedByBothOrGiveSoundFactors) {
  const ExtremeCase& c = GetParam();
  const ProjectParms record = c.record();
  // value_or("") turns "no refusal" into the empty string, so an accepted row compares equal to
  // its empty modelMessage.
  EXPECT_EQ(FirstInvalidModelInput(record, c.units).value_or(""), c.modelMessage);
  EXPECT_EQ(test::FormMessage(record, c.units), c.formMessage);
  // A refused record is never run through the model. Only the messages are checked for it.
  if (*c.modelMessage != '\0') return;
  test::RecordingMessages out;
  TraditionalModel model;
  // Unlike Calculated below, this goes through the set-up that can refuse. The ASSERT stops the
  // row if the set-up reports a problem that the check above did not.
  ASSERT_TRUE(PrepareModelInputs(model, record, c.units, 1, out.messages));
  RunStabilityCalc(model, record);
  const double development = model.KovraSF[kDevelopmentPass];
  const double retreat = model.KovraSF[kRetreatPass];
  EXPECT_TRUE(std::isfinite(development) && development >= 0) << development;
  EXPECT_TRUE(std::isfinite(retreat) && retreat >= 0) << retreat;
  // The 1e-12 relative slack lets the two factors be equal. Without it, a retreat factor that
  // rounds a hair above an equal development factor would fail the check.
  EXPECT_LE(retreat, development * (1 + 1e-12));
  // Barrier and remnant factors sit at index 3 and above. For example, LoadCond 4 checks indices 3
  // and 4 in both passes.
  for (int b = 3; b <= model.Inputs.LoadCond; ++b) {
    for (int p = kDevelopmentPass; p <= kRetreatPass; ++p)
      EXPECT_TRUE(std::isfinite(model.BarrierSF[p][b]) && model.BarrierSF[p][b] >= 0) << p << b;
    EXPECT_GE(model.RemnantSF[b], 0) << b;
  }
}

constexpr const char* kDepth = "Invalid depth of cover";
constexpr const char* kActiveAngle = "Invalid abutment angle of active gob";
constexpr const char* kLaminatedNarrowEntry =
    "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least 10 ft wide at "
    "this depth of cover: the grid the library then chooses has elements of 8.75 ft";
constexpr const char* kLaminatedMetricNarrowEntry =
    "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least 3.05 m wide at "
    "this depth of cover: the grid the library then chooses has elements of 3.05 m";
// Kept as a macro rather than a constant so it can be joined, by plain literal concatenation, to
// two different first lines. The model names "center-to-center distance #2" and the form names
// "entry spacing", as the LaminatedNarrowPillar row shows.
#define kLaminatedNarrowPillar                                                                            \
  "Under the laminated model a pillar must be at least as wide as its grid's element: a centre distance " \
  "of at least 28 ft (the grid the library then chooses has elements of 10 ft)"
constexpr const char* kLaminatedShortPillar =
    "Invalid crosscut spacing\r\nUnder the laminated model its grid holds a pillar whole only when it is "
    "long enough across the crosscuts: at this crosscut angle and entry width the crosscut spacing must be "
    "at least 28 ft";

// An accepted row expects the empty string from both checks.
ExtremeCase Accepted(const char* name, std::function<ProjectParms()> record, int units = 0) {
  return {name, std::move(record), units, "", ""};
}

// When form is null, the form is expected to give the model's message. Because units comes last,
// metric refused rows must pass nullptr for form explicitly.
ExtremeCase Refused(const char* name, std::function<ProjectParms()> record, const char* model,
                    const char* form = nullptr, int units = 0) {
  return {name, std::move(record), units, model, form ? form : model};
}

// The two-side-gob example under 2,000 ft, the Metric example under 700 m, laminated.
ProjectParms DeepLaminated() {
  // The cover is changed after the example is made laminated. DeriveFromDepthCover then runs
  // again, so the inputs derived from cover follow 2,000 ft rather than the example's own cover.
  ProjectParms p = Laminated(test::RetreatTwoSideGobsExample());
  p.DepthCover = 2000;
  DeriveFromDepthCover(p, 0);
  return p;
}

// The same as DeepLaminated, at 700 m, with units code 1 for the derivation.
ProjectParms DeepMetricLaminated() {
  ProjectParms p = Laminated(test::MetricRetreatExample());
  p.DepthCover = 700;
  DeriveFromDepthCover(p, 1);
  return p;
}

// Unlike the deep builders, this sets cover and angle without re-deriving anything from the new
// cover.
ProjectParms MetricWithCover(double activeAngle, double depth) {
  ProjectParms p = test::MetricRetreatExample();
  p.AbutmentAngleActiveGob = activeAngle;
  p.DepthCover = depth;
  return p;
}

// Takes the record by value, so each row edits its own copy.
ProjectParms WithEntryWidth(ProjectParms p, double width) {
  p.EntryWidth = width;
  return p;
}

// Each row names its test instance through the lambda at the end. The names must therefore be
// unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ModelAndForm, AcceptedExtremes,
    ::testing::Values(
        // Gentle angles and the covers around the pole once reported, without slab cuts.
        Accepted("TenthDegreeAt375ft", [] { return WithSlabCuts(0, 0.1, 375); }),
        Accepted("TenthDegreeAt372ft", [] { return WithSlabCuts(0, 0.1, 372); }),
        Accepted("TenthDegreeAt374ft", [] { return WithSlabCuts(0, 0.1, 374); }),
        Refused(
            "BelowTenthDegree", [] { return WithSlabCuts(0, 0.09, 375); }, kActiveAngle),
        Accepted(
            "MetricTwoDegreesAt115m", [] { return MetricWithCover(2, 115); }, 1),
        // The cover must stand above the seam.
        Refused(
            "OneFootCover", [] { return WithSlabCuts(0, 21, 1); }, kDepth),
        Refused(
            "CoverEqualToSeam", [] { return WithSlabCuts(0, 21, 6.5); }, kDepth),
        Accepted("CoverJustAboveSeam", [] { return WithSlabCuts(0, 21, 6.51); }),
        Refused(
            "MetricCoverBelowSeam", [] { return MetricWithCover(21, 2); }, kDepth, nullptr, 1),
        // Nothing narrower than the element the laminated grid search chooses stays whole in the grid:
        // under 2,000 ft (700 m) of cover it takes only 10 ft (3.05 m) elements.
        Refused(
            "LaminatedNarrowEntry",
            [] { return WithEntryWidth(Laminated(test::RetreatTwoSideGobsExample()), 9.99); },
            kLaminatedNarrowEntry),
        Accepted("LaminatedTenFootEntry",
                 [] { return WithEntryWidth(Laminated(test::RetreatTwoSideGobsExample()), 10); }),
        Accepted("TraditionalNarrowEntry",
                 [] { return WithEntryWidth(test::RetreatTwoSideGobsExample(), 0.9); }),
        Refused(
            "LaminatedNarrowPillar",
            [] {
              ProjectParms p = DeepLaminated();
              // 27.99 sits just under the 28 ft centre distance that the message gives as the
              // least. The next row, at exactly 28, is accepted.
              p.EntryCenters[2] = 27.99;
              return p;
            },
            "Invalid center-to-center distance #2\r\n" kLaminatedNarrowPillar,
            "Invalid entry spacing\r\n" kLaminatedNarrowPillar),
        Accepted("LaminatedTenFootPillar",
                 [] {
                   ProjectParms p = DeepLaminated();
                   p.EntryCenters[2] = 28;
                   return p;
                 }),
        Refused(
            "LaminatedShortPillar",
            [] {
              ProjectParms p = DeepLaminated();
              // One hundredth under the 28 ft crosscut spacing the message requires at this angle
              // and entry width.
              p.XcutSpacing = 27.99;
              return p;
            },
            kLaminatedShortPillar),
        Refused(
            "LaminatedMetricNarrowEntry", [] { return WithEntryWidth(DeepMetricLaminated(), 3.04); },
            kLaminatedMetricNarrowEntry, nullptr, 1),
        Accepted(
            "LaminatedMetricEntryOfTheLargestElement",
            [] { return WithEntryWidth(DeepMetricLaminated(), 3.05); }, 1)),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a load of the retreat pass that the front abutment hands out - a slab
// strip's, the AMZ's, the share left for a remnant - is negative in the model.
bool AnyRetreatLoadNegative(const TraditionalModel& model) {
  // Checks the retreat pass only: column 2 of the AMZ load, then each barrier's slab-strip load
  // and LFBAR from index 3 up to LoadCond. Once a term is negative, || skips the rest.
  bool negative = model.AMZLoad[kRetreatPass][2] < 0;
  for (int b = 3; b <= model.Inputs.LoadCond; ++b)
    negative = negative || model.BarrierSlabLoad[kRetreatPass][b] < 0 || model.LFBAR[kRetreatPass][b] < 0;
  return negative;
}

// Uses CopyModelInputs rather than PrepareModelInputs, so nothing is checked or reported and even
// a refused record is calculated. The boundary tests need this to see the negative load on the
// side they expect to be refused.
TraditionalModel Calculated(const ProjectParms& record, int units) {
  TraditionalModel model;
  CopyModelInputs(model, record, units, 1);
  RunStabilityCalc(model, record);
  return model;
}

// Used by rows with two 20 ft cuts. The message gives the cuts' sum, 20 + 20 = 40 ft, just as two
// 21 ft cuts are reported as 42 ft.
constexpr const char* kWideCuts40 =
    "The slab cuts (40 ft) are too wide for the front abutment at this depth of cover and abutment angle: "
    "the load left for the remnant barriers would be negative. Take narrower slab cuts or enter a larger "
    "abutment angle of the active gob.";

// One message serves both the model check and the form, since the boundary rows expect the two to
// agree.
struct BoundaryCase {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
  const char* message;  // "" when accepted
};

class RetreatLoadBoundary : public ::testing::TestWithParam<BoundaryCase> {};

// Each pair of rows straddles the point where a load term changes sign: the
// model and the form refuse the side where the model's own term is negative,
// with its cause, and accept the other with sound factors.
TEST_P(RetreatLoadBoundary, RefusedExactlyWhereALoadTermTurnsNegative) {
  const BoundaryCase& c = GetParam();
  const ProjectParms record = c.record();
  // Whether the row should be refused is read from its message alone.
  const bool refused = *c.message != '\0';
  EXPECT_EQ(FirstInvalidModelInput(record, c.units).value_or(""), c.message);
  EXPECT_EQ(test::FormMessage(record, c.units), c.message);
  const TraditionalModel model = Calculated(record, c.units);
  // Ties the checks to the model itself: a refusal must happen exactly when the unchecked
  // calculation gives a negative retreat load.
  EXPECT_EQ(AnyRetreatLoadNegative(model), refused);
  if (!refused) {
    // On the accepted side of each pair, the factors must also pass UnsoundStabilityFactor.
    EXPECT_FALSE(UnsoundStabilityFactor(model).has_value());
  }
}

// Sets 21° and 150 ft, then re-derives from the cover. The cut width is the only thing left to
// vary: 20.9 ft is accepted and 21 ft refused.
ProjectParms ExampleAt150ft(double cut) {
  ProjectParms p = WithSlabCuts(cut, 21, 150);
  DeriveFromDepthCover(p, 0);
  return p;
}

// Two 20 ft cuts at 21°, with the cover varied and re-derived. 143 ft is accepted and 142 ft
// refused.
ProjectParms CoverUnderTwo20ftCuts(double depth) {
  ProjectParms p = WithSlabCuts(20, 21, depth);
  DeriveFromDepthCover(p, 0);
  return p;
}

// The angle is set after the derivation in ExampleAt150ft, so only the angle differs between 20.1°
// (accepted) and 20° (refused).
ProjectParms AngleAt150ft(double angle) {
  ProjectParms p = ExampleAt150ft(20);
  p.AbutmentAngleActiveGob = angle;
  return p;
}

// Loading condition 2 with only the first slab cut set. The second cut stays 0 from
// ExampleAt150ft(0), so the message speaks of one cut: 46 ft is accepted and 47 ft refused.
ProjectParms OneSlabCutAt150ft(double cut) {
  ProjectParms p = ExampleAt150ft(0);
  p.LoadingCondition = 2;
  p.SlabcutFirstGob = cut;
  return p;
}

// Two 10 ft cuts (20 ft in all) under 1,000 ft, with the active gob's extent varied. 38 ft is
// accepted and 37 ft refused. At 0 ft the AMZ load is the term that turns negative.
ProjectParms ActiveGobBeside10ftCuts(double extent) {
  ProjectParms p = WithSlabCuts(10, 21, 1000);
  p.ExtentActiveGob = extent;
  return p;
}

// A metric one-side-gob panel under 45 m, re-derived from that cover. The cut is set only after
// the derivation: 13.9 m is accepted and 14 m refused.
ProjectParms MetricSlabCutAt45m(double cut) {
  ProjectParms p = test::MetricRetreatExample();
  p.LoadingCondition = 2;
  p.ExtentFirstGob = 300;
  p.BarrierFirstGob = 45;
  p.DepthCover = 45;
  DeriveFromDepthCover(p, 1);
  p.SlabcutFirstGob = cut;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    SlabCutsCoverAndAngle, RetreatLoadBoundary,
    ::testing::Values(
        BoundaryCase{"ExampleAt150ftWithTwo20ftCuts", [] { return ExampleAt150ft(20); }, 0, ""},
        BoundaryCase{"CutsJustNarrowEnough", [] { return ExampleAt150ft(20.9); }, 0, ""},
        BoundaryCase{
            "CutsJustTooWide", [] { return ExampleAt150ft(21); }, 0,
            "The slab cuts (42 ft) are too wide for the front abutment at this depth of cover and "
            "abutment angle: the load left for the remnant barriers would be negative. Take narrower "
            "slab cuts or enter a larger abutment angle of the active gob."},
        BoundaryCase{"CoverJustDeepEnough", [] { return CoverUnderTwo20ftCuts(143); }, 0, ""},
        BoundaryCase{"CoverJustTooShallow", [] { return CoverUnderTwo20ftCuts(142); }, 0, kWideCuts40},
        BoundaryCase{"AngleJustSteepEnough", [] { return AngleAt150ft(20.1); }, 0, ""},
        BoundaryCase{"AngleJustTooFlat", [] { return AngleAt150ft(20); }, 0, kWideCuts40},
        BoundaryCase{"OneCutJustNarrowEnough", [] { return OneSlabCutAt150ft(46); }, 0, ""},
        BoundaryCase{
            "OneCutJustTooWide", [] { return OneSlabCutAt150ft(47); }, 0,
            "The slab cut (47 ft) is too wide for the front abutment at this depth of cover and "
            "abutment angle: the load left for the remnant barriers would be negative. Take a narrower "
            "slab cut or enter a larger abutment angle of the active gob."},
        BoundaryCase{
            "SlabStripsAtATenthOfADegree", [] { return WithSlabCuts(10, 0.1, 375); }, 0,
            "The slab cuts (20 ft) are too wide for the front abutment at this depth of cover and "
            "abutment angle: the load on the slab strips would be negative. Take narrower slab cuts or "
            "enter a larger abutment angle of the active gob."},
        BoundaryCase{"ActiveGobJustLongEnough", [] { return ActiveGobBeside10ftCuts(38); }, 0, ""},
        BoundaryCase{
            "ActiveGobJustTooShort", [] { return ActiveGobBeside10ftCuts(37); }, 0,
            "The extent of the active gob (37 ft) is too short for the slab cuts (20 ft): the load "
            "left for the remnant barriers would be negative. Enter a longer extent of the active gob "
            "or take narrower slab cuts."},
        BoundaryCase{
            "NoActiveGob", [] { return ActiveGobBeside10ftCuts(0); }, 0,
            "The extent of the active gob (0 ft) is too short for the slab cuts (20 ft): the load on "
            "the AMZ would be negative. Enter a longer extent of the active gob or take narrower slab "
            "cuts."},
        BoundaryCase{"MetricCutJustNarrowEnough", [] { return MetricSlabCutAt45m(13.9); }, 1, ""},
        BoundaryCase{
            "MetricCutJustTooWide", [] { return MetricSlabCutAt45m(14); }, 1,
            "The slab cut (14 m) is too wide for the front abutment at this depth of cover and abutment "
            "angle: the load left for the remnant barriers would be negative. Take a narrower slab cut "
            "or enter a larger abutment angle of the active gob."}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the factors of the accepted 150 ft example with two 20 ft cuts, to the two decimals
// FormatNumber prints.
TEST(SoundFactors, TheTwoSideGobExampleAt150ftWithTwo20ftCutsGivesItsFactors) {
  const ProjectParms record = ExampleAt150ft(20);
  test::RecordingMessages out;
  TraditionalModel model;
  ASSERT_TRUE(PrepareModelInputs(model, record, 0, 1, out.messages));
  RunStabilityCalc(model, record);
  EXPECT_EQ(FormatNumber(model.KovraSF[kDevelopmentPass], "0.00"), "13.05");
  EXPECT_EQ(FormatNumber(model.KovraSF[kRetreatPass], "0.00"), "9.18");
}

// A sweep over cover, active abutment angle and slab cuts of the example: the
// checks refuse exactly the combinations whose retreat loads turn negative, and
// every combination they accept gives sound factors.
TEST(SoundFactors, EveryCoverAngleAndSlabCutOfTheExampleIsRefusedExactlyWhereALoadTurnsNegative) {
  // 10 covers × 8 angles × 6 cut widths give 480 records, including the 372–375 ft covers and the
  // 0.1° angle also checked row by row above.
  for (double depth : {7.0, 10.0, 30.0, 100.0, 150.0, 372.0, 374.0, 375.0, 1000.0, 3000.0}) {
    for (double angle : {0.1, 0.5, 2.0, 5.0, 10.0, 21.0, 45.0, 89.0}) {
      for (double cut : {0.0, 0.5, 5.0, 20.0, 75.0, 150.0}) {
        const ProjectParms record = WithSlabCuts(cut, angle, depth);
        ProjectParms uncut = record;
        uncut.SlabcutFirstGob = uncut.SlabcutSecondGob = 0;
        // Skips records that are refused even with no cuts. What remains can only be refused
        // because of the cuts, which is what the comparison below is about.
        if (FirstInvalidModelInput(uncut, 0)) continue;
        const TraditionalModel model = Calculated(record, 0);
        const std::optional<std::string> refusal = FirstInvalidModelInput(record, 0);
        // The refusal and the negative retreat load must agree in both directions. The streamed
        // numbers name the failing combination.
        EXPECT_EQ(refusal.has_value(), AnyRetreatLoadNegative(model)) << depth << " " << angle << " " << cut;
        if (refusal) continue;
        EXPECT_FALSE(UnsoundStabilityFactor(model).has_value()) << depth << " " << angle << " " << cut;
        // Index 1 holds the development factor and index 2 the retreat factor, as in the hand-set
        // model of the next test.
        EXPECT_LE(model.KovraSF[2], model.KovraSF[1] * (1 + 1e-12)) << depth << " " << angle << " " << cut;
      }
    }
  }
}

// Fills a model by hand instead of running it, so each factor can be set to just the value under
// test.
TEST(SoundFactors, UnsoundFactorsAreNamedAndRefusedAtSetUp) {
  TraditionalModel model;
  model.Inputs.LoadCond = 4;
  // Index 0 is unused. The development factor is 2.5 and the retreat factor 1.2.
  model.KovraSF = {0, 2.5, 1.2};
  model.BarrierSF[1][3] = model.BarrierSF[2][3] = model.BarrierSF[1][4] = model.BarrierSF[2][4] = 3;
  EXPECT_FALSE(UnsoundStabilityFactor(model).has_value());
  model.KovraSF[2] = -1.3;
  EXPECT_EQ(UnsoundStabilityFactor(model).value_or(""), kUnsoundFactorText);
  model.KovraSF[2] = 1.2;
  // NaN fails every comparison, so a NaN barrier factor is refused even though it is not negative.
  model.BarrierSF[2][4] = std::nan("");
  EXPECT_TRUE(UnsoundStabilityFactor(model).has_value());
  model.Inputs.LoadCond = 3;  // the second barrier is not part of loading condition 3
  EXPECT_FALSE(UnsoundStabilityFactor(model).has_value());
  // Retreat only adds load: a factor that rises in retreat is refused too.
  model.KovraSF = {0, 2.5, 2.6};
  EXPECT_EQ(UnsoundStabilityFactor(model).value_or(""), kRetreatAboveDevelopmentText);
  model.KovraSF = {0, 2.5, 1.2};
  // A barrier factor that rises from 3 to 3.1 in retreat is refused in the same way as the panel
  // factor.
  model.BarrierSF[2][3] = 3.1;
  EXPECT_EQ(UnsoundStabilityFactor(model).value_or(""), kRetreatAboveDevelopmentText);
  model.BarrierSF[2][3] = 3;
  EXPECT_FALSE(UnsoundStabilityFactor(model).has_value()) << "equal factors";
}

}  // namespace
}  // namespace kovra
