// The parameter form's rules: warnings, derived values, change test, frames, rows and commands.
#include "app/project/parameterform.h"

#include <gtest/gtest.h>

#include "app/project/unitfactors.h"
#include "parameterform_support.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using F = ParmField;
using test::SamplePanel;

// A new project of `units` with a panel typed in; coal strength and unit weight untouched.
ProjectParms NewPanel(int units) {
  // Everything the panel needs is typed in, while coal strength and unit weight keep the values
  // NewProjectParms chose, so each unit system's defaults go through the change test untouched.
  ProjectParms p = NewProjectParms(units);
  p.EntryHeight = 2;
  p.DepthCover = 300;
  p.EntryWidth = 6;
  p.XcutSpacing = 24;
  p.EntryCenters[1] = 24;
  // Preset to what the form computes for a depth of 300, so UnchangedFormStoresNothing sees no
  // difference; 48 is the metric result for that depth, also expected in the derived cases.
  p.BreadthAMZ = units == UnitSystem::kMetric ? 48 : 87;
  p.ArchFactor = 0.29f;  // 1 - 0.28 ln(300 / 24)
  return p;
}

// Each test drives one form over one ProjectState, with a recording presenter that scripts Yes/No
// answers and keeps every box shown.
class FormTest : public ::testing::Test {
protected:
  // Units are set before the record and Load so the form reads the record in that system; the
  // boxes Load shows are then dropped, though its history line stays for tests to read.
  void Open(const ProjectParms& p, int units = UnitSystem::kEnglish) {
    state.Units = units;
    state.ProjParms = p;
    form.Load();
    fx.presenter.boxes.clear();
  }
  // The same unit system goes into the default record and into the state, so NewProjectParms'
  // defaults are read in the system they were made for.
  void OpenNew(int units) { Open(NewProjectParms(units), units); }
  std::string Text(ParmField f) const { return form.Field(f).text; }

  test::MessagesFixture fx;
  ProjectState state;
  // fx and state are declared before form and so are built before it is built from them.
  ParameterForm form{state, fx.messages};
};

// ---- load ----------------------------------------------------------------------------

TEST_F(FormTest, NewProjectShowsDefaultsInEachUnitSystem) {
  OpenNew(UnitSystem::kEnglish);
  // Loaded defaults keep a trailing point; the metric values below are the same defaults shown to
  // two decimals, and metric unit weight is stored as 162 / kPcfPerKNPerM3 (see
  // RetypedRoundedValueIsStoredAsTyped).
  EXPECT_EQ(Text(F::CoalStrength), "900.");
  EXPECT_EQ(Text(F::UnitWeight), "162.");
  EXPECT_EQ(Text(F::AbutmentAngleFirstGob), "21");
  EXPECT_EQ(Text(F::BreadthAMZ), "0");  // computed from the empty depth
  EXPECT_EQ(Text(F::ArchFactor), "1");  // no panel width
  EXPECT_FALSE(form.Field(F::BreadthAMZ).enabled);
  EXPECT_EQ(form.NumberEntries(), 2);
  EXPECT_EQ(form.Tab(), 0);
  // Load writes this line to the history, and it survives Open's clearing of boxes.
  EXPECT_EQ(fx.HistoryLines().back(), "Editing Project Parameters");

  // Loading again on the same form replaces every field, so the metric defaults show without a new
  // form.
  OpenNew(UnitSystem::kMetric);
  EXPECT_EQ(Text(F::CoalStrength), "6.21");
  EXPECT_EQ(Text(F::UnitWeight), "25.45");
}

TEST_F(FormTest, LoadingIsSilentForTwoSideGobsAndManualBoxes) {
  ProjectParms p = SamplePanel();
  p.LoadingCondition = 3;
  p.AutoAMZ = 0;
  p.AutoArch = 0;
  p.AbutmentAngleActiveGob = 25;
  state.ProjParms = p;
  // Load is called directly rather than through Open, so any box it raised would still be recorded
  // and the empty check means something.
  form.Load();
  EXPECT_TRUE(fx.presenter.boxes.empty());
  // Condition 3 is the one that shows the second gob's frame; the matching user choice warns
  // (SwitchingConditionKeepsRowBoxesAndShowsThemAgain) but loading does not.
  EXPECT_TRUE(form.Field(F::ExtentSecondGob).visible);
}

