// The warning rules over depth, panel width and stability factor at the band edges, and their texts.
#include "app/engine/kovrawarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

// One case's inputs. The defaults are the SafePanelNoWarning row: 500 ft of cover, 320 ft wide,
// loading condition 1 and both factors at 3. P() never sets entryWidth, so every band row keeps 20
// ft entries.
struct Panel {
  int units = 0;
  double depth = 500;
  double panelWidth = 320;  // four equal centre distances
  int loadCond = 1;         // model numbering
  double sfDevelopment = 3;
  double sfRetreat = 3;
  // Passed as the last argument of ComputeWarningQuantities. At 10000 it stays above every barrier
  // threshold the rows test (1.5 and 2.0), so only rows that lower it reach the barrier warnings.
  float bsfMin = 10000;
  // Left at 0, the deep rows raise nothing. They set it to 500 to reach warnings 6 and 7.
  double activeGob = 0;
  double entryWidth = 20;
};

ProjectParms RecordOf(const Panel& panel) {
  ProjectParms r = test::WorkedExamplePanel();
  r.DepthCover = panel.depth;
  r.EntryWidth = panel.entryWidth;
  // The width is split over centres 1 to 4. For example, 320 ft gives four 80 ft centres and 400
  // ft gives four 100 ft centres.
  for (int i = 1; i <= 4; ++i) r.EntryCenters[i] = panel.panelWidth / 4;
  r.ExtentActiveGob = panel.activeGob;
  if (panel.units == 1) {
    r.EntryHeight = 2;
    r.EntryWidth = 6;
    r.CoalStrength = 6.205283178097832;  // 900 psi converted: no note
    r.UnitWeight = 25.446482633742956;   // 162 pcf converted: no note
  }
  return r;
}

// Builds only the model fields the rules read, then computes the quantities and lists each
// warning's Number in the order KovraWarnings returns them. Rows compare whole vectors, so order
// and duplicates count. archFactorUsed defaults to 1.0, which raises no arch-factor note.
std::vector<int> WarningNumbers(const Panel& panel, const ProjectParms& r, float archFactorUsed = 1.0f) {
  TraditionalModel m;
  m.Inputs.Units = panel.units;
  m.Inputs.LoadCond = panel.loadCond;
  // Slot 0 is left 0. Development fills slot 1 and retreat slot 2, and
  // RetreatFactorCountsWhenNotPrinted shows slot 2 alone can raise warning 1 under loading
  // condition 1.
  m.KovraSF = {0, panel.sfDevelopment, panel.sfRetreat};
  const WarningQuantities q = ComputeWarningQuantities(m, r, 0, panel.bsfMin);
  std::vector<int> numbers;
  for (const KovraWarning& w : KovraWarnings(q, r, panel.units, archFactorUsed)) numbers.push_back(w.Number);
  return numbers;
}

std::vector<int> WarningNumbers(const Panel& panel) {
  return WarningNumbers(panel, RecordOf(panel));
}

struct BandCase {
  const char* name;
  Panel panel;
  std::vector<int> expected;
};

// From the rows below, English cover up to 650 ft gives A (1), 651 to 1000 ft gives B (2), and
// deeper gives C (3). Each fires when a factor falls under 1.5. Metric cover switches bands at 199
// m and 305 m.
class WarningBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(WarningBands, SelectTheWarningsOfTheDepthBand) {
  EXPECT_EQ(WarningNumbers(GetParam().panel), GetParam().expected);
}

// Positional builder for the band rows. The trailing arguments keep the no-warning defaults.
Panel P(double depth, double width, int lc, double sf1, double sf2, float bsf = 10000, double gob = 0,
        int units = 0) {
  Panel p;
  p.depth = depth;
  p.panelWidth = width;
  p.loadCond = lc;
  p.sfDevelopment = sf1;
  p.sfRetreat = sf2;
  p.bsfMin = bsf;
  p.activeGob = gob;
  p.units = units;
  return p;
}

// The rows pin each edge on both sides. B lowers its limit to 1.41 for panels narrower than 425
// ft, but a 1.9 barrier factor brings back 1.5, while 2.0 keeps 1.41. C's narrow limit is 1.3.
// Warning 4 needs a side gob (loading condition 3 or 4), more than 650 ft of cover and a barrier
// factor under 1.5. Under loading condition 4, warning 11 appears on its own. An active gob gives
// 7 past 1000 ft and adds 6 past 2000 ft.
INSTANTIATE_TEST_SUITE_P(
    KovraWarnings, WarningBands,
    ::testing::Values(BandCase{"SafePanelNoWarning", P(500, 320, 1, 3, 3), {}},
                      BandCase{"SFOfExactlyOneAndAHalfIsEnough", P(500, 320, 1, 1.5, 1.5), {}},
                      BandCase{"A_At650", P(650, 320, 1, 1.40, 3), {1}},
                      BandCase{"B_At651", P(651, 320, 1, 1.40, 3), {2}},
                      BandCase{"RetreatFactorCountsWhenNotPrinted", P(500, 320, 1, 3, 1.40), {1}},
                      BandCase{"B_NarrowPanelAboveSlidingLimit", P(800, 400, 2, 1.45, 1.45), {}},
                      BandCase{"B_NarrowPanelAtSlidingLimit", P(800, 400, 2, 1.41, 1.41), {}},
                      BandCase{"B_NarrowPanelBelowSlidingLimit", P(800, 400, 2, 1.40, 1.40), {2}},
                      BandCase{"B_WidePanelAnySFBelowOneAndAHalf", P(800, 430, 2, 1.49, 1.49), {2}},
                      BandCase{"B_SideGobWeakBarrier", P(800, 400, 3, 1.45, 1.45, 1.9f), {2}},
                      BandCase{"B_SideGobStrongBarrier", P(800, 400, 3, 1.45, 1.45, 2.0f), {}},
                      BandCase{"B_At1000", P(1000, 430, 2, 1.40, 1.40), {2}},
                      BandCase{"C_At1001", P(1001, 430, 2, 1.40, 1.40), {3}},
                      BandCase{"C_NarrowPanelAbove13", P(1500, 400, 2, 1.35, 1.35), {}},
                      BandCase{"C_NarrowPanelAt13", P(1500, 400, 2, 1.30, 1.30), {}},
                      BandCase{"C_NarrowPanelBelow13", P(1500, 400, 2, 1.25, 1.25), {3}},
                      BandCase{"C_SideGobWeakBarrier", P(1500, 400, 3, 1.35, 1.35, 1.8f), {3}},
                      BandCase{"Barrier_At650NoWarning", P(650, 320, 3, 3, 3, 1.4f), {}},
                      BandCase{"Barrier_At651", P(651, 320, 3, 3, 3, 1.49f), {4}},
                      BandCase{"Barrier_OneAndAHalfIsEnough", P(651, 320, 4, 3, 3, 1.5f), {11}},
                      BandCase{"Barrier_NotWithoutSideGob", P(900, 320, 2, 3, 3, 1.0f), {}},
                      BandCase{"Deep_ActiveGobAt1000", P(1000, 320, 2, 3, 3, 10000, 500), {}},
                      BandCase{"Deep_ActiveGobAt1001", P(1001, 320, 2, 3, 3, 10000, 500), {7}},
                      BandCase{"Deep_ActiveGobAt2000", P(2000, 320, 2, 3, 3, 10000, 500), {7}},
                      BandCase{"Deep_ActiveGobAt2001", P(2001, 320, 2, 3, 3, 10000, 500), {6, 7}},
                      BandCase{"Deep_NoActiveGob", P(2500, 320, 1, 3, 3), {}},
                      BandCase{"Metric_198mIsShallow", P(198, 100, 1, 1.40, 1.40, 10000, 0, 1), {1}},
                      BandCase{"Metric_199mIsBBand", P(199, 100, 1, 1.40, 1.40, 10000, 0, 1), {2}},
                      BandCase{"Metric_300mAtSlidingLimit", P(300, 100, 2, 1.31, 1.31, 10000, 0, 1), {}},
                      BandCase{"Metric_300mBelowSlidingLimit", P(300, 100, 2, 1.30, 1.30, 10000, 0, 1), {2}},
                      BandCase{"Metric_305mIsCBand", P(305, 100, 2, 1.29, 1.29, 10000, 0, 1), {3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry width stays 20 ft, and 160 ft of width gives 40 ft centres, so the pillars are 20 ft wide.
// Warning 5 fires when the development factor is under 2.0, and exactly 2.0 passes.
TEST(KovraWarnings, SlenderPillarsNeedAFactorOfTwo) {
  Panel p = P(500, 160, 1, 1.99, 3);  // pillars 20 ft wide in a 7 ft seam: w/h 2.86
  EXPECT_EQ(WarningNumbers(p), std::vector<int>{5});
  p.sfDevelopment = 2.0;
  EXPECT_TRUE(WarningNumbers(p).empty());
}

// edit changes the record after RecordOf. archFactorUsed reaches KovraWarnings directly, so a row
// can set the factor the model used apart from the stored ArchFactor.
struct NoteCase {
  const char* name;
  int units;
  int loadCond;
  void (*edit)(ProjectParms&);
  float archFactorUsed;
  std::vector<int> expected;
};

class AdvisoryNotes : public ::testing::TestWithParam<NoteCase> {};

// The panel keeps its defaults apart from units and loading condition, so its factors of 3 at 500
// ft raise no band warning and only notes remain.
TEST_P(AdvisoryNotes, FollowTheInputsOfTheDataBase) {
  const NoteCase& c = GetParam();
  Panel panel;
  panel.units = c.units;
  panel.loadCond = c.loadCond;
  ProjectParms r = RecordOf(panel);
  c.edit(r);
  EXPECT_EQ(WarningNumbers(panel, r, c.archFactorUsed), c.expected);
}

// The rows map inputs to notes. Manual AMZ gives 8. A unit weight or strength other than the
// defaults gives 9 or 10 (English 162.01 and 899.99 already count). An abutment angle changed
// where the loading condition uses it gives 12. Manual arch factor gives 13, and a used factor
// below 1 gives 14.
INSTANTIATE_TEST_SUITE_P(
    KovraWarnings, AdvisoryNotes,
    ::testing::Values(
        NoteCase{"DataBaseInputsNoNote", 0, 4, [](ProjectParms&) {}, 1.0f, {11}},
        NoteCase{"ManualAMZ", 0, 1, [](ProjectParms& r) { r.AutoAMZ = 0; }, 1.0f, {8}},
        NoteCase{"EnglishUnitWeightExact", 0, 1, [](ProjectParms& r) { r.UnitWeight = 162.01; }, 1.0f, {9}},
        NoteCase{"EnglishStrengthExact", 0, 1, [](ProjectParms& r) { r.CoalStrength = 899.99; }, 1.0f, {10}},
        NoteCase{"MetricDefaultsNoNote", 1, 1, [](ProjectParms&) {}, 1.0f, {}},
        NoteCase{"MetricAsShownNoNote",
                 1,
                 1,
                 [](ProjectParms& r) {
                   // The converted defaults rounded to four places still raise no note.
                   r.UnitWeight = 25.4465;
                   r.CoalStrength = 6.2053;
                 },
                 1.0f,
                 {}},
        NoteCase{"MetricTypedValuesNoNote",
                 1,
                 1,
                 [](ProjectParms& r) {
                   // The converted defaults rounded to two places raise no note either.
                   r.UnitWeight = 25.45;
                   r.CoalStrength = 6.21;
                 },
                 1.0f,
                 {}},
        NoteCase{"MetricOtherValues",
                 1,
                 1,
                 [](ProjectParms& r) {
                   // These values are not roundings of the converted defaults, so both 9 and 10
                   // appear.
                   r.UnitWeight = 25.44;
                   r.CoalStrength = 6.20;
                 },
                 1.0f,
                 {9, 10}},
        NoteCase{"TwoSideGobsThenAngle",
                 0,
                 4,
                 [](ProjectParms& r) { r.AbutmentAngleSecondGob = 25; },
                 1.0f,
                 {11, 12}},
        NoteCase{"ActiveAngleUsedFromRetreat",
                 0,
                 2,
                 [](ProjectParms& r) { r.AbutmentAngleActiveGob = 22; },
                 1.0f,
                 {12}},
        NoteCase{"ActiveAngleUnusedInDevelopment",
                 0,
                 1,
                 [](ProjectParms& r) { r.AbutmentAngleActiveGob = 22; },
                 1.0f,
                 {}},
        NoteCase{"SideAngleUnusedWithoutSideGob",
                 0,
                 2,
                 [](ProjectParms& r) { r.AbutmentAngleFirstGob = 30; },
                 1.0f,
                 {}},
        NoteCase{"ManualArchFactor",
                 0,
                 1,
                 [](ProjectParms& r) {
                   // Turning off AutoArch gives 13. Passing 0.9 as the used factor adds 14.
                   r.AutoArch = 0;
                   r.ArchFactor = 0.9f;
                 },
                 0.9f,
                 {13, 14}},
        // The note reads the factor the model used, not a stale stored one.
        NoteCase{
            "AutomaticArchFactorBelowOne", 0, 1, [](ProjectParms& r) { r.ArchFactor = 1.0f; }, 0.88f, {14}},
        NoteCase{"StoredFactorBelowOneButModelUsedOne",
                 0,
                 1,
                 [](ProjectParms& r) { r.ArchFactor = 0.5f; },
                 1.0f,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeats WarningNumbers' setup but returns the whole warning. It fails the test unless exactly
// one warning appears. When none appears it returns an empty KovraWarning, so the text checks fail
// instead of reading past the vector.
KovraWarning OnlyWarning(const Panel& panel) {
  TraditionalModel m;
  m.Inputs.Units = panel.units;
  m.Inputs.LoadCond = panel.loadCond;
  m.KovraSF = {0, panel.sfDevelopment, panel.sfRetreat};
  const ProjectParms r = RecordOf(panel);
  const auto warnings = KovraWarnings(ComputeWarningQuantities(m, r, 0, panel.bsfMin), r, panel.units, 1.0f);
  EXPECT_EQ(warnings.size(), 1u);
  return warnings.empty() ? KovraWarning{} : warnings.front();
}

// Appended to PageText after the message for A, B and warning 6; warning 7 and the notes do
// without it.
const std::string kHelp = "  For more information, consult Help/Stability Factors.";

// At 651 ft under loading condition 1, B's limit stays 1.5, so the message drops the narrow-panel
// clause. The message ends in a space.
TEST(KovraWarningTexts, BWithoutTheNarrowPanelClauseWhenTheLimitIsOneAndAHalf) {
  const KovraWarning b = OnlyWarning(P(651, 320, 1, 1.40, 3));
  const std::string message =
      "B. Analysis of the KOVRA case history data base suggests that when the depth of cover is 651 ft, the "
      "risk "
      "of pillar failure is increased when the KOVRA SF is less than 1.5 ";
  EXPECT_EQ(b.Message, message);
  EXPECT_EQ(b.PageText, message + kHelp);
}

// Loading condition 2 with a 400 ft panel at 800 ft selects the 1.41 limit, and the message names
// it with its 425 ft width and 2.0 barrier conditions.
TEST(KovraWarningTexts, BNamesItsSlidingLimit) {
  const KovraWarning b = OnlyWarning(P(800, 400, 2, 1.40, 1.40));
  EXPECT_EQ(
      b.Message,
      "B. Analysis of the KOVRA case history data base suggests that when the depth of cover is 800 ft, the "
      "risk of pillar failure is increased when the KOVRA SF is less than 1.5 or (1.41 if the panel width is "
      "less than 425 ft and the Barrier Pillar SF exceeds 2.0.) ");
}

// C states its band as "greater than 300 m", while B states the exact depth. The metric clauses
// name 1.3 or 1.31 with a 130 m width.
TEST(KovraWarningTexts, MetricPiecesInCAndB) {
  const KovraWarning c = OnlyWarning(P(305, 100, 2, 1.29, 1.29, 10000, 0, 1));
  EXPECT_EQ(
      c.Message,
      "C. Analysis of the KOVRA case history data base suggests that when the depth of cover is greater than "
      "300 m, the risk of pillar failure is increased when the KOVRA SF is less than 1.5 or (1.3 if the "
      "panel "
      "width is less than 130 m and the Barrier Pillar SF exceeds 2.0.) ");
  // At 300 m with a 1.30 factor the panel is still in B, below its 1.31 metric limit.
  const KovraWarning b = OnlyWarning(P(300, 100, 2, 1.30, 1.30, 10000, 0, 1));
  EXPECT_NE(b.Message.find("depth of cover is 300 m, "), std::string::npos);
  EXPECT_NE(b.Message.find("(1.31 if the panel width is less than 130 m"), std::string::npos);
}

TEST(KovraWarningTexts, DeepRetreatWarningsAndTheirMessages) {
  // The panel only feeds RecordOf. The model is built by hand with loading condition 2.
  Panel p = P(2001, 320, 2, 3, 3, 10000, 500);
  TraditionalModel m;
  m.Inputs.LoadCond = 2;
  m.KovraSF = {0, 3, 3};
  const ProjectParms r = RecordOf(p);
  const auto w = KovraWarnings(ComputeWarningQuantities(m, r, 0, 10000), r, 0, 1.0f);
  ASSERT_EQ(w.size(), 2u);
  const std::string six =
      "The KOVRA database includes only 7 retreat mining cases where the depth of cover exceeded 2000 ft, "
      "and "
      "three of those were failures.  Retreat mining should be avoided when the depth of cover exceeds 2000 "
      "ft";
  EXPECT_EQ(w[0].Message, six);
  // Warning 6's page adds a full stop between the message and the Help pointer, which its Message
  // lacks.
  EXPECT_EQ(w[0].PageText, six + "." + kHelp);
  EXPECT_EQ(w[1].PageText, w[1].Message);  // warning 7 carries no Help pointer
  EXPECT_TRUE(w[1].Message.ends_with("and the depth of cover exceeds 1000 ft. ")) << w[1].Message;
}

// Manual AMZ alone raises one warning, a note. Notes carry only PageText and leave Message empty.
TEST(KovraWarningTexts, NotesHaveNoMessage) {
  Panel panel;
  ProjectParms r = RecordOf(panel);
  r.AutoAMZ = 0;
  TraditionalModel m;
  m.Inputs.LoadCond = 1;
  m.KovraSF = {0, 3, 3};
  const auto w = KovraWarnings(ComputeWarningQuantities(m, r, 0, 10000), r, 0, 1.0f);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_TRUE(w[0].Message.empty());
  EXPECT_TRUE(w[0].PageText.starts_with("The KOVRA case history data base was analyzed with the breadth"));
}

}  // namespace
}  // namespace kovra
