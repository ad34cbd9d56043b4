// Set-up of the traditional model: copy and conversion of the record, the ordered checks, the arch factor.
#include "app/engine/modelsetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using test::WorkedExamplePanel;

// One check of the model: the first message it gives, an edit that makes the record fail it, and
// an edit that makes it pass again without clearing the next check's failure.
struct OrderedCheck {
  std::string message;
  std::function<void(ProjectParms&)> breakIt;
  std::function<void(ProjectParms&)> fixIt;
};

// Every check of the model, in its fixed order. Where two checks share a field
// the first one's fix leaves the second one failing.
std::vector<OrderedCheck> OrderedChecks() {
  // The entries whose break does nothing are made to fail by earlier edits. The Row A entry leaves
  // a slab cut of 10 in place, and the first barrier's fix sets it to 5. The slab cut is then
  // wider than the barrier, so "Invalid extent of slab cut in barrier of first gob" comes next,
  // and only setting the barrier to 100 clears it.
  return {
      {"Invalid entry height", [](auto& p) { p.EntryHeight = 0; }, [](auto& p) { p.EntryHeight = 7; }},
      {"Invalid depth of cover", [](auto& p) { p.DepthCover = -1; }, [](auto& p) { p.DepthCover = 500; }},
      {"Invalid crosscut angle", [](auto& p) { p.XcutAngle = 95; }, [](auto& p) { p.XcutAngle = 90; }},
      {"Invalid entry width", [](auto& p) { p.EntryWidth = 0; }, [](auto& p) { p.EntryWidth = 20; }},
      {"Invalid crosscut spacing", [](auto& p) { p.XcutSpacing = 0; }, [](auto& p) { p.XcutSpacing = 80; }},
      {"Invalid coal strength", [](auto& p) { p.CoalStrength = 0; }, [](auto& p) { p.CoalStrength = 900; }},
      {"Invalid breadth of AMZ", [](auto& p) { p.BreadthAMZ = 0; }, [](auto& p) { p.BreadthAMZ = 112; }},
      {"Invalid unit weight", [](auto& p) { p.UnitWeight = 0; }, [](auto& p) { p.UnitWeight = 162; }},
      {"Invalid Arch Percent", [](auto& p) { p.ArchFactor = 1.5f; }, [](auto& p) { p.ArchFactor = 1.0f; }},
      {"Invalid Pillar Width for Row C", [](auto& p) { p.LeaveRowC = 1; }, [](auto& p) { p.WidthRowC = 40; }},
      {"Invalid Pillar Width for Row D", [](auto& p) { p.LeaveRowD = 1; }, [](auto& p) { p.WidthRowD = 40; }},
      {"Cannot take slab cut from first side barrier when Row A pillars are left",
       [](auto& p) {
         // The fix clears only LeaveRowA. SlabcutFirstGob stays at 10 for the later
         // slab-cut-in-barrier check.
         p.LeaveRowA = 1;
         p.SlabcutFirstGob = 10;
       },
       [](auto& p) { p.LeaveRowA = 0; }},
      {"Cannot take slab cut from second side barrier when Row B pillars are left",
       [](auto& p) {
         p.LeaveRowB = 1;
         p.SlabcutSecondGob = 10;
       },
       [](auto& p) { p.LeaveRowB = 0; }},
      {"Invalid extent of active gob", [](auto& p) { p.ExtentActiveGob = -1; },
       [](auto& p) { p.ExtentActiveGob = 1000; }},
      {"Invalid abutment angle of active gob", [](auto& p) { p.AbutmentAngleActiveGob = 95; },
       [](auto& p) { p.AbutmentAngleActiveGob = 21; }},
      {"Invalid extent of first gob", [](auto& p) { p.ExtentFirstGob = -1; },
       [](auto& p) { p.ExtentFirstGob = 1000; }},
      {"Invalid abutment angle of first gob", [](auto& p) { p.AbutmentAngleFirstGob = -5; },
       [](auto& p) { p.AbutmentAngleFirstGob = 21; }},
      {"Invalid extent of barrier of first gob", [](auto& p) { p.BarrierFirstGob = -1; },
       [](auto& p) { p.BarrierFirstGob = 5; }},
      {"Invalid extent of slab cut in barrier of first gob", [](auto&) {},
       [](auto& p) { p.BarrierFirstGob = 100; }},
      {"Invalid extent of second gob", [](auto& p) { p.ExtentSecondGob = -1; },
       [](auto& p) { p.ExtentSecondGob = 1000; }},
      {"Invalid abutment angle of second gob", [](auto& p) { p.AbutmentAngleSecondGob = 95; },
       [](auto& p) { p.AbutmentAngleSecondGob = 21; }},
      {"Invalid extent of barrier of second gob", [](auto& p) { p.BarrierSecondGob = -1; },
       [](auto& p) { p.BarrierSecondGob = 5; }},
      {"Invalid extent of slab cut in barrier of second gob", [](auto&) {},
       [](auto& p) { p.BarrierSecondGob = 100; }},
      {"Invalid number of entries", [](auto& p) { p.NumberEntries = 11; },
       [](auto& p) { p.NumberEntries = 5; }},
      {"Invalid center-to-center distance #3", [](auto& p) { p.EntryCenters[3] = 0; },
       [](auto& p) { p.EntryCenters[3] = 80; }},
  };
}