// ---- advisory warnings -----------------------------------------------------------------

struct WarningCase {
  // 0 is English and 1 is metric, as the cases' default values show.
  int units;
  ParmField field;
  const char* text;
  const char* warning;  // nullptr: none
};

class WarningTest : public FormTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningTest, LeavingFieldWarnsOnlyAwayFromDatabaseValue) {
  const WarningCase& c = GetParam();
  OpenNew(c.units);
  form.EditText(c.field, c.text);
  // Boxes raised while typing are dropped, so only what LeaveField shows is counted.
  fx.presenter.boxes.clear();
  form.LeaveField(c.field);
  if (!c.warning) {
    EXPECT_TRUE(fx.presenter.boxes.empty());
    return;
  }
  ASSERT_EQ(fx.presenter.boxes.size(), 1u);
  EXPECT_EQ(fx.presenter.boxes[0].prompt, std::string("Warning: ") + c.warning);
  // Warnings are plain OK boxes under the program title, not under a dialog prefix.
  EXPECT_EQ(fx.presenter.boxes[0].style, MsgStyle::kOk);
  EXPECT_EQ(fx.presenter.boxes[0].title, "KOVRA-NEMBA");
  EXPECT_EQ(Text(c.field), c.text) << "the value stays";
}

// A warning comes only when the text read differs from the default: 900.0 equals 900 and is
// silent, 25.45 matches the shown metric unit weight but 25.446 does not, a blank abutment angle
// warns, and entry height never warns.
INSTANTIATE_TEST_SUITE_P(
    Fields, WarningTest,
    ::testing::Values(WarningCase{0, F::CoalStrength, "6.21", ParameterForm::kCoalStrengthWarning},
                      WarningCase{0, F::CoalStrength, "900.0", nullptr},
                      WarningCase{1, F::CoalStrength, "6.21", nullptr},
                      WarningCase{1, F::CoalStrength, "900", ParameterForm::kCoalStrengthWarning},
                      WarningCase{0, F::UnitWeight, "162", nullptr},
                      WarningCase{0, F::UnitWeight, "150", ParameterForm::kUnitWeightWarning},
                      WarningCase{1, F::UnitWeight, "25.45", nullptr},
                      WarningCase{1, F::UnitWeight, "25.446", ParameterForm::kUnitWeightWarning},
                      WarningCase{0, F::AbutmentAngleActiveGob, "21", nullptr},
                      WarningCase{0, F::AbutmentAngleFirstGob, "21.5", ParameterForm::kAbutmentWarning},
                      WarningCase{1, F::AbutmentAngleSecondGob, "", ParameterForm::kAbutmentWarning},
                      WarningCase{0, F::EntryHeight, "3", nullptr}));

TEST_F(FormTest, UntickingAutomaticBoxesWarnsAndFreesTheField) {
  OpenNew(UnitSystem::kEnglish);
  // Each unticked box warns once, in the order unticked, and frees its text field for typing.
  form.SetAutoAMZ(false);
  form.SetAutoArch(false);
  EXPECT_EQ(fx.presenter.Prompts(),
            (std::vector<std::string>{std::string("Warning: ") + ParameterForm::kAutoAMZWarning,
                                      std::string("Warning: ") + ParameterForm::kAutoArchWarning}));
  EXPECT_TRUE(form.Field(F::BreadthAMZ).enabled);
  EXPECT_TRUE(form.Field(F::ArchFactor).enabled);

  ProjectParms p = NewProjectParms(0);
  p.AutoAMZ = 0;
  p.AutoArch = 0;
  Open(p);  // unticked while loading: silent
  EXPECT_TRUE(fx.presenter.boxes.empty());
}

// ---- derived values ------------------------------------------------------------------------

struct DerivedCase {
  // units is 0 for English and 1 for metric; centres are the spacings typed in order, one fewer
  // than the number of entries.
  int units;
  const char* depth;
  std::vector<const char*> centres;
  const char* amz;
  const char* arch;
};

class DerivedTest : public FormTest, public ::testing::WithParamInterface<DerivedCase> {};

