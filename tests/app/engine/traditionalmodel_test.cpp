// The traditional model against the worked examples and hand-computed reference panels.
#include "app/engine/traditionalmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using test::WorkedExamplePanel;

// One expected model value, to the digits the reference prints (tol = half a unit of the last digit).
struct Expect {
  // what labels the failure output, get reads one value from a run model, and value is compared
  // within tol by EXPECT_NEAR.
  std::string what;
  std::function<double(const TraditionalModel&)> get;
  double value;
  double tol;
};

// edit changes the worked example panel into this case's panel before set-up. units is passed to
// the set-up, and 1 is used only by the metric case.
struct ReferenceCase {
  std::string name;
  std::function<void(ProjectParms&)> edit;
  int units;
  std::vector<Expect> expects;
};

// The label follows the model's pass index: 1 for development, 2 for retreat.
Expect SF(int pass, double value, double tol) {
  return {"KovraSF(" + std::to_string(pass) + ")",
          [pass](const TraditionalModel& m) { return m.KovraSF[pass]; }, value, tol};
}
// Barrier indices start at 3 for the first gob's barrier. Index 4 is the second gob's barrier, as
// in the symmetric two-gob case.
Expect BSF(int pass, int b, double value, double tol) {
  return {"BarrierSF(" + std::to_string(pass) + "," + std::to_string(b) + ")",
          [pass, b](const TraditionalModel& m) { return m.BarrierSF[pass][b]; }, value, tol};
}
// #expr turns the member expression, indices included, into the failure label. The cast lets
// members of any numeric type be compared as doubles.
#define MODEL_VALUE(expr, value, tol)                                                        \
  Expect {                                                                                   \
#expr, [](const TraditionalModel& m) { return static_cast<double>(m.expr); }, value, tol \
  }

// Loading condition 2: the active gob and the first side gob both 1,000 ft long, with a 100 ft
// barrier.
void OneSideGob(ProjectParms& p) {
  p.LoadingCondition = 2;
  p.ExtentActiveGob = 1000;
  p.ExtentFirstGob = 1000;
  p.BarrierFirstGob = 100;
}

// Deepens the one-side-gob panel to 1,000 ft and narrows its barrier to 40 ft. Its barrier factors
// then drop below 1.5 in development (0.5456) and below 0.5 in retreat (0.4063).
void LoadTransferPanel(ProjectParms& p) {
  OneSideGob(p);
  p.DepthCover = 1000;
  p.BreadthAMZ = 158.11;
  p.BarrierFirstGob = 40;
}

// Built once on first use and returned by reference, so the static table lives as long as the test
// program.
const std::vector<ReferenceCase>& ReferenceCases() {
  static const std::vector<ReferenceCase> cases = {
      {"WorkedExampleDevelopmentLoad",
       [](ProjectParms&) {},
       0,
       {MODEL_VALUE(Inputs.ArchFactor, 0.88, 1e-7), MODEL_VALUE(ExtractionRatio, 0.4375, 1e-12),
        MODEL_VALUE(PillarMinDim[1], 60, 1e-12), MODEL_VALUE(PillarMaxDim[4], 60, 1e-12),
        MODEL_VALUE(PillarStrength[2], 3353.14 * 144, 0.005 * 144), MODEL_VALUE(TotalLBC, 9.7343e9, 5e5),
        MODEL_VALUE(TribLoad, 2.90304e9, 5e3), SF(1, 3.810, 5e-4), SF(2, 3.810, 5e-4)}},
      {"WorkedExampleActiveRetreat",
       [](ProjectParms& p) {
         p.LoadingCondition = 1;
         p.ExtentActiveGob = 1000;
       },
       0,
       {MODEL_VALUE(AbutExtent, 207.954, 5e-4), MODEL_VALUE(FrontRFactor, 0.9018, 5e-5),
        MODEL_VALUE(AbutmentLoad[2], 7.7732e6, 50), MODEL_VALUE(RemnantLength, 160, 1e-9),
        MODEL_VALUE(AMZLoad[2][2], 1.3503e9, 5e4), SF(1, 3.810, 5e-4), SF(2, 2.601, 5e-4)}},
      {"WorkedExampleOneSideGob",
       OneSideGob,
       0,
       {MODEL_VALUE(SideRFactor[3], 0.8955, 5e-5), SF(1, 3.695, 5e-4), SF(2, 2.546, 5e-4),
        BSF(1, 3, 6.179, 5e-4), BSF(2, 3, 5.934, 5e-4), MODEL_VALUE(RemnantSF[3], 5.389, 5e-4),
        MODEL_VALUE(LTRANSBAR[1][3], 0, 0), MODEL_VALUE(LTRANSBAR[2][3], 0, 0),
        MODEL_VALUE(LTRANSREM[2][3], 0, 0), MODEL_VALUE(LFBAR[2][3], 6.7515e8, 5e3)}},
      {"TwoSideGobsSymmetricBarriers",
       [](ProjectParms& p) {
         OneSideGob(p);
         p.LoadingCondition = 3;
         p.ExtentSecondGob = 1000;
         p.BarrierSecondGob = 100;
       },
       0,
       {SF(1, 3.5856, 5e-5), SF(2, 2.4940, 5e-5), BSF(1, 3, 6.1786, 5e-5), BSF(2, 3, 5.9337, 5e-5),
        BSF(1, 4, 6.1786, 5e-5), BSF(2, 4, 5.9337, 5e-5), MODEL_VALUE(RemnantSF[4], 5.3885, 5e-5)}},
      {"SlabCutNarrowsTheRemnant",
       [](ProjectParms& p) {
         OneSideGob(p);
         // A 20 ft cut on the 100 ft barrier leaves the 80 ft remnant width the case expects.
         p.SlabcutFirstGob = 20;
       },
       0,
       {MODEL_VALUE(RemnantLength, 170, 1e-9), MODEL_VALUE(BarrierSlabLoad[2][3], 3.5887e6, 50),
        MODEL_VALUE(BarrierSlabLoad[1][3], 0, 0), MODEL_VALUE(RemnantWidth[3], 80, 1e-12),
        MODEL_VALUE(RemnantSF[3], 3.7931, 5e-5), MODEL_VALUE(LFBAR[2][3], 7.4205e8, 5e3), SF(1, 3.6946, 5e-5),
        SF(2, 2.4702, 5e-5), BSF(1, 3, 6.1786, 5e-5), BSF(2, 3, 5.9002, 5e-5)}},
      {"LoadTransferBarrierBelowOneAndAHalfAndBelowHalf",
       LoadTransferPanel,
       0,
       {MODEL_VALUE(Inputs.ArchFactor, 0.68, 1e-7), MODEL_VALUE(AbutExtent, 294.092, 5e-4),
        MODEL_VALUE(FrontRFactor, 0.9011, 5e-5), MODEL_VALUE(SideRFactor[3], 0.4282, 5e-5),
        BSF(1, 3, 0.5456, 5e-5), BSF(2, 3, 0.4063, 5e-5), MODEL_VALUE(LTRANSBAR[1][3], 4.1193e9, 5e4),
        MODEL_VALUE(LTRANSBAR[2][3], 5.2086e9, 5e4), MODEL_VALUE(RemnantSF[3], 0.4055, 5e-5),
        MODEL_VALUE(LTRANSREM[2][3], 1.1799e9, 5e4), MODEL_VALUE(BarrierFrontLoad[2][3], 1.0273e9, 5e4),
        SF(1, 1.1842, 5e-5), SF(2, 0.8762, 5e-5)}},
      {"SlabCutTakesTheWholeBarrier",
       [](ProjectParms& p) {
         LoadTransferPanel(p);
         // The cut equals the 40 ft barrier of LoadTransferPanel. The remnant is left with no
         // width, and its factor and load are 0.
         p.SlabcutFirstGob = 40;
       },
       0,
       {MODEL_VALUE(RemnantLength, 180, 1e-9), MODEL_VALUE(RemnantWidth[3], 0, 0),
        MODEL_VALUE(RemnantSF[3], 0, 0), MODEL_VALUE(RemnantLoad[2][3], 0, 0),
        MODEL_VALUE(LTRANSREM[2][3], 1.9810e9, 5e4), MODEL_VALUE(LFBAR[2][3], 1.9810e9, 5e4),
        MODEL_VALUE(BarrierFrontLoad[2][3], 1.3791e9, 5e4), BSF(1, 3, 0.5456, 5e-5), BSF(2, 3, 0.3691, 5e-5),
        SF(1, 1.1842, 5e-5), SF(2, 0.8031, 5e-5)}},
      {"WideFrontAbutment",
       [](ProjectParms& p) {
         p.LoadingCondition = 1;
         p.ExtentActiveGob = 1000;
         // Seven entries need centre distances 5 and 6. The other distances stay those of the
         // worked example.
         p.NumberEntries = 7;
         p.EntryCenters[5] = p.EntryCenters[6] = 80;
       },
       0,
       {MODEL_VALUE(Inputs.ArchFactor, 1.0, 0), MODEL_VALUE(RemnantLength, 191.932, 5e-4),
        MODEL_VALUE(AMZLoad[2][2], 2.4677e9, 5e4), SF(1, 3.3531, 5e-5), SF(2, 2.1403, 5e-5)}},
      {"FrontAbutmentLimitedByTheGob",
       [](ProjectParms& p) {
         p.LoadingCondition = 1;
         // A 300 ft active gob, where the other front-abutment cases use 1,000 ft. The expected
         // remnant length falls to 150 ft, against 160 ft with 1,000 ft of gob.
         p.ExtentActiveGob = 300;
       },
       0,
       {MODEL_VALUE(AbutmentLoad[2], 7.4022e6, 50), MODEL_VALUE(RemnantLength, 150, 1e-9),
        MODEL_VALUE(AMZLoad[2][2], 1.3488e9, 5e4), SF(1, 3.8104, 5e-5), SF(2, 2.6016, 5e-5)}},
      {"LeaveRowANarrowsTheAMZ",
       [](ProjectParms& p) {
         p.LoadingCondition = 1;
         p.ExtentActiveGob = 1000;
         // Leaving row A narrows the effective AMZ to 240 ft and lowers the tributary load with
         // it.
         p.LeaveRowA = 1;
       },
       0,
       {MODEL_VALUE(EffAMZWidth, 240, 1e-9), MODEL_VALUE(EffAMZLBC, 7.3007e9, 5e5),
        MODEL_VALUE(TribLoad, 2.17728e9, 5e3), MODEL_VALUE(RemnantLength, 120, 1e-9), SF(1, 3.8104, 5e-5),
        SF(2, 2.7563, 5e-5)}},
      {"LeaveRowCAddsToTheFirstBarrier",
       [](ProjectParms& p) {
         OneSideGob(p);
         p.LeaveRowC = 1;
         // A 40 ft leave row C adds its excess capacity to the first barrier, which raises both
         // barrier factors over the plain one-side case.
         p.WidthRowC = 40;
       },
       0,
       {MODEL_VALUE(LeaveRowStrength[3], 3.9398e5, 50), MODEL_VALUE(LeaveRowLBC[3], 9.4556e8, 5e3),
        MODEL_VALUE(LeaveRowTribLoad[3], 3.888e8, 5e3), MODEL_VALUE(LeaveRowExcess[3], 7.7947e8, 5e3),
        BSF(1, 3, 6.5758, 5e-5), BSF(2, 3, 6.3151, 5e-5), MODEL_VALUE(RemnantSF[3], 5.8735, 5e-5),
        SF(1, 3.6946, 5e-5), SF(2, 2.5462, 5e-5)}},
      {"LeaveRowsCAndDAddToBothBarriers",
       [](ProjectParms& p) {
         OneSideGob(p);
         p.LoadingCondition = 3;
         p.ExtentSecondGob = 1000;
         p.BarrierSecondGob = 100;
         p.LeaveRowC = p.LeaveRowD = 1;
         p.WidthRowC = p.WidthRowD = 40;
       },
       0,
       // Row D's excess equals row C's, so the symmetric panel keeps equal barrier factors.
       {MODEL_VALUE(LeaveRowExcess[4], 7.7947e8, 5e3), BSF(1, 3, 6.5758, 5e-5), BSF(1, 4, 6.5758, 5e-5)}},
      {"CrosscutsAtSixtyDegrees",
       [](ProjectParms& p) { p.XcutAngle = 60; },
       0,
       {MODEL_VALUE(ExtractionRatio, 0.4665, 5e-5), MODEL_VALUE(TotalLBC, 8.7730e9, 5e5), SF(1, 3.4341, 5e-5),
        SF(2, 3.4341, 5e-5)}},
      {"MetricActiveRetreat",
       [](ProjectParms& p) {
         p.EntryHeight = 2;
         p.DepthCover = 300;
         p.EntryWidth = 6;
         p.XcutSpacing = 24;
         // Entry centres 1 to 4 all become 24 m, matching the 24 m crosscut spacing set above.
         for (int i = 1; i <= 4; ++i) p.EntryCenters[i] = 24;
         p.CoalStrength = 6.21;
         p.UnitWeight = 25.45;
         p.BreadthAMZ = 86.6;
         p.LoadingCondition = 1;
         p.ExtentActiveGob = 300;
       },
       1,
       {MODEL_VALUE(Inputs.ArchFactor, 0.68, 1e-7), MODEL_VALUE(AbutExtent, 88.931, 5e-4),
        MODEL_VALUE(AbutmentLoad[2], 4.3962e5, 5), MODEL_VALUE(RemnantLength, 48, 1e-9), SF(1, 2.6105, 5e-5),
        SF(2, 2.1076, 5e-5)}},
  };
  return cases;
}

