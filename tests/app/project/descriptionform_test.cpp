// The project description dialog: texts, unit-system lock and the reset on a unit change.
#include "app/project/descriptionform.h"

#include <gtest/gtest.h>

#include "app/project/unitfactors.h"
#include "parameterform_support.h"

namespace kovra {
namespace {

// Members initialise in declaration order, so fx and state exist before dialog is built from them,
// and each test starts from a fresh project.
class DescriptionTest : public ::testing::Test {
protected:
  test::MessagesFixture fx;
  ProjectState state;
  DescriptionForm dialog{state, fx.messages};
};

// On a project without data, a unit change resets the project: the name becomes Untitled and the
// 900 psi strength and 162 pcf unit weight are converted to Metric. The texts typed into the
// dialog still survive, and the history gains three lines in this order.
TEST_F(DescriptionTest, UnitChangeResetsProjectAndKeepsTypedTexts) {
  state.FileName = "/data/old.KVN";
  dialog.Load();
  EXPECT_TRUE(dialog.UnitOptionEnabled(1));
  dialog.Accept("Mine A", "Panel 1\r\nNorth", UnitSystem::kMetric);
  EXPECT_EQ(state.Units, 1);
  EXPECT_EQ(state.FileName, "Untitled");
  EXPECT_EQ(state.ProjParms.CoalStrength, 900.0 / kPsiPerMPa);
  EXPECT_EQ(state.ProjParms.UnitWeight, 162.0 / kPcfPerKNPerM3);
  EXPECT_EQ(state.ProjectTitle, "Mine A");
  EXPECT_EQ(state.ProjectDescription, "Panel 1\r\nNorth");
  EXPECT_TRUE(state.ProjectHasData);
  EXPECT_FALSE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectEmpty);
  EXPECT_EQ(fx.HistoryLines(),
            (std::vector<std::string>{"Editing Project Description",
                                      "File initialized. Use Edit-Project Parameters to enter data",
                                      "Project Description Modified"}));
  EXPECT_EQ(fx.messages.Titles.MsgTitleRangeError, "Project Description: Range Error");
}

// Once the project has data, only the current unit option stays enabled. A Metric choice passed to
// Accept is then ignored, and the entry height is neither converted nor reset.
TEST_F(DescriptionTest, ProjectWithDataLocksUnitSystem) {
  state.ProjectHasData = true;
  state.ProjParms.EntryHeight = 7;
  dialog.Load();
  EXPECT_TRUE(dialog.UnitOptionEnabled(0));
  EXPECT_FALSE(dialog.UnitOptionEnabled(1));
  dialog.Accept("T", "", UnitSystem::kMetric);  // a locked choice cannot reach the project
  EXPECT_EQ(state.Units, 0);
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);
}

// Passing the same unit system keeps the parameters, and a 1200-character description is cut to
// 1000.
TEST_F(DescriptionTest, OkWithoutUnitChangeKeepsRecordAndMarksData) {
  state.ProjParms.DepthCover = 1000;
  dialog.Load();
  dialog.Accept(dialog.Title(), std::string(1200, 'x'), 0);
  EXPECT_EQ(state.ProjParms.DepthCover, 1000);
  EXPECT_EQ(state.ProjectDescription, std::string(1000, 'x'));
  EXPECT_EQ(fx.HistoryLines().back(), "Project Description Modified");
  EXPECT_TRUE(state.ProjectHasData);
}

// The limit is in characters, as the dialog counts them, and a cut never splits
// a character or a line end: a cut inside "é" once garbled the whole description.
struct LimitCase {
  const char* name;
  std::string typed;
  std::string stored;
};

class DescriptionLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Builds a multi-byte text by repeating a piece, since std::string's count constructor takes only
// one char.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The second check shows that the cut is idempotent: cutting a stored description again changes
// nothing.
TEST_P(DescriptionLimitTest, CutsOnACharacterBoundary) {
  const LimitCase& c = GetParam();
  const std::string cut = DescriptionForm::LimitDescription(c.typed);
  EXPECT_EQ(cut, c.stored);
  EXPECT_EQ(DescriptionForm::LimitDescription(cut), cut) << "a stored description is within the limit";
}

// "a" plus 1200 two-byte characters keeps "a" and 999 of them, which is 1000 characters in 1999
// bytes. In the line-end row, the 1000th character would be the CR, so both the CR and LF are
// dropped, leaving 999 characters.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescriptionLimitTest,
    ::testing::Values(
        LimitCase{"AsciiOverLimit", std::string(1001, 'x'), std::string(1000, 'x')},
        // 701 characters, 1401 bytes: within the limit, kept whole.
        LimitCase{"TwoByteCharactersUnderLimit", "a" + Repeat("\xC3\xA9", 700),
                  "a" + Repeat("\xC3\xA9", 700)},
        LimitCase{"TwoByteCharactersOverLimit", "a" + Repeat("\xC3\xA9", 1200),
                  "a" + Repeat("\xC3\xA9", 999)},
        LimitCase{"ThreeByteCharacters", Repeat("\xE2\x82\xAC", 1001), Repeat("\xE2\x82\xAC", 1000)},
        LimitCase{"LineEndAtTheLimit", std::string(999, 'x') + "\r\nmore", std::string(999, 'x')}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// At 1401 bytes, a byte-counted limit would have cut this text; counted in characters it is only
// 701.
TEST_F(DescriptionTest, NonAsciiDescriptionIsStoredWhole) {
  dialog.Load();
  const std::string typed = "a" + Repeat("\xC3\xA9", 700);
  dialog.Accept("T", typed, 0);
  EXPECT_EQ(state.ProjectDescription, typed);
}

// A fresh state counts as saved and without data, and Cancel leaves both flags and the title as
// they were.
TEST_F(DescriptionTest, CancelChangesNothing) {
  state.ProjectTitle = "Kept";
  dialog.Load();
  dialog.Cancel();
  EXPECT_EQ(state.ProjectTitle, "Kept");
  EXPECT_TRUE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectHasData);
  EXPECT_EQ(fx.HistoryLines().back(), "Project Description Not Modified");
}

}  // namespace
}  // namespace kovra