TEST_P(DerivedTest, AMZAndArchFactorFollowDepthAndCentres) {
  const DerivedCase& c = GetParam();
  OpenNew(c.units);
  // The entry count is chosen first so every centre field exists, and the depth is typed last, so
  // the derived values are read with every input in place.
  form.ChooseNumberEntries(static_cast<int>(c.centres.size()) + 1);
  for (std::size_t i = 0; i < c.centres.size(); ++i)
    form.EditText(CenterField(static_cast<int>(i) + 1), c.centres[i]);
  form.EditText(F::DepthCover, c.depth);
  EXPECT_EQ(Text(F::BreadthAMZ), c.amz);
  EXPECT_EQ(Text(F::ArchFactor), c.arch);
}

// The arch values follow the formula in NewPanel with the sum of centres as width: 1000 over 240
// gives 0.6. It is 1 when depth minus 80 ft is below that width and never below 0.28; an invalid
// depth gives 0 and 1, and a negative width gives 1. The AMZ breadth depends on the depth alone:
// 1000 gives 158 with three or five centres or a negative one.
INSTANTIATE_TEST_SUITE_P(
    BothUnits, DerivedTest,
    ::testing::Values(DerivedCase{0, "1000", {"80", "80", "80"}, "158", "0.6"},
                      DerivedCase{0, "500", {"150", "150"}, "112", "0.86"},
                      DerivedCase{0, "350", {"150", "150"}, "94", "1"},  // 350 - 80 < 300
                      DerivedCase{0, "5000", {"20"}, "354", "0.28"},     // the floor
                      DerivedCase{0, "1000", {"100", "100", "100", "100", "100"}, "158", "0.81"},
                      DerivedCase{1, "300", {"24", "24", "24"}, "48", "0.6"},
                      DerivedCase{1, "100", {"30"}, "28", "0.66"},  // 80 ft, not 80 m
                      DerivedCase{0, "-5", {"80"}, "0", "1"},
                      DerivedCase{0, "1e999", {"80"}, "0", "1"},      // overflowing text
                      DerivedCase{0, "1000", {"-80"}, "158", "1"}));  // no logarithm of a negative width

TEST_F(FormTest, ExtractionRatioFollowsGeometry) {
  ProjectParms p = SamplePanel();
  Open(p);
  // The ratio is text to one decimal; at a crosscut angle of 0 it is the empty string rather than
  // a number.
  EXPECT_EQ(form.ExtractionRatio(), "39.9");
  EXPECT_FLOAT_EQ(form.PlanPanelWidth(), 240.0f);
  form.EditText(F::XcutAngle, "60");
  EXPECT_EQ(form.ExtractionRatio(), "42.6");
  form.EditText(F::XcutAngle, "0");
  EXPECT_EQ(form.ExtractionRatio(), "");

  // With AutoAMZ off, the stored breadth of 100 stays instead of one computed from depth.
  p.AutoAMZ = 0;
  p.BreadthAMZ = 100;
  p.XcutSpacing = 100;
  p.EntryWidth = 20;
  p.EntryCenters[1] = 60;
  p.EntryCenters[2] = 70;
  Open(p);
  EXPECT_EQ(form.ExtractionRatio(), "42.9");
}

TEST_F(FormTest, EqualSpacingCopiesFirstCentreAndLocksTheOthers) {
  OpenNew(UnitSystem::kEnglish);
  // Five entries give four centres; the 90 typed into centre 3 is overwritten when equal spacing
  // is ticked.
  form.ChooseNumberEntries(5);
  form.EditText(CenterField(1), "70");
  form.EditText(CenterField(3), "90");
  form.SetEqualSpacing(true);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(Text(CenterField(i)), "70");
    EXPECT_FALSE(form.Field(CenterField(i)).enabled);
  }
  EXPECT_TRUE(form.Field(CenterField(1)).enabled);
  // While the box is ticked, each edit of centre 1 is copied on to the locked centres.
  form.EditText(CenterField(1), "75");
  EXPECT_EQ(Text(CenterField(4)), "75");
  // Unticking unlocks the centres but leaves the copied values in them.
  form.SetEqualSpacing(false);
  EXPECT_TRUE(form.Field(CenterField(3)).enabled);
  EXPECT_EQ(Text(CenterField(3)), "75");
}

