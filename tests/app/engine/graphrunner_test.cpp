// Tests of the parametric graph run: ranges and point counts, refused steps, and laminated steps through a
// scripted host (a failing step, a cancel).
#include "app/engine/graphrunner.h"

#include <gtest/gtest.h>

#include "app/engine/casefilewriter.h"
#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/parameterform.h"
#include "app/project/retreatloads.h"
#include "app/shell/numberformat.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- ranges

struct RangeCase {
  // x0 is the stored value of the swept input, and min and max are percentages of it. first, last
  // and step are the expected values in the model's unit.
  const char* name;
  int kind;
  double x0;  // model units: radians for the angle
  float min, max;
  bool laminated;
  int nPoints;
  double first, last;  // in the model's unit
  double step;
};

// Converts degrees to radians (pi/180), the unit in which the angle kind's values are compared.
constexpr double kDeg = 0.017453292519943278;

class GraphRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The range runs from x0 times min% to x0 times max%, in steps of x0 times the step fraction. It
// must have the expected count, strictly increase, never jump by more than one step, and end
// exactly on End.
TEST_P(GraphRangeTest, StepsFromStartToTheEndIncluded) {
  const RangeCase& c = GetParam();
  const float f = GraphStepFraction(c.min, c.max, c.laminated);
  const GraphRange range = MakeGraphRange(c.kind, c.x0, c.min, c.max, f);
  ASSERT_EQ(static_cast<int>(range.Values.size()), c.nPoints);
  if (c.nPoints == 0) return;
  // The tolerance is relative but never below 1e-5, so expected values of 0 are still compared.
  EXPECT_NEAR(range.Values.front(), c.first, 1e-5 * std::max(1.0, c.first));
  EXPECT_NEAR(range.Values.back(), c.last, 1e-5 * std::max(1.0, c.last));
  // Exact equality holds only if the end is stored as the last value, not reached by summing
  // single-precision steps.
  EXPECT_EQ(range.Values.back(), static_cast<double>(range.End)) << "the last value is the end itself";
  EXPECT_NEAR(range.Step, c.step, 1e-5 * c.step);
  for (std::size_t k = 1; k < range.Values.size(); ++k) {
    EXPECT_GT(range.Values[k], range.Values[k - 1]);
    EXPECT_LE(range.Values[k] - range.Values[k - 1], range.Step * (1 + 1e-4));
  }
}

// Worked case: depth 600 at 50-150 % gives 300 to 900. Fraction 0.04 makes the step 24, so
// (900-300)/24+1 = 26 points. Fraction 0.2 makes the step 120 and 6 points. A 90-degree angle
// gives 45 to 135, capped at 90: the 3.6-degree steps reach 88.2, then 90 is added, for 14 points.
// The 18-degree steps reach 81, then 90, for 4 points.
INSTANTIATE_TEST_SUITE_P(
    KindsAndModels, GraphRangeTest,
    ::testing::Values(
        RangeCase{"DepthTraditional", GraphKind::kDepthCover, 600, 50, 150, false, 26, 300, 900, 24},
        RangeCase{"DepthLaminated", GraphKind::kDepthCover, 600, 50, 150, true, 6, 300, 900, 120},
        // Single-precision steps fall just short of the end: the end is still the last point.
        RangeCase{"EntryHeightTraditional", GraphKind::kEntryHeight, 7, 50, 150, false, 26, 3.5, 10.5, 0.28},
        RangeCase{"EntryHeightLaminated", GraphKind::kEntryHeight, 7, 50, 150, true, 6, 3.5, 10.5, 1.4},
        // The angle stops at 90 degrees, which is added after 88.2.
        RangeCase{"RightAngleTraditional", GraphKind::kXcutAngle, 90 * kDeg, 50, 150, false, 14, 45 * kDeg,
                  90 * kDeg, 3.6 * kDeg},
        RangeCase{"RightAngleLaminated", GraphKind::kXcutAngle, 90 * kDeg, 50, 150, true, 4, 45 * kDeg,
                  90 * kDeg, 18 * kDeg},
        RangeCase{"SixtyDegreesTraditional", GraphKind::kXcutAngle, 60 * kDeg, 50, 150, false, 26, 30 * kDeg,
                  90 * kDeg, 2.4 * kDeg},
        RangeCase{"XcutSpacingTraditional", GraphKind::kXcutSpacing, 80, 50, 150, false, 26, 40, 120, 3.2},
        RangeCase{"FirstBarrierTraditional", GraphKind::kFirstBarrierWidth, 100, 50, 150, false, 26, 50, 150,
                  4},
        RangeCase{"SecondBarrierLaminated", GraphKind::kSecondBarrierWidth, 100, 50, 150, true, 6, 50, 150,
                  20},
        RangeCase{"BarrierDepthTraditional", GraphKind::kBarrierDepthCover, 500, 50, 150, false, 26, 250, 750,
                  20},
        RangeCase{"FromZero", GraphKind::kDepthCover, 600, 0, 150, false, 31, 0, 900, 30},
        RangeCase{"MinimumEqualsMaximum", GraphKind::kDepthCover, 600, 80, 80, false, 1, 480, 480, 12},
        RangeCase{"ZeroBaseValue", GraphKind::kFirstBarrierWidth, 0, 50, 150, false, 1, 0, 0, 1},
        // Beyond 90 degrees from its first value: no point at all.
        RangeCase{"AngleRangeBeyondRightAngle", GraphKind::kXcutAngle, 90 * kDeg, 120, 150, false, 0, 0, 0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact comparisons with float literals hold only because the fraction is rounded to single
// precision.
TEST(GraphStepFractionTest, IsRoundedToSinglePrecision) {
  EXPECT_EQ(GraphStepFraction(50, 150, false), 0.04f);
  EXPECT_EQ(GraphStepFraction(50, 150, true), 0.2f);
  EXPECT_EQ(GraphStepFraction(0, 150, false), 0.05f);
}

// columns is 2 for a traditional run and 4 for a compared run; curves lists the data columns the
// graph draws.
struct CurveCase {
  const char* name;
  int loadingCondition;
  double activeGob;
  int columns;
  std::vector<int> curves;
};

class GraphCurveColumnsTest : public ::testing::TestWithParam<CurveCase> {};

// The retreat curves (2 and 4) appear only when the loading condition is nonzero and the active
// gob has an extent. Condition 0 drops them even with a 1000 ft active gob.
TEST_P(GraphCurveColumnsTest, ShowsRetreatCurvesOnlyWithARetreat) {
  const CurveCase& c = GetParam();
  ProjectParms record = test::WorkedExamplePanel();
  record.LoadingCondition = static_cast<std::int16_t>(c.loadingCondition);
  record.ExtentActiveGob = c.activeGob;
  EXPECT_EQ(GraphCurveColumns(c.columns, record), c.curves);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GraphCurveColumnsTest,
                         ::testing::Values(CurveCase{"DevelopmentTraditional", 0, 1000, 2, {1}},
                                           CurveCase{"DevelopmentLaminated", 0, 1000, 4, {1, 3}},
                                           CurveCase{"NoActiveGobTraditional", 2, 0, 2, {1}},
                                           CurveCase{"NoActiveGobLaminated", 3, 0, 4, {1, 3}},
                                           CurveCase{"RetreatTraditional", 1, 1000, 2, {1, 2}},
                                           CurveCase{"RetreatLaminated", 3, 1000, 4, {1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- traditional runs

class TraditionalGraphTest : public ::testing::Test {
protected:
  // A traditional run, with no laminated steps and no progress. The fixture's model_ keeps the
  // inputs of the last step, which a later test reads.
  GraphRunResult Run(int kind, const ProjectParms& record, int units = 0, float min = 50, float max = 150) {
    GraphRunRequest request;
    request.kind = kind;
    request.units = units;
    request.calcParms = record;
    request.plotRangeMin = min;
    request.plotRangeMax = max;
    return RunParametricGraph(request, model_, out_.messages, nullptr, nullptr);
  }
  // The pair a single calculation of `record` gives.
  std::pair<double, double> Direct(const ProjectParms& record, int barrier, int units = 0) {
    // A fresh model for each call, so nothing carries over from the graph run or from an earlier
    // direct calculation.
    TraditionalModel model;
    EXPECT_TRUE(PrepareModelInputs(model, record, units, 1, out_.messages));
    RunStabilityCalc(model, record);
    // Barrier 0 reads the panel's development and retreat factors; 3 or 4 reads that barrier's
    // factors for both passes.
    if (barrier == 0) return {model.KovraSF[1], model.KovraSF[2]};
    return {model.BarrierSF[1][barrier], model.BarrierSF[2][barrier]};
  }

  TraditionalModel model_;
  test::RecordingMessages out_;
};

// The project a user gets by typing `text` into field `f` of the parameter form
// and taking the form's record: the form's own derivations follow the edit.
ProjectParms EditedThroughForm(const ProjectParms& stored, int units, ParmField f, const std::string& text) {
  // The form loads the stored record, takes the typed text as a user edit, and returns the record
  // with its own derivations applied, such as the breadth that follows a new depth.
  ProjectState state = test::ProjectHolding(stored, units);
  test::RecordingMessages out;
  ParameterForm form(state, out.messages);
  form.Load();
  form.EditText(f, text);
  return form.FormRecord(stored);
}

struct KindCase {
  const char* name;
  int kind;
  int barrier;  // 0 the panel's factors, 3 or 4 the barrier's
  ParmField field;
  int units;
  bool autoAMZ;
};

// The text a user types for the step value x of `kind` (x in the model's unit).
std::string TypedValue(int kind, double x) {
  // Angles go back to degrees, capped at 90 so that rounding cannot push the typed value past the
  // right angle. Barrier widths are rounded to single precision before formatting.
  if (kind == GraphKind::kXcutAngle) return FormatGeneral(std::min(x / kDeg, 90.0));
  if (kind == GraphKind::kFirstBarrierWidth || kind == GraphKind::kSecondBarrierWidth)
    return FormatGeneral(static_cast<float>(x));
  return FormatGeneral(x);
}

class TraditionalKindTest : public TraditionalGraphTest, public ::testing::WithParamInterface<KindCase> {};

// Every sampled point must equal one direct calculation of the project the user would get by
// typing that step's value into the form.
TEST_P(TraditionalKindTest, EachPointIsTheSingleRunOfTheProjectEditedInTheForm) {
  const KindCase& c = GetParam();
  ProjectParms base = test::WorkedExampleTwoSideGobs();
  base.XcutAngle = 60;  // inside the form's range at every step of the angle graph
  base.AutoAMZ = c.autoAMZ ? 1 : 0;
  const GraphRunResult run = Run(c.kind, base, c.units);
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  EXPECT_TRUE(out_.presenter.boxes.empty());
  EXPECT_EQ(run.data.Kind, c.kind);
  EXPECT_EQ(run.data.Columns, 2);
  // The steps: start + k x step, the end itself last.
  TraditionalModel stored;
  ASSERT_TRUE(PrepareModelInputs(stored, base, c.units, 1, out_.messages));
  // The range is rebuilt from the stored project's model input, so the test knows which x each
  // graph row stands for.
  const GraphRange range = MakeGraphRange(c.kind, GraphModelInput(c.kind, stored.Inputs), 50, 150,
                                          GraphStepFraction(50, 150, false));
  ASSERT_EQ(run.data.PointCount(), static_cast<int>(range.Values.size()));
  // Samples the first two points, an inner one and the last, which is the end value rather than
  // start plus a multiple of the step.
  for (int point : {0, 1, 12, run.data.PointCount() - 1}) {
    const double x = range.Values[static_cast<std::size_t>(point)];
    if (point < run.data.PointCount() - 1) {
      // Every point but the last is computed in double as start plus k times step, from the
      // single-precision start and step.
      EXPECT_EQ(x, static_cast<double>(range.Start) + point * static_cast<double>(range.Step));
    }
    const ProjectParms edited = EditedThroughForm(base, c.units, c.field, TypedValue(c.kind, x));
    const auto [development, retreat] = Direct(edited, c.barrier, c.units);
    // Graph cells hold single values, so each direct factor is rounded to float before the
    // comparison.
    EXPECT_FLOAT_EQ(run.data.At(point, 1), static_cast<float>(development)) << "point " << point;
    EXPECT_FLOAT_EQ(run.data.At(point, 2), static_cast<float>(retreat)) << "point " << point;
  }
}

// DepthCoverStoredBreadth turns off AutoAMZ, so the breadth is not derived. The barrier kinds
// compare with barrier 3 or 4, and BarrierDepth sweeps depth while reading barrier 3's factors.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TraditionalKindTest,
    ::testing::Values(
        KindCase{"EntryHeight", GraphKind::kEntryHeight, 0, ParmField::EntryHeight, 0, true},
        KindCase{"DepthCover", GraphKind::kDepthCover, 0, ParmField::DepthCover, 0, true},
        KindCase{"DepthCoverMetric", GraphKind::kDepthCover, 0, ParmField::DepthCover, 1, true},
        KindCase{"DepthCoverStoredBreadth", GraphKind::kDepthCover, 0, ParmField::DepthCover, 0, false},
        KindCase{"XcutAngle", GraphKind::kXcutAngle, 0, ParmField::XcutAngle, 0, true},
        KindCase{"XcutSpacing", GraphKind::kXcutSpacing, 0, ParmField::XcutSpacing, 0, true},
        KindCase{"FirstBarrier", GraphKind::kFirstBarrierWidth, 3, ParmField::BarrierFirstGob, 0, true},
        KindCase{"SecondBarrier", GraphKind::kSecondBarrierWidth, 4, ParmField::BarrierSecondGob, 0, true},
        KindCase{"BarrierDepth", GraphKind::kBarrierDepthCover, 3, ParmField::DepthCover, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first depth point is 50 % of 500 ft, 250 ft. There the form derives a breadth of 79 ft, and
// the graph must use it instead of the stored 112 ft.
TEST_F(TraditionalGraphTest, HalfDepthPointUsesTheBreadthTheFormDerives) {
  // One panel at half its depth: the stored 112 ft breadth would give another factor.
  const ProjectParms base = [] {
    ProjectParms p = test::WorkedExamplePanel();
    p.LoadingCondition = 1;
    p.ExtentActiveGob = 1000;
    return p;
  }();
  const GraphRunResult run = Run(GraphKind::kDepthCover, base);
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  ProjectParms edited = EditedThroughForm(base, 0, ParmField::DepthCover, "250");
  EXPECT_EQ(edited.BreadthAMZ, 79);
  EXPECT_FLOAT_EQ(run.data.At(0, 2), static_cast<float>(Direct(edited, 0).second));
  ProjectParms storedBreadth = base;
  storedBreadth.DepthCover = 250;
  // The stored breadth gives a different retreat factor, so the check above fails if the run keeps
  // the stored breadth.
  EXPECT_NE(run.data.At(0, 2), static_cast<float>(Direct(storedBreadth, 0).second));
}

// 80 degrees at 50-150 % runs from 40 to 120, capped at 90. The row holds degrees, and the last
// row equals a direct calculation at exactly 90.
TEST_F(TraditionalGraphTest, AngleIsStoredInDegreesAndNeverPassesNinety) {
  ProjectParms record = test::WorkedExampleTwoSideGobs();
  record.XcutAngle = 80;
  const GraphRunResult run = Run(GraphKind::kXcutAngle, record);
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  EXPECT_FLOAT_EQ(run.data.At(0, 0), 40.0f);
  EXPECT_FLOAT_EQ(run.data.Rows.back()[0], 90.0f);
  for (const auto& row : run.data.Rows) EXPECT_LE(row[0], 90.0f + 1e-4f);
  record.XcutAngle = 90;
  const auto [development, retreat] = Direct(record, 0);
  EXPECT_FLOAT_EQ(run.data.Rows.back()[1], static_cast<float>(development));
  EXPECT_FLOAT_EQ(run.data.Rows.back()[2], static_cast<float>(retreat));
}

// 0 to 150 % of 80 ft spacing in 4 ft steps gives 0 to 120, 31 points. Spacings at or below the 20
// ft entry width are marked missing, with no message and no stop.
TEST_F(TraditionalGraphTest, RefusedStepsAreMissingAndTheOthersStay) {
  // From 0 % of the crosscut spacing: spacings up to the entry width leave no pillar.
  const GraphRunResult run = Run(GraphKind::kXcutSpacing, test::WorkedExamplePanel(), 0, 0, 150);
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  ASSERT_EQ(run.data.PointCount(), 31);
  EXPECT_TRUE(out_.presenter.boxes.empty()) << "a refused step shows no message";
  for (const auto& row : run.data.Rows) {
    const bool refused = row[0] <= 20.0f;
    EXPECT_EQ(IsMissingPoint(row[1]), refused) << "x " << row[0];
    EXPECT_EQ(IsMissingPoint(row[2]), refused) << "x " << row[0];
  }
}

TEST_F(TraditionalGraphTest, StepsOutsideTheModelsRangeAreMissing) {
  // Under slab cuts of 2 x 10 ft a shallow cover leaves the remnants a negative
  // share of the front abutment (below about 72 ft at 21 degrees); covers not
  // above the 7 ft seam are refused too.
  ProjectParms record = test::WorkedExampleTwoSideGobs();
  record.DepthCover = 100;
  record.SlabcutFirstGob = record.SlabcutSecondGob = 10;
  const GraphRunResult run = Run(GraphKind::kDepthCover, record, 0, 0, 150);
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  EXPECT_TRUE(out_.presenter.boxes.empty()) << "a refused step shows no message";
  for (const auto& row : run.data.Rows) {
    // Each step is derived and calculated directly, as the run would, to find which covers give a
    // negative load.
    ProjectParms step = record;
    step.DepthCover = row[0];
    DeriveFromDepthCover(step, 0);
    TraditionalModel model;
    CopyModelInputs(model, step, 0, 1);
    RunStabilityCalc(model, step);
    // A step counts as refused when the retreat pass gives a negative load at AMZ index 2, or a
    // negative slab load or LFBAR on barrier 3 or 4.
    bool negativeLoad = model.AMZLoad[kRetreatPass][2] < 0;
    for (int b = 3; b <= 4; ++b)
      negativeLoad =
          negativeLoad || model.BarrierSlabLoad[kRetreatPass][b] < 0 || model.LFBAR[kRetreatPass][b] < 0;
    // Written as a negation so that covers at or below the 7 ft seam height count as refused
    // together with the negative-load steps.
    const bool refused = !(row[0] > 7) || negativeLoad;
    EXPECT_EQ(IsMissingPoint(row[1]), refused) << "x " << row[0];
    EXPECT_EQ(IsMissingPoint(row[2]), refused) << "x " << row[0];
    if (!refused) {
      // On kept steps the retreat factor lies between 0 and the development factor.
      EXPECT_GE(row[2], 0);
      EXPECT_LE(row[2], row[1]);
    }
  }
}

// The fixture's model_ ends holding the last step: 150 % of 80 ft is 120 ft spacing. The row C
// length follows at 100, 20 ft less, while the inputs that do not depend on spacing match the
// unswept record.
TEST_F(TraditionalGraphTest, DerivedInputsFollowTheVariedOneAndTheOthersStay) {
  ProjectParms record = test::WorkedExamplePanel();
  record.LeaveRowC = 1;
  record.WidthRowC = 40;
  record.LoadingCondition = 2;
  record.ExtentActiveGob = record.ExtentFirstGob = 1000;
  record.BarrierFirstGob = 100;
  TraditionalModel before;
  ASSERT_TRUE(PrepareModelInputs(before, record, 0, 1, out_.messages));
  ASSERT_EQ(Run(GraphKind::kXcutSpacing, record).status, GraphRunStatus::kDone);
  const ModelInputs& in = model_.Inputs;
  EXPECT_DOUBLE_EQ(in.XcutSpacing, 120);
  EXPECT_DOUBLE_EQ(in.LeaveRowLength, 100) << "the row C pillar length follows the crosscut spacing";
  EXPECT_EQ(in.DepthCover, before.Inputs.DepthCover);
  EXPECT_EQ(in.EntryHeight, before.Inputs.EntryHeight);
  EXPECT_EQ(in.BarrierWidth, before.Inputs.BarrierWidth);
  EXPECT_EQ(in.PanelWidth, before.Inputs.PanelWidth);
}

// A request the run must refuse before any step, with the one message it should show.
struct RefusalCase {
  const char* name;
  int kind;
  float min, max;
  double xcutAngle;
  double entryHeight;
  const char* message;
};

class GraphRefusalTest : public TraditionalGraphTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GraphRefusalTest, TellsWhyAndDrawsNothing) {
  const RefusalCase& c = GetParam();
  ProjectParms record = test::WorkedExamplePanel();
  record.XcutAngle = c.xcutAngle;
  record.EntryHeight = c.entryHeight;
  const GraphRunResult run = Run(c.kind, record, 0, c.min, c.max);
  EXPECT_EQ(run.status, GraphRunStatus::kStopped);
  EXPECT_TRUE(run.data.Rows.empty());
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  EXPECT_EQ(out_.presenter.boxes[0].prompt, c.message);
}

// A 60 % minimum above a 50 % maximum is an invalid range. 120-150 % of 90 degrees lies wholly
// past the right angle, so the range is empty. An entry height of 0 fails the project's own
// checks.
INSTANTIATE_TEST_SUITE_P(Refusals, GraphRefusalTest,
                         ::testing::Values(RefusalCase{"MinimumAboveMaximum", GraphKind::kDepthCover, 60, 50,
                                                       90, 7, kInvalidRangeText},
                                           RefusalCase{"AngleRangeBeyondRightAngle", GraphKind::kXcutAngle,
                                                       120, 150, 90, 7, kEmptyRangeText},
                                           RefusalCase{"InvalidProject", GraphKind::kDepthCover, 50, 150, 90,
                                                       0, "Invalid entry height"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- laminated runs

// Plays the host: per call the case line it got, then what the script says.
class ScriptedGraphHost : public ProcessRunner {
public:
  // The call number is one more than the case lines already seen, and the first argument is the
  // case file. Each call leaves a report and a messages file beside it, then cancels, fails or
  // copies the canned results as the script says.
  ProcessOutcome Run(const fs::path&, const std::vector<std::string>& arguments,
                     const std::function<bool()>& cancelRequested) override {
    const int call = static_cast<int>(caseLines.size()) + 1;
    const fs::path caseFile(arguments.at(0));
    const std::string base = caseFile.stem().string();
    caseLines.push_back(test::ReadFile(caseFile));
    caseFolders.push_back(caseFile.parent_path());
    // What a host leaves while it runs: its report folder and messages.
    test::WriteFile(caseFile.parent_path() / base / (base + ".OUT"),
                    "case report of call " + std::to_string(call));
    test::WriteFile(caseFile.parent_path() / (base + ".OUT"), "run messages");
    if (call == cancelAtCall) {
      onCancelCall();
      // Reports a cancel only if the runner's callback says so, so the cancel test holds only if
      // the runner passes the progress cancel through to the host.
      if (cancelRequested && cancelRequested()) return {ProcessOutcome::Status::kCancelled, -1, "", ""};
    }
    // Exit code 3 with a message on the output, which the run's failure message must repeat.
    if (call == failAtCall)
      return {ProcessOutcome::Status::kExited, 3, "KOVRA-NEMBA: Fail to run the dll\n", ""};
    // Every successful step gets the same results file, so the laminated columns hold the same
    // values at every point.
    fs::copy_file(test::BridgeData("english-lc4.csv"), caseFile.parent_path() / (base + "_KVNM.csv"));
    return {ProcessOutcome::Status::kExited, 0, "", ""};
  }

  int failAtCall = 0;
  int cancelAtCall = 0;
  std::function<void()> onCancelCall = [] {};
  std::vector<std::string> caseLines;
  std::vector<fs::path> caseFolders;
};

class RecordingProgress : public GraphProgress {
public:
  void Open() override { events.push_back("open"); }
  void ShowStep(int step, int nSteps) override {
    events.push_back(std::to_string(step) + "/" + std::to_string(nSteps));
    // The cancel is raised once the given step has been shown, so the runner sees it before that
    // step's host starts.
    if (step == cancelAtStep) cancel = true;
  }
  bool CancelRequested() override { return cancel; }
  void Close() override { events.push_back("close"); }

  int cancelAtStep = 0;
  bool cancel = false;
  std::vector<std::string> events;
};

class LaminatedGraphTest : public ::testing::Test {
protected:
  // The record is a laminated-compared project, so the run fills four columns and starts one host
  // per step in the Temp folder.
  GraphRunResult Run(int kind = GraphKind::kDepthCover) {
    GraphRunRequest request;
    request.kind = kind;
    request.calcParms = record_;
    request.fileName = "/home/u/panel.KVN";
    LaminatedGraphSteps steps{host_, NembaRunSetup{"/opt/kovra/bin/kovra-nemba-run", Folder(), 3}};
    return RunParametricGraph(request, model_, out_.messages, &steps, &progress_);
  }
  fs::path Folder() const { return scratch_.Path() / "Temp"; }
  bool FolderIsEmpty() const { return fs::is_empty(Folder()); }

  test::ScratchFolder scratch_;
  ProjectParms record_ = [] {
    ProjectParms p = test::WorkedExampleTwoSideGobs();
    p.OverburdenModel = static_cast<int>(OverburdenModelCode::kLaminatedCompared);
    return p;
  }();
  ScriptedGraphHost host_;
  RecordingProgress progress_;
  TraditionalModel model_;
  test::RecordingMessages out_;
};

// Depth 500 at 50-150 % with the laminated fraction gives 250 to 750 in 100 ft steps, six points.
// Each case line must be the input line of the form-edited step, ended by CRLF.
TEST_F(LaminatedGraphTest, OneHostRunPerStepWithTheStepsValueInItsCaseFile) {
  const GraphRunResult run = Run();
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  EXPECT_TRUE(out_.presenter.boxes.empty());
  EXPECT_EQ(run.data.Columns, 4);
  ASSERT_EQ(run.data.PointCount(), 6);
  ASSERT_EQ(host_.caseLines.size(), 6u);
  EXPECT_EQ(progress_.events,
            (std::vector<std::string>{"open", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6", "close"}));
  for (int i = 0; i < 6; ++i) {
    const ProjectParms step =
        EditedThroughForm(record_, 0, ParmField::DepthCover, std::to_string(250 + 100 * i));
    EXPECT_FLOAT_EQ(run.data.At(i, 0), static_cast<float>(step.DepthCover));
    EXPECT_EQ(host_.caseLines[static_cast<std::size_t>(i)], NembaInputLine(step, 0) + "\r\n");
    EXPECT_FALSE(IsMissingPoint(run.data.At(i, 1)));
    // Columns 3 and 4 come from the canned results file, the same at every step.
    EXPECT_FLOAT_EQ(run.data.At(i, 3), 2.345678f);
    EXPECT_FLOAT_EQ(run.data.At(i, 4), 1.876543f);
  }
  // Every step ran in one folder of the run, inside the option folder; it goes when all went well.
  EXPECT_EQ(host_.caseFolders.front().parent_path(), Folder());
  EXPECT_TRUE(FolderIsEmpty());
}

// A laminated-only graph meets the library's limits alone: every step runs on
// the host, while the traditional curve beside it keeps the traditional
// model's own limits (slab cuts too wide for a shallow cover leave its points missing).
TEST_F(LaminatedGraphTest, LaminatedOnlyStepsRunWhereOnlyTheTraditionalRulesRefuse) {
  // Laminated only: 150 ft depth with 21 ft slab cuts. DeriveFromDepthCover brings the derived
  // fields in line with the new depth before the run.
  record_.OverburdenModel = static_cast<int>(OverburdenModelCode::kLaminated);
  record_.DepthCover = 150;
  record_.SlabcutFirstGob = record_.SlabcutSecondGob = 21;
  DeriveFromDepthCover(record_, 0);
  const GraphRunResult run = Run();
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  ASSERT_EQ(run.data.PointCount(), 6);
  EXPECT_EQ(host_.caseLines.size(), 6u);
  bool someTraditionalRefused = false;
  for (int i = 0; i < 6; ++i) {
    ProjectParms step = record_;
    step.DepthCover = run.data.At(i, 0);
    DeriveFromDepthCover(step, 0);
    // RetreatLoadFaultOf predicts which steps the traditional rules refuse; only those lose their
    // retreat point, while column 4 is never missing.
    const bool traditionalRefused = RetreatLoadFaultOf(step, 0).has_value();
    someTraditionalRefused = someTraditionalRefused || traditionalRefused;
    EXPECT_EQ(IsMissingPoint(run.data.At(i, 2)), traditionalRefused) << "x " << run.data.At(i, 0);
    EXPECT_FALSE(IsMissingPoint(run.data.At(i, 4))) << "x " << run.data.At(i, 0);
  }
  // At least one step must be refused, or the test would not separate the two models' limits.
  EXPECT_TRUE(someTraditionalRefused);
}

// The same results file gives each barrier kind its own pair of factors, so the run must read the
// barrier the kind names.
TEST_F(LaminatedGraphTest, BarrierGraphsTakeTheirBarriersFactors) {
  const GraphRunResult first = Run(GraphKind::kFirstBarrierWidth);
  ASSERT_EQ(first.status, GraphRunStatus::kDone);
  EXPECT_FLOAT_EQ(first.data.At(0, 3), 3.141593f);
  EXPECT_FLOAT_EQ(first.data.At(0, 4), 2.718282f);
  const GraphRunResult second = Run(GraphKind::kSecondBarrierWidth);
  EXPECT_FLOAT_EQ(second.data.At(0, 3), 1.618034f);
  EXPECT_FLOAT_EQ(second.data.At(0, 4), 1.259921f);
}

TEST_F(LaminatedGraphTest, AFailedStepLeavesItsPointsMissingAndIsToldOnceWithItsReport) {
  // The third host call fails, so point index 2 loses its laminated factors while the other steps
  // and the traditional curve stay.
  host_.failAtCall = 3;
  const GraphRunResult run = Run();
  ASSERT_EQ(run.status, GraphRunStatus::kDone);
  ASSERT_EQ(run.data.PointCount(), 6);
  EXPECT_EQ(run.nFailedSteps, 1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(IsMissingPoint(run.data.At(i, 3)), i == 2) << i;
    EXPECT_EQ(IsMissingPoint(run.data.At(i, 4)), i == 2) << i;
    EXPECT_FALSE(IsMissingPoint(run.data.At(i, 1))) << "the traditional curve is complete";
  }
  EXPECT_EQ(host_.caseLines.size(), 6u) << "the steps after the failure still run";
  // One message for the whole run, giving the count of failed steps and the host's own output.
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  const std::string& text = out_.presenter.boxes[0].prompt;
  EXPECT_NE(text.find("failed in 1 of 6 steps"), std::string::npos) << text;
  EXPECT_NE(text.find("Fail to run the dll"), std::string::npos) << text;
  // The reports the message names stay for the user to read.
  EXPECT_FALSE(run.reportFolder.empty());
  EXPECT_NE(text.find(run.reportFolder.string()), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(run.reportFolder / "panel.OUT"));
}

TEST_F(LaminatedGraphTest, CancelWhileTheHostRunsEndsItLeavingNoGraphAndNoFiles) {
  // The host raises the progress cancel during call 3 and returns cancelled. The run then leaves
  // no rows, no message and an empty Folder(), and still closes the progress.
  host_.cancelAtCall = 3;
  host_.onCancelCall = [this] { progress_.cancel = true; };
  const GraphRunResult run = Run();
  EXPECT_EQ(run.status, GraphRunStatus::kCancelled);
  EXPECT_TRUE(run.data.Rows.empty());
  EXPECT_EQ(host_.caseLines.size(), 3u);
  EXPECT_EQ(progress_.events.back(), "close");
  EXPECT_TRUE(out_.presenter.boxes.empty());
  EXPECT_TRUE(FolderIsEmpty()) << "the run's folder and everything the hosts left in it are gone";
}

TEST_F(LaminatedGraphTest, CancelBetweenStepsStartsNoFurtherHost) {
  // Step 4 is shown and cancelled before its host starts, so only three hosts run.
  progress_.cancelAtStep = 4;
  const GraphRunResult run = Run();
  EXPECT_EQ(run.status, GraphRunStatus::kCancelled);
  EXPECT_EQ(host_.caseLines.size(), 3u);
  EXPECT_EQ(progress_.events, (std::vector<std::string>{"open", "1/6", "2/6", "3/6", "4/6", "close"}));
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(LaminatedGraphTest, AnUnwritableFolderStopsBeforeAnyHostRuns) {
  // A file stands where the run folder should be made, so the run stops with a message before the
  // first host.
  test::WriteFile(scratch_.Path() / "file", "not a folder");
  GraphRunRequest request;
  request.kind = GraphKind::kDepthCover;
  request.calcParms = record_;
  request.fileName = "panel.KVN";
  LaminatedGraphSteps steps{host_,
                            NembaRunSetup{"/opt/kovra/bin/kovra-nemba-run", scratch_.Path() / "file", 3}};
  const GraphRunResult run = RunParametricGraph(request, model_, out_.messages, &steps, &progress_);
  EXPECT_EQ(run.status, GraphRunStatus::kStopped);
  EXPECT_TRUE(host_.caseLines.empty());
  ASSERT_EQ(out_.presenter.boxes.size(), 1u);
  EXPECT_NE(out_.presenter.boxes[0].prompt.find("cannot be made"), std::string::npos);
}

}  // namespace
}  // namespace kovra