// Breaks every check at once, then walks the list: each step expects the next entry's message
// first and applies its fix. This uncovers the following check. A check moved in the model's order
// fails here at the first entry out of place.
TEST(ModelChecks, ReportTheFirstFailureInTheFixedOrder) {
  ProjectParms p = test::WorkedExampleTwoSideGobs();  // passes every check with all three gobs in use
  const std::vector<OrderedCheck> checks = OrderedChecks();
  for (const OrderedCheck& c : checks) c.breakIt(p);
  for (const OrderedCheck& c : checks) {
    // A record that passes too early shows up as "(passes)" against the expected message, not as
    // an empty string.
    EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or("(passes)"), c.message);
    c.fixIt(p);
  }
  // With every fix applied, the record must pass as a whole.
  EXPECT_FALSE(FirstInvalidModelInput(p, 0).has_value());
}

// One edit of the worked example and the first message the checks then give.
struct CheckCase {
  std::string name;
  std::function<void(ProjectParms&)> edit;
  std::string message;  // empty: the record passes
};

// Edge rows of the checks, and the inputs refused because the calculation
// would divide by zero or size a pillar at zero or less.
const std::vector<CheckCase>& CheckCases() {
  // Built once and returned by reference, so the parameter list and the test names are made from
  // the same cases.
  static const std::vector<CheckCase> cases = {
      {"SlabWiderThanBarrierFailsWithoutSideGob", [](auto& p) { p.SlabcutFirstGob = 10; },
       "Invalid extent of slab cut in barrier of first gob"},
      {"FirstAngleAbove90FailsWithoutSideGob", [](auto& p) { p.AbutmentAngleFirstGob = 95; },
       "Invalid abutment angle of first gob"},
      {"NegativeFirstAngleUnusedPasses", [](auto& p) { p.AbutmentAngleFirstGob = -5; }, ""},
      {"NegativeFirstAngleWithSideGobFails",
       [](auto& p) {
         p.LoadingCondition = 2;
         p.AbutmentAngleFirstGob = -5;
       },
       "Invalid abutment angle of first gob"},
      {"RowCWidthNotTestedWhenRowStays", [](auto& p) { p.WidthRowC = 0; }, ""},
      {"ZeroThirdCentreDistance", [](auto& p) { p.EntryCenters[3] = 0; },
       "Invalid center-to-center distance #3"},
      {"NinetyDegreeAnglesPass",
       [](auto& p) {
         p.XcutAngle = 90;
         p.AbutmentAngleActiveGob = 90;
       },
       ""},
      {"CrosscutAngleZero", [](auto& p) { p.XcutAngle = 0; }, "Invalid crosscut angle"},
      {"ActiveAngleZeroWithActiveGob",
       [](auto& p) {
         // Condition 1 brings the active gob into use, so its zero angle is checked. The case
         // after it leaves the condition as it is, and the same zero passes.
         p.LoadingCondition = 1;
         p.AbutmentAngleActiveGob = 0;
       },
       "Invalid abutment angle of active gob"},
      {"ActiveAngleZeroUnusedPasses", [](auto& p) { p.AbutmentAngleActiveGob = 0; }, ""},
      {"FirstAngleZeroWithSideGob",
       [](auto& p) {
         p.LoadingCondition = 2;
         p.AbutmentAngleFirstGob = 0;
       },
       "Invalid abutment angle of first gob"},
      {"SecondAngleZeroWithTwoSideGobs",
       [](auto& p) {
         p.LoadingCondition = 3;
         p.AbutmentAngleSecondGob = 0;
       },
       "Invalid abutment angle of second gob"},
      {"ManualArchFactorZero",
       [](auto& p) {
         // The stored factor is checked only when AutoArch is 0. The next case shows a zero factor
         // passing while the factor is automatic.
         p.AutoArch = 0;
         p.ArchFactor = 0;
       },
       "Invalid Arch Percent"},
      {"StoredArchFactorZeroUnusedPasses", [](auto& p) { p.ArchFactor = 0; }, ""},
      {"CentreDistanceEqualToEntryWidth", [](auto& p) { p.EntryCenters[2] = 20; },
       "Invalid center-to-center distance #2"},
      {"CrosscutSpacingLeavingNoPillarAtTheAngle",
       [](auto& p) {
         p.XcutAngle = 30;
         p.XcutSpacing = 40;  // 40 x sin 30 = the entry width
       },
       "Invalid crosscut spacing"},
      {"OneEntry", [](auto& p) { p.NumberEntries = 1; }, "Invalid number of entries"},
      {"ElevenEntries", [](auto& p) { p.NumberEntries = 11; }, "Invalid number of entries"},
      {"LeaveRowsAAndBTakeEveryPillarRow",
       [](auto& p) {
         // With three entries, leaving rows A and B is refused with its own message, not with a
         // field's "Invalid" message.
         p.LoadingCondition = 1;
         p.NumberEntries = 3;
         p.LeaveRowA = p.LeaveRowB = 1;
       },
       "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, or add an "
       "entry"},
  };
  return cases;
}

// Each CheckCase runs as its own test, named by the case's name.
class ModelCheckEdges : public ::testing::TestWithParam<CheckCase> {};

// Applies one edit to the worked example and compares the first failure. An empty expectation
// means the record must pass.
TEST_P(ModelCheckEdges, GiveTheFieldsMessage) {
  ProjectParms p = WorkedExamplePanel();
  GetParam().edit(p);
  EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or(""), GetParam().message);
}

// The name generator uses each case's name, so names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(ModelChecks, ModelCheckEdges, ::testing::ValuesIn(CheckCases()),
                         [](const auto& info) { return info.param.name; });

// Finite but extreme inputs once ran to "Infinity" and "NaN" stability factors;
// each is refused with its field's message. The edges of the plausible ranges
// pass and give finite stability factors.
struct ExtremeCase {
  // Each case applies one extreme value to the two-side-gob example.
  std::string name;
  std::function<void(ProjectParms&)> edit;
  std::string message;  // empty: passes, and every stability factor is finite
};

class ExtremeInputs : public ::testing::TestWithParam<ExtremeCase> {};

// A refused record stops after the message check. Only a record that passes is prepared and run,
// and then must give finite factors.
TEST_P(ExtremeInputs, AreRefusedOrGiveFiniteFactors) {
  ProjectParms p = test::WorkedExampleTwoSideGobs();
  GetParam().edit(p);
  EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or(""), GetParam().message);
  if (!GetParam().message.empty()) return;
  test::RecordingPresenter presenter;
  Messages messages(presenter);
  TraditionalModel model;
  // ASSERT rather than EXPECT, so the calculation never runs on a model whose preparation failed.
  ASSERT_TRUE(PrepareModelInputs(model, p, 0, 1, messages));
  RunStabilityCalc(model, p);
  // Checks passes 1 and 2, with barrier entries 3 and 4 of each, then the remnant factors 3 and 4.
  for (int pass = 1; pass <= 2; ++pass) {
    EXPECT_TRUE(std::isfinite(model.KovraSF[pass])) << pass;
    for (int b = 3; b <= 4; ++b) EXPECT_TRUE(std::isfinite(model.BarrierSF[pass][b])) << pass << b;
  }
  for (int b = 3; b <= 4; ++b) EXPECT_TRUE(std::isfinite(model.RemnantSF[b])) << b;
}

INSTANTIATE_TEST_SUITE_P(
    ModelChecks, ExtremeInputs,
    ::testing::Values(
        ExtremeCase{"TinyUnitWeight", [](auto& p) { p.UnitWeight = 1e-300; }, "Invalid unit weight"},
        ExtremeCase{"DenormalDepth", [](auto& p) { p.DepthCover = 1e-320; }, "Invalid depth of cover"},
        ExtremeCase{"HugeDepth", [](auto& p) { p.DepthCover = 1e308; }, "Invalid depth of cover"},
        ExtremeCase{"HugeCrosscutSpacing", [](auto& p) { p.XcutSpacing = 1e308; },
                    "Invalid crosscut spacing"},
        ExtremeCase{"HugeCoalStrength", [](auto& p) { p.CoalStrength = 1e308; }, "Invalid coal strength"},
        ExtremeCase{"TinyEntryHeight", [](auto& p) { p.EntryHeight = 1e-300; }, "Invalid entry height"},
        ExtremeCase{"HugeCentre", [](auto& p) { p.EntryCenters[2] = 1e300; },
                    "Invalid center-to-center distance #2"},
        ExtremeCase{"HugeGob", [](auto& p) { p.ExtentFirstGob = 1e300; }, "Invalid extent of first gob"},
        ExtremeCase{"TinyAbutmentAngle", [](auto& p) { p.AbutmentAngleSecondGob = 1e-300; },
                    "Invalid abutment angle of second gob"},
        ExtremeCase{"LowEdges",
                    [](auto& p) {
                      // Every value here sits at the lowest plausible edge. It must pass and still
                      // give finite factors.
                      p.UnitWeight = kPlausibleRanges.minUnitWeight;
                      p.CoalStrength = kPlausibleRanges.minCoalStrength;
                      p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob =
                          kPlausibleRanges.minAbutmentAngle;
                    },
                    ""},
        ExtremeCase{"HighEdges",
                    [](auto& p) {
                      // DepthCover, every gob extent and both barriers take the same maximum
                      // length.
                      p.DepthCover = kPlausibleRanges.maxLength;
                      p.CoalStrength = kPlausibleRanges.maxCoalStrength;
                      p.UnitWeight = kPlausibleRanges.maxUnitWeight;
                      p.ExtentActiveGob = p.ExtentFirstGob = p.ExtentSecondGob = kPlausibleRanges.maxLength;
                      p.BarrierFirstGob = p.BarrierSecondGob = kPlausibleRanges.maxLength;
                    },
                    ""}),
    [](const auto& info) { return info.param.name; });

// presenter is declared before messages, so it is constructed first. That order is needed because
// messages takes presenter in its constructor.
class ModelSetUp : public ::testing::Test {
protected:
  // Sets the title that the refusal test reads back from the box.
  ModelSetUp() : messages(presenter) { messages.ProgramTitle = "KOVRA-NEMBA 6"; }
  test::RecordingPresenter presenter;
  Messages messages;
  TraditionalModel model;
};

TEST_F(ModelSetUp, RefusalShowsOneOkBoxWithTheProgramTitleAndKeepsTheCopy) {
  ProjectParms p = WorkedExamplePanel();
  // An angle of 0 fails, while the depth of 640 shows the record is still copied into
  // model.Inputs.
  p.XcutAngle = 0;
  p.DepthCover = 640;
  EXPECT_FALSE(PrepareModelInputs(model, p, 0, 1, messages));
  // Exactly one box: the first failure is shown and no further check adds another.
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Invalid crosscut angle");
  EXPECT_EQ(presenter.boxes[0].style, MsgStyle::kOk);
  EXPECT_EQ(presenter.boxes[0].title, "KOVRA-NEMBA 6");
  EXPECT_EQ(model.Inputs.DepthCover, 640);
}

TEST_F(ModelSetUp, ConvertsUnitsAnglesAndDerivedWidths) {
  ProjectParms p = WorkedExamplePanel();
  p.AbutmentAngleActiveGob = 90;
  p.AbutmentAngleFirstGob = 89.99;
  p.AbutmentAngleSecondGob = 120;
  // 90 less the entry width gives RowClearWidth[2] = 70 below.
  p.EntryCenters[2] = 90;
  p.EntryCenters[5] = 77;  // beyond the entry count: not copied into the width
  // 120 degrees is refused, but the copy is made in full first.
  EXPECT_FALSE(PrepareModelInputs(model, p, 0, 1, messages));
  EXPECT_EQ(presenter.boxes.back().prompt, "Invalid abutment angle of second gob");
  const ModelInputs& in = model.Inputs;
  // The strength is scaled by 144, so 900 becomes 129600.
  EXPECT_EQ(in.CoalStrength, 900.0 * 144);
  EXPECT_EQ(in.XcutAngle, 90 * 0.017453292519943278);
  // 1.5690509975429008 equals 89.9 degrees in radians. An active angle of 90 and a second angle of
  // 120 are both stored at 89.9 degrees, while 89.99 converts as entered.
  EXPECT_EQ(in.AbutmentAngle[2], 1.5690509975429008);
  EXPECT_EQ(in.AbutmentAngle[3], 89.99 * 0.017453292519943278);
  EXPECT_EQ(in.AbutmentAngle[4], 1.5690509975429008);
  EXPECT_EQ(in.PanelWidth, 330);
  EXPECT_EQ(in.PillarRowCount, 4);
  EXPECT_EQ(in.RowClearWidth[2], 70);
  EXPECT_EQ(in.LeaveRowLength, 60);
  EXPECT_EQ(in.LoadUnitsOption, 1);

  // With the unit arguments 1 and 0, the strength is scaled by 1000 instead: 6.21 becomes 6210.
  p.CoalStrength = 6.21;
  p.AbutmentAngleSecondGob = 21;
  ASSERT_TRUE(PrepareModelInputs(model, p, 1, 0, messages));
  EXPECT_DOUBLE_EQ(model.Inputs.CoalStrength, 6210);
}

// Record values 0 to 3 map to LoadCond 1 to 4, and any other value maps to 3.
TEST_F(ModelSetUp, MapsTheLoadingConditionAndKeepsItForUnknownValues) {
  ProjectParms p = WorkedExamplePanel();
  const std::vector<std::pair<int, int>> mapping = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {7, 3}, {-1, 3}};
  for (auto [record, expected] : mapping) {
    p.LoadingCondition = static_cast<std::int16_t>(record);
    // The result is ignored: the mapping is made whether or not the checks pass.
    PrepareModelInputs(model, p, 0, 1, messages);
    EXPECT_EQ(model.Inputs.LoadCond, expected) << "record " << record;
  }
}

// The factor is read from model.Inputs after preparation, so the depth edits below change only the
// model copy, not the record.
TEST_F(ModelSetUp, ArchFactorAutomaticOrAsStored) {
  ProjectParms p = WorkedExamplePanel();
  p.NumberEntries = 4;
  p.EntryCenters = {0, 100, 100, 100};
  ASSERT_TRUE(PrepareModelInputs(model, p, 0, 1, messages));
  // Four entries on 100 centres at the worked example's depth give 0.86.
  EXPECT_EQ(CalcPressureArchFactor(model.Inputs, p), 0.86f);
  model.Inputs.DepthCover = 350;  // 350 - 80 is below 300
  EXPECT_EQ(CalcPressureArchFactor(model.Inputs, p), 1.0f);
  model.Inputs.DepthCover = 100000;
  // A very large depth gives 0.28.
  EXPECT_EQ(CalcPressureArchFactor(model.Inputs, p), 0.28f);
  // With AutoArch off, the stored factor is returned as it is, whatever the depth.
  p.AutoArch = 0;
  p.ArchFactor = 0.637f;
  EXPECT_EQ(CalcPressureArchFactor(model.Inputs, p), 0.637f);
}

}  // namespace
}  // namespace kovra