TEST_F(FormTest, FewerEntriesKeepStoredCentresBeyondTheCount) {
  ProjectParms p = NewProjectParms(0);
  p.NumberEntries = 6;
  for (int i = 1; i <= 5; ++i) p.EntryCenters[i] = 60 + i;
  Open(p);
  // Fewer entries hide centres from the new count up; FormRecord, built on the stored record,
  // keeps both the shown centres and the hidden stored ones.
  form.ChooseNumberEntries(3);
  EXPECT_TRUE(form.Field(CenterField(2)).visible);
  EXPECT_FALSE(form.Field(CenterField(3)).visible);
  const ProjectParms r = form.FormRecord(state.ProjParms);
  EXPECT_EQ(r.NumberEntries, 3);
  EXPECT_EQ(r.EntryCenters[2], 62);
  EXPECT_EQ(r.EntryCenters[5], 65);
}

TEST_F(FormTest, NewCentresStartWithFirstSpacing) {
  ProjectParms p = NewProjectParms(0);
  p.EntryCenters[1] = 80;
  Open(p);
  // The new project has two entries, so centre 3 is new and takes centre 1's value.
  form.ChooseNumberEntries(4);
  EXPECT_EQ(Text(CenterField(3)), "80");
}

// ---- change test and closing -------------------------------------------------------------

TEST_F(FormTest, UnchangedFormStoresNothing) {
  for (int units : {0, 1}) {
    Open(NewPanel(units), units);
    // Set true here so the test sees Ok leave it alone when nothing changed.
    state.ProjectSaved = true;
    const ProjectParms before = state.ProjParms;
    EXPECT_FALSE(form.ParmsChanged()) << "units " << units;
    EXPECT_TRUE(form.Ok());
    // Values shown rounded, such as the metric defaults, are compared as shown, so the record is
    // not rewritten by reading back its own text.
    EXPECT_EQ(state.ProjParms, before) << "a rounded value is stored unchanged";
    EXPECT_TRUE(state.ProjectSaved);
    // Ok sets ProjectHasData even when nothing is stored.
    EXPECT_TRUE(state.ProjectHasData);
    EXPECT_EQ(fx.HistoryLines().back(), "Project Parameters Not Modified");
  }
}

TEST_F(FormTest, SingleWidthsAndShortDecimalsCountAsUnchanged) {
  Open(SamplePanel());
  // The float width 40.3f is shown as 40.3; read back as text it still counts as unchanged.
  EXPECT_EQ(Text(F::WidthC), "40.3");
  EXPECT_FALSE(form.ParmsChanged());
}

TEST_F(FormTest, EditedFormIsStoredWithLogLine) {
  Open(SamplePanel());
  // Changing only the loading condition counts as an edit; the untouched float width is stored
  // back exactly, and the saved flag is cleared.
  form.ChooseLoadingCondition(1);
  EXPECT_TRUE(form.ParmsChanged());
  EXPECT_TRUE(form.Ok());
  EXPECT_EQ(state.ProjParms.LoadingCondition, 1);
  EXPECT_EQ(state.ProjParms.WidthRowC, 40.3f);
  EXPECT_FALSE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectEmpty);
  EXPECT_EQ(fx.HistoryLines().back(), "Project Parameters Modified");
}

TEST_F(FormTest, TypedArchFactorCountsAsChange) {
  ProjectParms p = SamplePanel();
  // With AutoArch off the arch factor is kept as typed, so typing a new one is a change.
  p.AutoArch = 0;
  Open(p);
  EXPECT_FALSE(form.ParmsChanged());
  form.EditText(F::ArchFactor, "0.7");
  EXPECT_TRUE(form.ParmsChanged());
  ASSERT_TRUE(form.Ok());
  EXPECT_EQ(state.ProjParms.ArchFactor, 0.7f);
}

TEST_F(FormTest, RetypedRoundedValueIsStoredAsTyped) {
  Open(NewPanel(UnitSystem::kMetric), UnitSystem::kMetric);
  // The metric coal strength shown as 6.21 is retyped as 6.2 and stored as typed, while the
  // untouched unit weight keeps its unrounded stored value.
  form.EditText(F::CoalStrength, "6.2");
  ASSERT_TRUE(form.Ok());
  EXPECT_EQ(state.ProjParms.CoalStrength, 6.2);
  EXPECT_EQ(state.ProjParms.UnitWeight, 162.0 / kPcfPerKNPerM3);
}

