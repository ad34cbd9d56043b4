// Leave rows A and B that leave no pillar row in the active mining zone are
// refused with a message that names the rows and what to change, alike by the
// model's checks, the parameter form (its focus on the row box) and the plan.
#include <gtest/gtest.h>

#include <string>

#include "app/engine/modelsetup.h"
#include "app/engine/plangeometry.h"
#include "app/project/parameterform.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

constexpr const char* kRowsAAndB =
    "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, or add an entry";

struct RowsCase {
  const char* name;
  int loadingCondition;
  int nEntries;
  bool rowA;
  bool rowB;
  int overburdenModel;
  const char* message;  // "": every check passes
  int tab;              // of the form's failure
  const char* focus;
};

// The form's first failure: its message, page and the control that takes the focus.
struct FormFailure {
  std::string message;
  int tab = -1;
  std::string focus;
};

FormFailure FormFailureOf(const ProjectParms& record) {
  ProjectState state = test::ProjectHolding(record, 0);
  test::RecordingMessages out;
  ParameterForm form(state, out.messages);
  form.Load();
  out.presenter.boxes.clear();
  if (form.Validate()) return {};
  return {out.presenter.boxes.empty() ? "(no message)" : out.presenter.boxes.back().prompt, form.Tab(),
          form.FocusTarget()};
}

class AMZRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(AMZRows, AreRefusedByNameInTheModelTheFormAndThePlan) {
  const RowsCase& c = GetParam();
  ProjectParms p = test::RetreatTwoSideGobsExample();
  p.LoadingCondition = static_cast<std::int16_t>(c.loadingCondition);
  p.NumberEntries = static_cast<std::int16_t>(c.nEntries);
  p.LeaveRowA = c.rowA ? 1 : 0;
  p.LeaveRowB = c.rowB ? 1 : 0;
  p.OverburdenModel = static_cast<std::int16_t>(c.overburdenModel);
  EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or(""), c.message);
  EXPECT_EQ(ModelRefusal(p, 0).value_or(""), c.message);
  EXPECT_EQ(PlanRefusal(p, 0).value_or(""), c.message);
  const FormFailure form = FormFailureOf(p);
  EXPECT_EQ(form.message, c.message);
  if (*c.message == '\0') return;
  EXPECT_EQ(form.tab, c.tab);
  EXPECT_EQ(form.focus, c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    LeaveRows, AMZRows,
    ::testing::Values(
        RowsCase{"ActiveRetreat", 1, 3, true, true, 0, kRowsAAndB, ParmTab::kRetreat, "chkRowA"},
        RowsCase{"OneSideGob", 2, 3, true, true, 0, kRowsAAndB, ParmTab::kRetreat, "chkRowA"},
        RowsCase{"TwoSideGobs", 3, 3, true, true, 0, kRowsAAndB, ParmTab::kRetreat, "chkRowA"},
        RowsCase{"TwoSideGobsLaminated", 3, 3, true, true, 1, kRowsAAndB, ParmTab::kRetreat, "chkRowA"},
        RowsCase{"TwoSideGobsBothModels", 3, 3, true, true, 2, kRowsAAndB, ParmTab::kRetreat, "chkRowA"},
        // Two entries have one pillar row: row B alone takes it.
        RowsCase{
            "TwoEntriesRowB", 2, 2, false, true, 0,
            "Leaving row B leaves no pillar row in the active mining zone: untick row B, or add an entry",
            ParmTab::kRetreat, "chkRowB"},
        // Both rows on the one pillar row: unticking one of them would leave the other there, and
        // a third entry gives the two rows their own pillar rows but none to the AMZ.
        RowsCase{
            "TwoEntriesRowsAAndB", 1, 2, true, true, 0,
            "Leaving rows A and B leaves no pillar row in the active mining zone: untick rows A and B, or "
            "add two entries",
            ParmTab::kRetreat, "chkRowA"},
        RowsCase{"OneOfTwoRowsOfThreeEntries", 3, 3, true, false, 0, "", 0, ""},
        // Development load keeps rows A and B in the AMZ of the traditional model; the laminated
        // model's calibration needs the one pillar row of two entries, and the form hides the row
        // boxes under development load: the entry count takes the focus.
        RowsCase{"DevelopmentTraditional", 0, 2, true, true, 0, "", 0, ""},
        RowsCase{"DevelopmentLaminatedTwoEntries", 0, 2, true, true, 1, kRowsAAndB, ParmTab::kStandard,
                 "Combo1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra
