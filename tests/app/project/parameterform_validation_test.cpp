// The parameter form's ordered checks: message, title, tab and focus of the first failure.
#include <gtest/gtest.h>

#include <functional>

#include "app/project/parameterform.h"
#include "parameterform_support.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using F = ParmField;

// A panel that passes every check: LC 3, all gobs filled, rows unticked.
ProjectParms PassingPanel() {
  // SamplePanel under condition 3, with the second gob given an extent and barrier, and rows B and
  // C unticked with no width for C.
  ProjectParms p = test::SamplePanel();
  p.LoadingCondition = 3;
  p.ExtentSecondGob = 1000;
  p.BarrierSecondGob = 100;
  p.LeaveRowB = p.LeaveRowC = 0;
  p.WidthRowC = 0;
  return p;
}

struct FormCase {
  const char* name;
  // record changes the stored parameters before Load; edit then acts on the loaded form, as a user
  // would.
  std::function<void(ProjectParms&)> record;
  std::function<void(ParameterForm&)> edit;
  const char* message;  // nullptr: the checks pass
  ParmTitle title = ParmTitle::kRange;
  // tab and focus expected after the failure; the defaults suit passing cases, which never read
  // them.
  int tab = 0;
  const char* focus = "";
};

class ValidationTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ValidationTest, FirstFailureNamesItsFieldAndTab) {
  const FormCase& c = GetParam();
  test::MessagesFixture fx;
  ProjectState state;
  state.ProjParms = PassingPanel();
  // The order is record, Load, edit, then clearing boxes, so only Validate's messages are counted.
  if (c.record) c.record(state.ProjParms);
  ParameterForm form(state, fx.messages);
  form.Load();
  if (c.edit) c.edit(form);
  fx.presenter.boxes.clear();

  const bool ok = form.Validate();

  if (!c.message) {
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fx.presenter.boxes.empty());
    return;
  }
  ASSERT_FALSE(ok);
  // Validate stops at its first failure, so exactly one stop box names it.
  ASSERT_EQ(fx.presenter.boxes.size(), 1u) << "exactly one message";
  EXPECT_EQ(fx.presenter.boxes[0].prompt, c.message);
  EXPECT_EQ(fx.presenter.boxes[0].style, MsgStyle::kStop);
  // The title is the dialog's prefix from the fixture followed by the kind of error.
  EXPECT_EQ(fx.presenter.boxes[0].title, c.title == ParmTitle::kLogic ? "Project Parameters: Logic Error"
                                                                      : "Project Parameters: Range Error");
  EXPECT_EQ(form.Tab(), c.tab);
  EXPECT_EQ(form.FocusTarget(), c.focus);
}

void Auto(ProjectParms& p, int amz, int arch) {
  p.AutoAMZ = amz;
  p.AutoArch = arch;
}

// field and text are copied into the lambda, which lives on in the static case table.
auto Edit(F f, std::string text) {
  return [f, text](ParameterForm& form) { form.EditText(f, text); };
}

constexpr auto L = ParmTitle::kLogic;
constexpr auto R = ParmTitle::kRange;

const FormCase kCases[] = {
    {"HeightBlank", {}, Edit(F::EntryHeight, ""), "Invalid entry height", R, 0, "txtEntryHeight"},
    {"HeightLetters", {}, Edit(F::EntryHeight, "abc"), "Invalid entry height", R, 0, "txtEntryHeight"},
    {"HeightLeadingNumber", {}, Edit(F::EntryHeight, "12ft"), nullptr},
    {"HeightAndDepthZeroNamesHeightOnly",
     {},
     [](ParameterForm& f) {
       // Both are invalid; height is checked before depth, so only height is named.
       f.EditText(F::EntryHeight, "0");
       f.EditText(F::DepthCover, "0");
     },
     "Invalid entry height",
     R,
     0,
     "txtEntryHeight"},
    {"DepthZero", {}, Edit(F::DepthCover, "0"), "Invalid depth of cover", R, 0, "txtDepthCover"},
    {"AngleBlank", {}, Edit(F::XcutAngle, ""), "Blank field not allowed", R, 0, "txtXcutAngle"},
    {"AngleBelowRange",
     {},
     Edit(F::XcutAngle, "29.9"),
     "Value '29.9' is outside input range\r\nValid range is: 30-90",
     R,
     0,
     "txtXcutAngle"},
    {"AngleTrimmedInMessage",
     {},
     Edit(F::XcutAngle, " 91 "),
     "Value '91' is outside input range\r\nValid range is: 30-90",
     R,
     0,
     "txtXcutAngle"},
    {"AngleLowerBound", {}, Edit(F::XcutAngle, "30"), nullptr},
    {"SpacingEqualsWidth",
     {},
     Edit(F::XcutSpacing, "18"),
     "Invalid crosscut spacing",
     R,
     0,
     "txtXcutSpacing"},
    {"SpacingLeavesNoPillarAtAngle",
     {},
     [](ParameterForm& f) {
       // A spacing of 30 is not refused by the width test alone, but at a 30 degree angle with
       // centres of 60 it is.
       f.EditText(F::XcutAngle, "30");
       f.EditText(F::XcutSpacing, "30");
       for (int i = 1; i <= 3; ++i) f.EditText(CenterField(i), "60");
     },
     "Invalid crosscut spacing",
     R,
     0,
     "txtXcutSpacing"},
    {"CoalZero", {}, Edit(F::CoalStrength, "0"), "Invalid in situ coal strength", R, 1, "txtCoalStrength"},
    {"UnitWeightNegative",
     {},
     Edit(F::UnitWeight, "-1"),
     "Invalid overburden unit weight",
     R,
     1,
     "txtUnitWeight"},
    {"AMZZeroTyped", [](ProjectParms& p) { Auto(p, 0, 1); }, Edit(F::BreadthAMZ, "0"),
     "Invalid breadth of AMZ", R, 1, "txtBreadthAMZ"},
    {"AMZZeroComputedFocusesItsBox",
     {},
     [](ParameterForm& f) {
       // A seam thinner than the cover, so that the depth passes and its AMZ breadth of 0 fails.
       f.EditText(F::EntryHeight, "0.005");
       // With AutoAMZ ticked the computed breadth of 0 fails, and focus goes to the tick box
       // rather than the locked text field.
       f.EditText(F::DepthCover, "0.01");
     },
     "Invalid breadth of AMZ",
     R,
     1,
     "chkAMZ"},
    {"ArchBelowFloor", [](ProjectParms& p) { Auto(p, 1, 0); }, Edit(F::ArchFactor, "0.279"),
     "Invalid Arch Factor", R, 1, "txtArchFactor"},
    {"ArchAboveOne", [](ProjectParms& p) { Auto(p, 1, 0); }, Edit(F::ArchFactor, "1.01"),
     "Invalid Arch Factor", R, 1, "txtArchFactor"},
    {"ArchBoundsPass", [](ProjectParms& p) { Auto(p, 1, 0); }, Edit(F::ArchFactor, "0.28"), nullptr},
    {"RowCWithoutWidth",
     {},
     [](ParameterForm& f) { f.SetLeaveRow(2, true); },
     "Invalid Pillar Width for Row C",
     R,
     2,
     "txtWidthC"},
    {"RowDWithoutWidth",
     {},
     [](ParameterForm& f) { f.SetLeaveRow(3, true); },
     "Invalid Pillar Width for Row D",
     R,
     2,
     "txtWidthD"},
    {"RowASlabTypedAfterTick",
     {},
     [](ParameterForm& f) {
       // Row A is ticked before the slab cut is typed, so the refusal comes from Validate under a
       // logic title.
       f.ChooseLoadingCondition(2);
       f.SetLeaveRow(0, true);
       f.EditText(F::SlabcutFirstGob, "5");
     },
     "Cannot take slab cut from first side barrier when Row A pillars are left",
     L,
     2,
     "txtSlabcutFirstGob"},
    {"RowBSlabInHiddenFrameFocusesCondition",
     {},
     [](ParameterForm& f) {
       f.SetLeaveRow(1, true);
       f.EditText(F::SlabcutSecondGob, "5");
       // Condition 2 hides the second gob's frame; the slab check still runs, and focus goes to
       // the condition option that would show it.
       f.ChooseLoadingCondition(2);
     },
     "Cannot take slab cut from second side barrier when Row B pillars are left",
     L,
     2,
     "optAnal2"},
    {"RowASlabZeroPasses",
     {},
     [](ParameterForm& f) {
       f.ChooseLoadingCondition(2);
       f.SetLeaveRow(0, true);
     },
     nullptr},
    {"ActiveExtentHiddenUnderDevelopment",
     {},
     [](ParameterForm& f) {
       f.EditText(F::ExtentActiveGob, "-1");
       // The active extent is checked even under condition 0, which hides its frame, so focus goes
       // to that condition's option.
       f.ChooseLoadingCondition(0);
     },
     "Invalid extent of active gob",
     R,
     2,
     "optAnal0"},
    {"ActiveAngleAbove90",
     {},
     Edit(F::AbutmentAngleActiveGob, "91"),
     "Invalid abutment angle of active gob",
     R,
     2,
     "txtAbutmentAngleActiveGob"},
    {"ActiveAngleZeroWhereUsed",
     {},
     [](ParameterForm& f) {
       f.ChooseLoadingCondition(1);
       // An angle of 0 fails under condition 1, where the active gob is used; under condition 0 it
       // passes.
       f.EditText(F::AbutmentAngleActiveGob, "0");
     },
     "Invalid abutment angle of active gob",
     R,
     2,
     "txtAbutmentAngleActiveGob"},
    {"ActiveAngleZeroUnusedPasses",
     {},
     [](ParameterForm& f) {
       f.ChooseLoadingCondition(0);
       f.EditText(F::AbutmentAngleActiveGob, "0");
     },
     nullptr},
    {"FirstExtentSkippedUnderOneSection",
     {},
     [](ParameterForm& f) {
       f.ChooseLoadingCondition(1);
       // Unlike the active extent, the first gob's extent is not checked under condition 1.
       f.EditText(F::ExtentFirstGob, "-1");
     },
     nullptr},
    {"FirstExtentNegative",
     {},
     [](ParameterForm& f) {
       f.ChooseLoadingCondition(2);
       f.EditText(F::ExtentFirstGob, "-1");
     },
     "Invalid extent of first gob",
     R,
     2,
     "txtExtentFirstGob"},
    {"FirstAngleZero",
     {},
     Edit(F::AbutmentAngleFirstGob, "0"),
     "Invalid abutment angle of first gob",
     R,
     2,
     "txtAbutmentAngleFirstGob"},
    {"FirstBarrierNegative",
     {},
     Edit(F::BarrierFirstGob, "-1"),
     "Invalid extent of barrier of first gob",
     R,
     2,
     "txtBarrierFirstGob"},
    {"FirstSlabAboveBarrier",
     {},
     Edit(F::SlabcutFirstGob, "101"),
     "Invalid extent of slab cut in barrier of first gob",
     R,
     2,
     "txtSlabcutFirstGob"},
    {"FirstSlabEqualsBarrier", {}, Edit(F::SlabcutFirstGob, "100"), nullptr},
    {"SecondExtentCarriesLogicTitle",
     {},
     Edit(F::ExtentSecondGob, "-1"),
     "Invalid extent of second gob",
     L,
     2,
     "txtExtentSecondGob"},
    {"SecondExtentSkippedUnderOneSideGob",
     {},
     [](ParameterForm& f) {
       f.EditText(F::ExtentSecondGob, "-1");
       // Under condition 2 the second gob's extent is skipped, though under 3 its failure carries
       // a logic title.
       f.ChooseLoadingCondition(2);
     },
     nullptr},
    {"SecondAngleZero",
     {},
     Edit(F::AbutmentAngleSecondGob, "0"),
     "Invalid abutment angle of second gob",
     R,
     2,
     "txtAbutmentAngleSecondGob"},
    {"SecondBarrierNegative",
     {},
     Edit(F::BarrierSecondGob, "-2"),
     "Invalid extent of barrier of second gob",
     R,
     2,
     "txtBarrierSecondGob"},
    {"SecondSlabAboveBarrier",
     {},
     Edit(F::SlabcutSecondGob, "100.5"),
     "Invalid extent of slab cut in barrier of second gob",
     R,
     2,
     "txtSlabcutSecondGob"},
    {"CentreZeroTestedBeforeNext",
     {},
     [](ParameterForm& f) {
       f.EditText(CenterField(1), "0");
       // Centres are checked in order, so centre 1's 0 is named before centre 2's 10.
       f.EditText(CenterField(2), "10");
     },
     "Invalid entry spacing",
     R,
     0,
     "txtXcutCenters1"},
    {"CentreNotAboveWidth",
     {},
     Edit(CenterField(2), "18"),
     "Entry spacing should be more than Entry Width",
     R,
     0,
     "txtXcutCenters2"},
    {"StoredEntryCountOutOfRange", [](ProjectParms& p) { p.NumberEntries = 11; }, {}, nullptr},
    // The model refuses rows A and B that leave no pillar row; the form refuses them first.
    {"RowsAAndBLeaveNoPillarRow",
     [](ProjectParms& p) {
       // Both slab cuts are zero so the row and slab check passes, and the failure comes from the
       // pillar-row test.
       p.NumberEntries = 3;
       p.LeaveRowA = p.LeaveRowB = 1;
       p.SlabcutFirstGob = p.SlabcutSecondGob = 0;
     },
     {},
     "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, or add an "
     "entry",
     L,
     2,
     "chkRowA"},
    {"OneOfTwoRowsLeftPasses",
     [](ProjectParms& p) {
       p.NumberEntries = 3;
       p.LeaveRowA = 1;
       // One of the two rows left with three entries passes.
       p.SlabcutFirstGob = 0;
     },
     {},
     nullptr},
    // Last, as the model: slab cuts that leave a retreat load negative name their cause.
    {"SlabCutsTooWideForTheCoverFocusTheFirstCut",
     [](ProjectParms& p) { p.SlabcutFirstGob = p.SlabcutSecondGob = 30; }, Edit(F::DepthCover, "100"),
     "The slab cuts (60 ft) are too wide for the front abutment at this depth of cover and abutment angle: "
     "the "
     "load left for the remnant barriers would be negative. Take narrower slab cuts or enter a larger "
     "abutment "
     "angle of the active gob.",
     R, 2, "txtSlabcutFirstGob"},
    {"ShortActiveGobFocusesItsExtent", [](ProjectParms& p) { p.SlabcutFirstGob = p.SlabcutSecondGob = 10; },
     Edit(F::ExtentActiveGob, "37"),
     "The extent of the active gob (37 ft) is too short for the slab cuts (20 ft): the load left for the "
     "remnant barriers would be negative. Enter a longer extent of the active gob or take narrower slab "
     "cuts.",
     R, 2, "txtExtentActiveGob"},
    // The laminated library refuses a row without its side gob, even one hidden by the condition.
    {"LaminatedRowCWithoutFirstSideGobFocusesTheCondition",
     [](ProjectParms& p) {
       p.OverburdenModel = 1;
       p.LeaveRowC = 1;
       // A laminated model with row C ticked and a width; condition 1 hides row C, yet the check
       // still fails and focuses the condition option.
       p.WidthRowC = 40;
     },
     [](ParameterForm& f) { f.ChooseLoadingCondition(1); },
     "Cannot leave Row C pillars without a first side gob", L, 2, "optAnal1"},
    // A shallow panel of long pillars that no crosscut angle lets the laminated library lay out:
    // the message and the focus go to the depth of cover.
    {"LaminatedLongPillarsUnderShallowCoverFocusTheDepth",
     [](ProjectParms& p) {
       // A laminated two side gob example made shallow with long pillars; the expected message
       // gives the limits the form computes.
       p = test::Laminated(test::RetreatTwoSideGobsExample(), 1);
       p.NumberEntries = 8;
       for (int i = 1; i <= 7; ++i) p.EntryCenters[i] = 150;
       p.EntryWidth = 20;
       p.XcutSpacing = 150;
       p.DepthCover = 37;
       p.BreadthAMZ = 30;
     },
     {},
     "Invalid depth of cover\r\nUnder the laminated model no crosscut angle computes for this panel at this "
     "depth of cover: the model reaches below the panel by a distance that grows with the cover, here too "
     "short to hold the pillars whose values are read. The depth of cover must be at least 52.61 ft, or the "
     "crosscut spacing at most 119.37 ft",
     R,
     0,
     "txtDepthCover"},
};

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Checks, ValidationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputRangeMessageTest, BoundsPassAndBlanksAreBlank) {
  // The bounds are inclusive, and text with a leading number is read by that number.
  EXPECT_FALSE(InputRangeMessage("90", 30, 90));
  EXPECT_FALSE(InputRangeMessage("30abc", 30, 90));
  // Text of spaces counts as blank; text without a number is quoted in the range message.
  EXPECT_EQ(*InputRangeMessage("   ", 30, 90), "Blank field not allowed");
  EXPECT_EQ(*InputRangeMessage("abc", 30, 90), "Value 'abc' is outside input range\r\nValid range is: 30-90");
}

}  // namespace
}  // namespace kovra