class ReferencePanels : public ::testing::TestWithParam<ReferenceCase> {};

// Each case starts from a fresh worked example. The set-up runs with messages recorded rather than
// shown, and no message box may appear for any reference panel.
TEST_P(ReferencePanels, ReproduceThePrintedDigits) {
  const ReferenceCase& c = GetParam();
  ProjectParms parms = WorkedExamplePanel();
  c.edit(parms);
  test::RecordingPresenter presenter;
  Messages messages(presenter);
  TraditionalModel model;
  ASSERT_TRUE(PrepareModelInputs(model, parms, c.units, 1, messages));
  RunStabilityCalc(model, parms);
  for (const Expect& e : c.expects) EXPECT_NEAR(e.get(model), e.value, e.tol) << e.what;
  EXPECT_TRUE(presenter.boxes.empty());
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(TraditionalModel, ReferencePanels, ::testing::ValuesIn(ReferenceCases()),
                         [](const auto& info) { return info.param.name; });

// presenter is declared before messages, so it already exists when the constructor hands it to
// messages. Members are built in declaration order.
class TraditionalModelState : public ::testing::Test {
protected:
  TraditionalModelState() : messages(presenter) {}
  test::RecordingPresenter presenter;
  Messages messages;
  TraditionalModel model;
};

// Edits model.Inputs directly between runs, as a graph step does, to reach the load-transfer panel
// without a new set-up. It then checks that restoring the inputs gives the first factor exactly.
TEST_F(TraditionalModelState, AGraphStepChangesOneInputWithoutANewSetUp) {
  ProjectParms parms = WorkedExamplePanel();
  OneSideGob(parms);
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  // Kept so the third run, with the original inputs restored, can be compared to it exactly.
  const double sfAt500 = model.KovraSF[2];
  model.Inputs.DepthCover = 1000;
  model.Inputs.AMZBreadth = 158.11;
  model.Inputs.BarrierWidth[3] = 40;
  RunStabilityCalc(model, parms);
  // The load-transfer panel, reached by changing the model inputs alone.
  EXPECT_NEAR(model.KovraSF[2], 0.8762, 5e-5);
  model.Inputs.DepthCover = 500;
  model.Inputs.AMZBreadth = 112;
  model.Inputs.BarrierWidth[3] = 100;
  RunStabilityCalc(model, parms);
  EXPECT_DOUBLE_EQ(model.KovraSF[2], sfAt500);
  EXPECT_EQ(model.Inputs.GobExtent[2], 1000);  // the active gob is back after the passes
}

// In the development pass, the front loads, barrier front loads and remnant loads all stay zero,
// while the side gob still loads the AMZ.
TEST_F(TraditionalModelState, DevelopmentPassHasNoActiveGobOrSlabCut) {
  ProjectParms parms = WorkedExamplePanel();
  LoadTransferPanel(parms);
  parms.SlabcutFirstGob = 20;
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  EXPECT_EQ(model.AMZLoad[1][2], 0);
  EXPECT_EQ(model.LFBAR[1][3], 0);
  EXPECT_EQ(model.BarrierFrontLoad[1][3], 0);
  EXPECT_EQ(model.RemnantLoad[1][3], 0);
  EXPECT_GT(model.AMZLoad[1][3], 0);  // the side gob loads the AMZ in both passes
  // The slab cut input is unchanged after the two passes.
  EXPECT_EQ(model.Inputs.SlabCut[3], 20);
}

// A 400 ft barrier is wider than the abutment extent, so the side factor is full. It is reported
// as 0.999, but the passes still used the full factor, and no side load reaches the AMZ.
TEST_F(TraditionalModelState, FullSideRFactorIsReportedAsPoint999) {
  ProjectParms parms = WorkedExamplePanel();
  OneSideGob(parms);
  parms.BarrierFirstGob = 400;  // wider than the abutment extent
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  EXPECT_EQ(model.SideRFactor[3], 0.999);
  // The passes themselves used the full factor: no side load reaches the AMZ.
  EXPECT_EQ(model.AMZLoad[2][3], 0);
}

// A 5 ft barrier has no strength and a zero factor. The load it would transfer is just its side
// load plus its arch load.
TEST_F(TraditionalModelState, BarrierNarrowerThanTheSeamCarriesNothing) {
  ProjectParms parms = WorkedExamplePanel();
  OneSideGob(parms);
  parms.BarrierFirstGob = 5;
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  EXPECT_EQ(model.BarrierStrength[3], 0);
  EXPECT_EQ(model.BarrierSF[1][3], 0);
  EXPECT_DOUBLE_EQ(model.LTRANSBAR[1][3], model.BarrierSideLoad[1][3] + model.BarrierArchLoad[1][3]);
}

// A second set-up and run, with the plain worked example, must leave no barrier or remnant factor
// from the earlier one-side run. The panel factor is still the worked example's 3.810.
TEST_F(TraditionalModelState, KovraSFIsKeptButPassResultsAreCleared) {
  ProjectParms parms = WorkedExamplePanel();
  OneSideGob(parms);
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  parms = WorkedExamplePanel();
  ASSERT_TRUE(PrepareModelInputs(model, parms, 0, 1, messages));
  RunStabilityCalc(model, parms);
  EXPECT_EQ(model.BarrierSF[2][3], 0);
  EXPECT_EQ(model.RemnantSF[3], 0);
  EXPECT_NEAR(model.KovraSF[2], 3.810, 5e-4);
}

// A caller that runs the model although the set-up refused the record (an
// entry count the tables cannot hold) must not read or write outside them.
TEST_F(TraditionalModelState, RunAfterARefusedEntryCountStaysInsideTheTables) {
  // 0, 1, 11 and 12 entries are each refused by the set-up. The model is then run anyway, and must
  // stay inside its tables.
  for (int nEntries : {0, 1, 11, 12}) {
    ProjectParms parms = WorkedExamplePanel();
    parms.LoadingCondition = 1;
    parms.ExtentActiveGob = 1000;
    parms.LeaveRowA = parms.LeaveRowB = 1;
    parms.NumberEntries = static_cast<std::int16_t>(nEntries);
    EXPECT_FALSE(PrepareModelInputs(model, parms, 0, 1, messages));
    RunStabilityCalc(model, parms);
  }
  // One "Invalid number of entries" prompt for each of the four refused counts, and no other
  // prompt.
  EXPECT_EQ(presenter.Prompts(), std::vector<std::string>(4, "Invalid number of entries"));
}

}  // namespace
}  // namespace kovra
