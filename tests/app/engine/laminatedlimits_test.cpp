// The inputs the laminated model's library refuses are refused before the run, by the model's
// checks and the parameter form alike, with the message of the field that holds them; the
// nearest value the library takes passes both.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/engine/casefilewriter.h"
#include "app/engine/modelsetup.h"
#include "common/caserecordlayout.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/gridsize.h"
#include "tests/app/engine/formchecks.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

// Why the library refuses the case line of `record`, from its record parsing and
// its plausibility and grid-size stage, or "" when it takes it.
std::string LibraryRefusal(const ProjectParms& record, int units) {
  nemba::CaseInputs in;
  const nemba::CaseParseResult parsed =
      nemba::ParseCaseRecord(kvnm::SplitCaseRecord(NembaInputLine(record, units)), in);
  if (parsed.code != 0) return parsed.message;
  nemba::GridSizeData grid;
  std::string messages;
  if (!nemba::CalcGridSize(in, grid, [&messages](const std::string& m) { messages += m; }))
    return messages.empty() ? "no grid size" : messages;
  return "";
}

// `p` under the laminated model, at loading condition `loadingCondition`.
ProjectParms Laminated(ProjectParms p, int loadingCondition) {
  p.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  p.LoadingCondition = static_cast<std::int16_t>(loadingCondition);
  return p;
}

ProjectParms Laminated(int loadingCondition) {
  return Laminated(test::WorkedExampleTwoSideGobs(), loadingCondition);
}

// The shipped Metric example as a development panel.
ProjectParms MetricDevelopment() {
  return Laminated(test::MetricRetreatExample(), 0);
}

struct LibraryLimit {
  const char* name;
  std::function<ProjectParms()> refused;
  std::function<ProjectParms()> taken;  // the nearest input the library takes
  int units;
  const char* message;
  const char* formMessage;  // nullptr: the form gives `message`; "": the form cannot hold the input
};

class LaminatedLimits : public ::testing::TestWithParam<LibraryLimit> {};

TEST_P(LaminatedLimits, AreRefusedBeforeTheRunWithTheFieldsMessage) {
  const LibraryLimit& c = GetParam();
  const ProjectParms refused = c.refused();
  const ProjectParms taken = c.taken();
  EXPECT_NE(LibraryRefusal(refused, c.units), "") << "the library takes what the row refuses";
  EXPECT_EQ(LibraryRefusal(taken, c.units), "");

  EXPECT_EQ(FirstInvalidModelInput(refused, c.units).value_or(""), c.message);
  EXPECT_EQ(FirstInvalidModelInput(taken, c.units).value_or(""), "");
  if (!c.formMessage || *c.formMessage != '\0') {
    EXPECT_EQ(test::FormMessage(refused, c.units), c.formMessage ? c.formMessage : c.message);
    EXPECT_EQ(test::FormMessage(taken, c.units), "");
  }
  // Only the laminated model is refused: the traditional one takes the input.
  ProjectParms traditional = refused;
  traditional.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kTraditional);
  EXPECT_EQ(ModelRefusal(traditional, c.units).value_or(""), "");
}

// A row's record, made when the row runs: the laminated panel of `loadingCondition`,
// or the record `base` makes, changed by `edit`.
template <typename Edit>
std::function<ProjectParms()> With(int loadingCondition, Edit edit) {
  return [loadingCondition, edit] {
    ProjectParms p = Laminated(loadingCondition);
    edit(p);
    return p;
  };
}

template <typename Edit>
std::function<ProjectParms()> With(ProjectParms (*base)(), Edit edit) {
  return [base, edit] {
    ProjectParms p = base();
    edit(p);
    return p;
  };
}

// Edits the rows share.
auto LeaveRowC(float width) {
  return [width](ProjectParms& p) {
    p.LeaveRowC = 1;
    p.WidthRowC = width;
  };
}