TEST_F(FormTest, OkWithInvalidFieldStaysOpenAndStoresNothing) {
  Open(SamplePanel());
  const ProjectParms before = state.ProjParms;
  // Text that is not a number fails the checks, so Ok returns false and the form stays open.
  form.EditText(F::EntryHeight, "abc");
  EXPECT_FALSE(form.Ok());
  EXPECT_EQ(state.ProjParms, before);
  // ProjectHasData is set only when Ok gets past the checks.
  EXPECT_FALSE(state.ProjectHasData);
}

TEST_F(FormTest, OkOverALeaveWarningStillClosesInOneStep) {
  Open(SamplePanel());
  form.EditText(F::CoalStrength, "800");
  // Ok is given the field being left, so its leave warning is shown and the values are still
  // stored in the same call.
  EXPECT_TRUE(form.Ok(F::CoalStrength));
  EXPECT_EQ(fx.presenter.Prompts().front(), std::string("Warning: ") + ParameterForm::kCoalStrengthWarning);
  EXPECT_EQ(state.ProjParms.CoalStrength, 800);
}

TEST_F(FormTest, CancelAsksBeforeDiscardingChanges) {
  Open(SamplePanel());
  const ProjectParms before = state.ProjParms;
  form.EditText(F::EntryHeight, "8");
  // One scripted No; once the script is empty the fixture answers Yes, which the second Cancel
  // uses.
  fx.presenter.answers = {MsgResult::kNo};
  EXPECT_FALSE(form.Cancel());
  ASSERT_EQ(fx.presenter.Prompts(),
            std::vector<std::string>{"Changes in Input Data will be discarded. Proceed?"});
  EXPECT_EQ(fx.presenter.boxes[0].style, MsgStyle::kYesNo);
  EXPECT_EQ(Text(F::EntryHeight), "8");
  EXPECT_TRUE(form.Cancel());  // Yes
  EXPECT_EQ(state.ProjParms, before);
  EXPECT_EQ(fx.HistoryLines().back(), "Project Parameters Not Modified");
}

// Asked ahead of a close that would stop the form's run: a No keeps the edit
// and the next Cancel asks again; a Yes is the Cancel's answer, not asked twice.
TEST_F(FormTest, TheDiscardQuestionAskedAheadIsCancelsAnswer) {
  Open(SamplePanel());
  const ProjectParms before = state.ProjParms;
  form.EditText(F::EntryHeight, "8");
  // The three answers go in turn to ConfirmDiscard, then Cancel, then ConfirmDiscard; the final
  // Cancel asks nothing, so three prompts are recorded.
  fx.presenter.answers = {MsgResult::kNo, MsgResult::kNo, MsgResult::kYes};
  EXPECT_FALSE(form.ConfirmDiscard());
  EXPECT_EQ(Text(F::EntryHeight), "8");
  EXPECT_FALSE(form.Cancel()) << "a No is no answer for later";
  EXPECT_TRUE(form.ConfirmDiscard());
  EXPECT_TRUE(form.Cancel());
  const std::string discard = "Changes in Input Data will be discarded. Proceed?";
  EXPECT_EQ(fx.presenter.Prompts(), (std::vector<std::string>{discard, discard, discard}));
  EXPECT_EQ(state.ProjParms, before);
}

TEST_F(FormTest, CancelWithoutChangesOrWithoutOptionClosesAtOnce) {
  Open(SamplePanel());
  // With nothing changed neither call asks anything.
  EXPECT_TRUE(form.ConfirmDiscard());
  EXPECT_TRUE(form.Cancel());
  // A form built with options of 0 never asks before discarding; the stored height stays at 7.
  ParameterForm quiet(state, fx.messages, ParameterFormOptions{0});
  quiet.Load();
  quiet.EditText(F::EntryHeight, "8");
  fx.presenter.boxes.clear();
  EXPECT_TRUE(quiet.ConfirmDiscard());
  EXPECT_TRUE(quiet.Cancel());
  EXPECT_TRUE(fx.presenter.boxes.empty());
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);
}

// ---- loading condition, rows and schematic ------------------------------------------------

TEST(RetreatVisibilityTest, FramesPerLoadingCondition) {
  struct Row {
    int lc;
    RetreatVisibility v;
  };
  // Each condition adds frames: 1 shows the bleeder and active gob, 2 adds row C with its width
  // and the first gob, 3 adds row D and the second gob; under these arguments row D's width stays
  // hidden.
  const Row rows[] = {
      {0, {false, false, false, false, false, false, false, false}},
      {1, {true, false, false, false, false, true, false, false}},
      {2, {true, true, true, false, false, true, true, false}},  // row C ticked shows its width
      {3, {true, true, true, true, false, true, true, true}},
  };
  for (const Row& r : rows) {
    const RetreatVisibility v = RetreatVisibilityFor(r.lc, 1, 0);
    EXPECT_EQ(v.bleeder, r.v.bleeder) << r.lc;
    EXPECT_EQ(v.rowC, r.v.rowC) << r.lc;
    EXPECT_EQ(v.widthC, r.v.widthC) << r.lc;
    EXPECT_EQ(v.rowD, r.v.rowD) << r.lc;
    EXPECT_EQ(v.widthD, r.v.widthD) << r.lc;
    EXPECT_EQ(v.activeGob, r.v.activeGob) << r.lc;
    EXPECT_EQ(v.firstGob, r.v.firstGob) << r.lc;
    EXPECT_EQ(v.secondGob, r.v.secondGob) << r.lc;
  }
}

TEST(SchematicIndexTest, PictureForConditionAndRows) {
  EXPECT_EQ(SchematicIndex(0, {1, 1, 1, 1}), 0);
  EXPECT_EQ(SchematicIndex(1, {0, 0, 1, 1}), 1);
  EXPECT_EQ(SchematicIndex(1, {1, 1, 0, 0}), 4);
  EXPECT_EQ(SchematicIndex(2, {1, 0, 1, 0}), 10);
  EXPECT_EQ(SchematicIndex(2, {0, 1, 0, 1}), 7);
  EXPECT_EQ(SchematicIndex(3, {1, 1, 1, 1}), 28);
  EXPECT_EQ(SchematicIndex(3, {0, 0, 1, 0}), 17);
  EXPECT_EQ(SchematicIndex(3, {0, 0, 0, 1}), 21);
  EXPECT_EQ(SchematicIndex(3, {0, 0, 1, 1}), 25);
  // A row value other than 0 or 1 gives picture 0, as condition 0 does.
  EXPECT_EQ(SchematicIndex(3, {2, 0, 0, 0}), 0);
}

TEST_F(FormTest, SwitchingConditionKeepsRowBoxesAndShowsThemAgain) {
  ProjectParms p = SamplePanel();
  p.LoadingCondition = 3;
  p.BarrierSecondGob = 50;
  p.LeaveRowD = 1;
  p.WidthRowD = 30;
  Open(p);
  EXPECT_TRUE(form.Field(F::WidthD).visible);
  // Condition 1 hides the frame of row C and its width but keeps the tick, so returning to 3 shows
  // both widths again.
  form.ChooseLoadingCondition(1);
  EXPECT_FALSE(form.Visibility().rowC);
  EXPECT_FALSE(form.Field(F::WidthC).visible);
  EXPECT_FALSE(form.Field(F::ExtentSecondGob).visible);
  EXPECT_EQ(form.LeaveRow(2), 1);
  EXPECT_EQ(form.Schematic(), 1 + 2);  // row B only
  form.ChooseLoadingCondition(3);
  EXPECT_TRUE(form.Field(F::WidthC).visible);
  EXPECT_TRUE(form.Field(F::WidthD).visible);
  // Only the move back to two side gobs warns; the move to condition 1 is silent.
  EXPECT_EQ(fx.presenter.Prompts(),
            std::vector<std::string>{std::string("Warning: ") + ParameterForm::kTwoSideGobsWarning});
}

TEST_F(FormTest, RowsAAndBRefusedWithSlabCutUnderEveryCondition) {
  ProjectParms p = SamplePanel();
  p.LoadingCondition = 1;
  p.LeaveRowB = 0;
  // Even a slab cut of 0.5 blocks its row, and both rows are refused under condition 1.
  p.SlabcutFirstGob = 0.5;
  p.SlabcutSecondGob = 2;
  Open(p);
  form.SetLeaveRow(0, true);
  form.SetLeaveRow(1, true);
  EXPECT_EQ(fx.presenter.Prompts(),
            (std::vector<std::string>{
                "Cannot leave Row A pillars when a slab cut is taken from the first side barrier",
                "Cannot leave Row B pillars when a slab cut is taken from the second side barrier"}));
  EXPECT_EQ(form.LeaveRow(0), 0);
  EXPECT_EQ(form.LeaveRow(1), 0);
  // With the first slab cut at 0, row A can be ticked.
  form.EditText(F::SlabcutFirstGob, "0");
  form.SetLeaveRow(0, true);
  EXPECT_EQ(form.LeaveRow(0), 1);
}

TEST_F(FormTest, StoredRowAWithSlabCutIsRefusedOnLoadAndNamedOnce) {
  ProjectParms p = SamplePanel();
  p.LeaveRowA = 1;
  p.SlabcutFirstGob = 5;
  state.ProjParms = p;
  // Load is called directly so the refusal's box stays recorded; the stored tick is cleared as it
  // loads.
  form.Load();
  EXPECT_EQ(fx.presenter.Prompts(),
            std::vector<std::string>{
                "Cannot leave Row A pillars when a slab cut is taken from the first side barrier"});
  EXPECT_EQ(form.LeaveRow(0), 0);
  EXPECT_TRUE(form.ParmsChanged()) << "the untick the user was told of is a change";
}

TEST_F(FormTest, BarrierWidthEnablesRowBox) {
  Open(SamplePanel());
  ASSERT_EQ(form.LeaveRow(2), 1);
  // A blank barrier unticks row C, disables its box and hides its width.
  form.EditText(F::BarrierFirstGob, "");
  EXPECT_EQ(form.LeaveRow(2), 0);
  EXPECT_FALSE(form.RowEnabled(2));
  EXPECT_FALSE(form.Field(F::WidthC).visible);
  // A number in the barrier, 100 or even -5, enables the box again without ticking it.
  form.EditText(F::BarrierFirstGob, "100");
  EXPECT_TRUE(form.RowEnabled(2));
  EXPECT_EQ(form.LeaveRow(2), 0);
  form.EditText(F::BarrierFirstGob, "-5");
  EXPECT_TRUE(form.RowEnabled(2));
}

// ---- Results and View Plan -----------------------------------------------------------------

TEST_F(FormTest, ResultsFillWorkingRecordAndRunChosenModel) {
  Open(SamplePanel());
  form.EditText(F::EntryHeight, "8");
  std::vector<int> runs;
  // The first function is the check and the second runs the chosen model; here the model succeeds
  // only if it sees the form's height of 8 in CalcParms.
  ResultsCommand command{[](ProjectState&) { return true; },
                         [&runs](ProjectState& s, int model) {
                           runs.push_back(model);
                           return s.CalcParms.EntryHeight == 8;
                         }};
  EXPECT_TRUE(form.Results(command));
  EXPECT_EQ(runs, std::vector<int>{0});
  EXPECT_EQ(state.ProjParms.EntryHeight, 7) << "the stored project waits for OK";
  // Results also fills the plan rows the view draws.
  EXPECT_FLOAT_EQ(form.PlanRows().RowXcutSpacing[3], 80.0f);
  EXPECT_FLOAT_EQ(form.PlanRows().RowXcutAngle, 90.0f);

  form.ChooseOverburdenModel(2);
  // Model 2 first asks the laminated question; a No stops before the model runs, though CalcParms
  // already holds model 2.
  fx.presenter.answers = {MsgResult::kNo};
  EXPECT_FALSE(form.Results(command));
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(fx.presenter.Prompts().back(), ParameterForm::kLaminatedQuestion);
  EXPECT_EQ(state.CalcParms.OverburdenModel, 2);
  // The script is now empty, so the question is answered Yes and model 2 runs.
  EXPECT_TRUE(form.Results(command));
  EXPECT_EQ(runs.back(), 2);
}

TEST_F(FormTest, ResultsStopAtFailedCheckOrModelSetUp) {
  Open(SamplePanel());
  bool ran = false;
  ResultsCommand refuse{[](ProjectState&) { return false; },
                        [&ran](ProjectState&, int) { return ran = true; }};
  // A failed check stops Results before the model function is called.
  EXPECT_FALSE(form.Results(refuse));
  EXPECT_FALSE(ran);
  form.EditText(F::DepthCover, "0");
  // CalcParms is reset so that any copy ViewPlan made would show.
  state.CalcParms = {};
  EXPECT_FALSE(form.ViewPlan());
  EXPECT_EQ(state.CalcParms.DepthCover, 0) << "nothing copied before the checks pass";
  EXPECT_EQ(form.FocusTarget(), "txtDepthCover");
}

}  // namespace
}  // namespace kovra