auto LeaveRowD(float width) {
  return [width](ProjectParms& p) {
    p.LeaveRowD = 1;
    p.WidthRowD = width;
  };
}

auto TwoEntriesLeaving(std::int16_t rowA, std::int16_t rowB) {
  return [rowA, rowB](ProjectParms& p) {
    p.NumberEntries = 2;
    p.LeaveRowA = rowA;
    p.LeaveRowB = rowB;
  };
}

auto Entries(double width, double xcutAngle) {
  return [width, xcutAngle](ProjectParms& p) {
    p.EntryWidth = width;
    p.XcutAngle = xcutAngle;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Library, LaminatedLimits,
    ::testing::Values(
        LibraryLimit{"ActiveRetreatWithoutActiveGob", With(1, [](ProjectParms& p) { p.ExtentActiveGob = 0; }),
                     With(1, [](ProjectParms& p) { p.ExtentActiveGob = 1; }), 0,
                     "Invalid extent of active gob", nullptr},
        LibraryLimit{"ActiveGobAngleBelowTen",
                     With(1, [](ProjectParms& p) { p.AbutmentAngleActiveGob = 9.99; }),
                     With(1, [](ProjectParms& p) { p.AbutmentAngleActiveGob = 10; }), 0,
                     "Invalid abutment angle of active gob", nullptr},
        LibraryLimit{"FirstGobAngleBelowTen",
                     With(2, [](ProjectParms& p) { p.AbutmentAngleFirstGob = 9.99; }),
                     With(2, [](ProjectParms& p) { p.AbutmentAngleFirstGob = 10; }), 0,
                     "Invalid abutment angle of first gob", nullptr},
        // The library reads every angle, used or not; 0 stands for 21 degrees.
        LibraryLimit{"UnusedSecondGobAngle", With(0, [](ProjectParms& p) { p.AbutmentAngleSecondGob = 5; }),
                     With(0, [](ProjectParms& p) { p.AbutmentAngleSecondGob = 0; }), 0,
                     "Invalid abutment angle of second gob", nullptr},
        LibraryLimit{"CrosscutAngleBelowThirty", With(0, [](ProjectParms& p) { p.XcutAngle = 29.99; }),
                     With(0, [](ProjectParms& p) { p.XcutAngle = 30; }), 0, "Invalid crosscut angle",
                     "Value '29.99' is outside input range\r\nValid range is: 30-90"},
        LibraryLimit{"RowCWithoutFirstSideGob", With(1, LeaveRowC(40)), With(2, LeaveRowC(40)), 0,
                     "Cannot leave Row C pillars without a first side gob", nullptr},
        LibraryLimit{"RowDWithoutSecondSideGob", With(2, LeaveRowD(40)), With(3, LeaveRowD(40)), 0,
                     "Cannot leave Row D pillars without a second side gob", nullptr},
        LibraryLimit{"TwoEntryDevelopmentWithRowsAAndB", With(0, TwoEntriesLeaving(1, 1)),
                     With(0, TwoEntriesLeaving(1, 0)), 0, "Invalid number of entries", nullptr},
        LibraryLimit{"RightAngleDevelopmentWithEntriesOneCellWide", With(0, Entries(1, 90)),
                     With(0, Entries(1, 89)), 0, "Invalid entry width", nullptr},
        LibraryLimit{"MetricRightAngleDevelopmentWithEntriesOneCellWide",
                     With(MetricDevelopment, Entries(0.3048, 90)), With(MetricDevelopment, Entries(0.31, 90)),
                     1, "Invalid entry width", nullptr},
        // The form keeps a row ticked or not; only a project file holds another flag.
        LibraryLimit{"RowFlagNeitherTickedNorUnticked", With(2, [](ProjectParms& p) { p.LeaveRowA = 2; }),
                     With(2, [](ProjectParms& p) { p.LeaveRowA = 0; }), 0,
                     "Row A is neither ticked nor unticked: tick or untick it", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra
