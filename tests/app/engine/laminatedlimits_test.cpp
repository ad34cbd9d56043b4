// The inputs the laminated model's library refuses are refused before the run, by the model's
// checks and the parameter form alike, with the message of the field that holds them; the
// nearest value the library takes passes both.
#include "app/project/laminatedlimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/engine/plangeometry.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedcrosscutangles.h"
#include "app/project/laminatedgrid.h"
#include "app/shell/numberformat.h"
#include "tests/app/engine/formchecks.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using test::Laminated;

ProjectParms Laminated(int loadingCondition) {
  return Laminated(test::WorkedExampleTwoSideGobs(), loadingCondition);
}

// The shipped Metric example as a development panel.
ProjectParms MetricDevelopment() {
  return Laminated(test::MetricRetreatExample(), 0);
}

constexpr const char* kSkewedDevelopmentMessage =
    "Invalid crosscut angle\r\nValid range for this panel under the laminated model is: 30-81.78 or "
    "90";

// The shipped Metric example: one active retreat section.
ProjectParms MetricRetreat() {
  return Laminated(test::MetricRetreatExample(), 1);
}

// The same under 700 m of cover, where the grid search takes only 10 ft (3.05 m) elements.
ProjectParms DeepMetricRetreat() {
  ProjectParms p = MetricRetreat();
  p.DepthCover = 700;
  DeriveFromDepthCover(p, 1);
  return p;
}

constexpr const char* kNoActiveGobMessage =
    "Invalid extent of active gob\r\nUnder the laminated model a retreat loading condition needs an active "
    "gob "
    "extent above 0";
constexpr const char* kNarrowEntryMessage =
    "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least 10 ft wide at "
    "this depth of cover: the grid the library then chooses has elements of 5 ft";
constexpr const char* kMetricNarrowEntryMessage =
    "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least 3.05 m wide at "
    "this depth of cover: the grid the library then chooses has elements of 3.05 m";
#define kNarrowPillarReason                                                                               \
  "Under the laminated model a pillar must be at least as wide as its grid's element: a centre distance " \
  "of at least 30 ft (the grid the library then chooses has elements of 10 ft)"
#define kLeastSpacingReason                                                                                \
  "Invalid crosscut spacing\r\nUnder the laminated model its grid holds a pillar whole only when it is "   \
  "long enough across the crosscuts: at this crosscut angle and entry width the crosscut spacing must be " \
  "at least "
constexpr const char* kShortPillarMessage = kLeastSpacingReason "48.29 ft";

// Ten Metric entries at 57 degrees beside a side gob: no spacing computes at the angle.
#define kMetricNoSpacingAtThisAngle                                                                       \
  "Invalid crosscut spacing\r\nUnder the laminated model no crosscut spacing computes for this panel at " \
  "this crosscut angle"

// Nine entries on 80 ft centres, one active retreat section, 150 ft of cover.
ProjectParms WideShallowPanel() {
  ProjectParms p = Laminated(1);
  p.NumberEntries = 9;
  for (int i = 1; i <= 8; ++i) p.EntryCenters[i] = 80;
  p.DepthCover = 150;
  DeriveFromDepthCover(p, 0);
  return p;
}

// Eight entries on 150 ft centres with square crosscuts 150 ft apart, in one active retreat
// section under `depthFt` ft of cover (its AMZ breadth following the depth).
ProjectParms LongPillarsUnderShallowCover(double depthFt) {
  ProjectParms p = Laminated(test::RetreatTwoSideGobsExample(), 1);
  p.NumberEntries = 8;
  for (int i = 1; i <= 7; ++i) p.EntryCenters[i] = 150;
  p.EntryWidth = 20;
  p.XcutSpacing = 150;
  p.DepthCover = depthFt;
  DeriveFromDepthCover(p, 0);
  return p;
}

constexpr const char* kShallowCoverMessage =
    "Invalid depth of cover\r\nUnder the laminated model no crosscut angle computes for this panel at this "
    "depth of cover: the model reaches below the panel by a distance that grows with the cover, here too "
    "short "
    "to hold the pillars whose values are read. The depth of cover must be at least 52.61 ft, or the "
    "crosscut "
    "spacing at most 119.37 ft";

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
  const std::string library = test::LibraryRefusal(refused, c.units);
  EXPECT_NE(library, "") << "the library takes what the row refuses";
  EXPECT_EQ(test::LibraryRefusal(taken, c.units), "");
  // A grid or layout limit is the check of the library that refuses the panel.
  const std::optional<LaminatedGridVerdict> grid = LaminatedGridVerdictOf(refused, c.units);
  if (grid && !grid->Taken()) {
    EXPECT_NE(library.find(LibraryCodeOf(grid->check)), std::string::npos) << library;
  }
  EXPECT_TRUE(LaminatedGridVerdictOf(taken, c.units).value_or(LaminatedGridVerdict{}).Taken());

  EXPECT_EQ(FirstInvalidModelInput(refused, c.units).value_or(""), c.message);
  EXPECT_EQ(FirstInvalidModelInput(taken, c.units).value_or(""), "");
  // What graph steps ask, without the message.
  EXPECT_TRUE(RefusesModelInput(refused, c.units));
  EXPECT_FALSE(RefusesModelInput(taken, c.units));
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

auto Centre(int centre, double distance) {
  return [centre, distance](ProjectParms& p) { p.EntryCenters[centre] = distance; };
}

auto Spacing(double xcutAngle, double spacing) {
  return [xcutAngle, spacing](ProjectParms& p) {
    p.XcutAngle = xcutAngle;
    p.XcutSpacing = spacing;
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
                     With(1, [](ProjectParms& p) { p.ExtentActiveGob = 1; }), 0, kNoActiveGobMessage,
                     nullptr},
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
        LibraryLimit{
            "TwoEntryDevelopmentWithRowsAAndB", With(0, TwoEntriesLeaving(1, 1)),
            With(0, TwoEntriesLeaving(1, 0)), 0,
            "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, "
            "or add an entry",
            nullptr},
        // Entries 20 ft wide on 80 ft centres: the first pillar line stays in the model up to
        // acos(20 / 140) = 81.787 degrees; square crosscuts take another path.
        LibraryLimit{"DevelopmentCrosscutsJustOffSquare", With(0, Entries(20, 89.99)),
                     With(0, Entries(20, 90)), 0, kSkewedDevelopmentMessage, nullptr},
        LibraryLimit{"DevelopmentCrosscutsPastTheSkewLimit", With(0, Entries(20, 81.79)),
                     With(0, Entries(20, 81.78)), 0, kSkewedDevelopmentMessage, nullptr},
        // 6 m entries on 24 m centres, read in feet: the same limit.
        LibraryLimit{"MetricDevelopmentCrosscutsPastTheSkewLimit", With(MetricDevelopment, Entries(6, 82)),
                     With(MetricDevelopment, Entries(6, 81.78)), 1, kSkewedDevelopmentMessage, nullptr},
        // Nine entries on 80 ft centres under 150 ft of cover: the chevron of skewed crosscuts
        // hangs its middle pillars toward the model's bottom, the AMZ breadth and the edge extent
        // under the first line; the pillars whose values are read must end one element (10 ft, the
        // size the grid search chooses for this panel) above it.
        LibraryLimit{
            "WidePanelUnderShallowCoverAtALowCrosscutAngle", With(WideShallowPanel, Entries(20, 42.88)),
            With(WideShallowPanel, Entries(20, 42.89)), 0,
            "Invalid crosscut angle\r\nValid range for this panel under the laminated model is: 42.89-90",
            nullptr},
        // Square crosscuts 150 ft apart under 37 ft of cover: the model reaches twice the cover and
        // the AMZ breadth below the first line of pillars, too little for pillars 130 ft long at any
        // crosscut angle. The message names the depth of cover that computes, and the crosscut
        // spacing that does at this depth.
        LibraryLimit{"LongSquarePillarsUnderShallowCover", [] { return LongPillarsUnderShallowCover(37); },
                     [] { return LongPillarsUnderShallowCover(52.61); }, 0, kShallowCoverMessage, nullptr},
        LibraryLimit{"LongSquarePillarsUnderShallowCoverAtTheirSpacing",
                     [] { return LongPillarsUnderShallowCover(37); },
                     [] {
                       ProjectParms p = LongPillarsUnderShallowCover(37);
                       p.XcutSpacing = 119.37;
                       return p;
                     },
                     0, kShallowCoverMessage, nullptr},
        // Entries and pillars narrower than the element the grid search chooses do not stay whole
        // in the grid: at 9.99 ft the search chooses 10 ft elements, at 10 ft it chooses 5 ft.
        LibraryLimit{"EntryNarrowerThanTheChosenElement", With(1, Entries(9.99, 90)),
                     With(1, Entries(10, 90)), 0, kNarrowEntryMessage, nullptr},
        LibraryLimit{"MetricEntryNarrowerThanTheChosenElement", With(DeepMetricRetreat, Entries(3.04, 90)),
                     With(DeepMetricRetreat, Entries(3.05, 90)), 1, kMetricNarrowEntryMessage, nullptr},
        LibraryLimit{"PillarNarrowerThanTheChosenElement", With(1, Centre(3, 29.99)), With(1, Centre(3, 30)),
                     0, "Invalid center-to-center distance #3\r\n" kNarrowPillarReason,
                     "Invalid entry spacing\r\n" kNarrowPillarReason},
        // At 45 degrees an element reaches 10 (sin 45 + cos 45) = 14.14 ft across the crosscuts:
        // (spacing - 20 / sin 45) sin 45 must be at least that.
        LibraryLimit{"PillarShortAcrossSkewedCrosscuts", With(1, Spacing(45, 48.28)),
                     With(1, Spacing(45, 48.29)), 0, kShortPillarMessage, nullptr},
        // Square development is gridded in 1 ft elements, and skips the size of its entry width: the
        // search is left without a size.
        LibraryLimit{
            "RightAngleDevelopmentWithEntriesOneCellWide", With(0, Entries(1, 90)),
            With(0, Entries(1.0002, 90)), 0,
            "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least "
            "1.01 ft wide at this depth of cover: the grid the library then chooses has elements of 1 ft",
            nullptr},
        LibraryLimit{
            "MetricRightAngleDevelopmentWithEntriesOneCellWide", With(MetricDevelopment, Entries(0.3048, 90)),
            With(MetricDevelopment, Entries(0.31, 90)), 1,
            "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at least 0.31 m "
            "wide at this depth of cover: the grid the library then chooses has elements of 0.3 m",
            nullptr},
        // Ten entries at 57 degrees that no crosscut spacing computes: the crosscut angle helps, at 8 m
        // alone, at 7.39 m with the crosscut spacing at which square crosscuts compute.
        LibraryLimit{"MetricCrosscutsSkewedForEverySpacing",
                     [] { return test::MetricTenEntriesBesideAGob(8); },
                     [] {
                       ProjectParms p = test::MetricTenEntriesBesideAGob(8);
                       p.XcutAngle = 79.86;
                       return p;
                     },
                     1, kMetricNoSpacingAtThisAngle ": give the crosscut angle a value in 79.86-90", nullptr},
        LibraryLimit{
            "MetricCrosscutsSkewedForEverySpacingAndTooCloseForEveryAngle",
            [] { return test::MetricTenEntriesBesideAGob(7.39); },
            [] {
              ProjectParms p = test::MetricTenEntriesBesideAGob(7.5);
              p.XcutAngle = 89.99;
              return p;
            },
            1,
            kMetricNoSpacingAtThisAngle
            ", nor any crosscut angle at this crosscut spacing: change the crosscut angle and crosscut "
            "spacing, to an angle in 89.99-90 with crosscuts 7.5 m apart",
            nullptr},
        // The form keeps a row ticked or not; only a project file holds another flag.
        LibraryLimit{"RowFlagNeitherTickedNorUnticked", With(2, [](ProjectParms& p) { p.LeaveRowA = 2; }),
                     With(2, [](ProjectParms& p) { p.LeaveRowA = 0; }), 0,
                     "Row A is neither ticked nor unticked: tick or untick it", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused crosscut spacing, entry width or centre distance states the least value above the
// entered one at which every check passes, however far above it lies and however narrow the window
// of values that compute: the library takes that value, and refuses every hundredth between the
// entered value and it.
struct LeastValueField {
  double (*get)(const ProjectParms&);
  void (*set)(ProjectParms&, double);
};

struct LeastValueCase {
  const char* name;
  std::function<ProjectParms()> refused;
  int units;
  LeastValueField field;
  double least;
  const char* message;  // the model's; the form's gives the same reason
};

class LaminatedLeastValues : public ::testing::TestWithParam<LeastValueCase> {};

TEST_P(LaminatedLeastValues, AreStatedWhereverTheyLie) {
  const LeastValueCase& c = GetParam();
  const ProjectParms refused = c.refused();
  const std::string message = FirstInvalidModelInput(refused, c.units).value_or("");
  EXPECT_EQ(message, c.message);
  const std::string form = test::FormMessage(refused, c.units);
  EXPECT_EQ(form.substr(form.find('\r')), message.substr(message.find('\r')));
  ProjectParms taken = refused;
  c.field.set(taken, c.least);
  EXPECT_EQ(test::LibraryRefusal(taken, c.units), "");
  EXPECT_EQ(FirstInvalidModelInput(taken, c.units).value_or(""), "");
  EXPECT_EQ(test::FormMessage(taken, c.units), "");
  // No hundredth between the entered value and the stated one computes.
  std::string takenBefore;
  const long long least = std::llround(c.least * 100);
  for (long long h = FirstHundredthPast(c.field.get(refused), +1); h < least; ++h) {
    ProjectParms p = refused;
    c.field.set(p, static_cast<double>(h) / 100);
    if (test::LibraryRefusal(p, c.units).empty()) takenBefore += " " + std::to_string(h);
  }
  EXPECT_EQ(takenBefore, "") << "hundredths taken before the stated value";
  ProjectParms below = refused;
  c.field.set(below, TypedValue(c.least - 0.01));
  EXPECT_NE(FirstInvalidModelInput(below, c.units).value_or(""), "");
}

constexpr LeastValueField kSpacing{[](const ProjectParms& p) { return p.XcutSpacing; },
                                   [](ProjectParms& p, double v) { p.XcutSpacing = v; }};
constexpr LeastValueField kEntryWidth{[](const ProjectParms& p) { return p.EntryWidth; },
                                      [](ProjectParms& p, double v) { p.EntryWidth = v; }};
constexpr LeastValueField kFirstCentre{[](const ProjectParms& p) { return p.EntryCenters[1]; },
                                       [](ProjectParms& p, double v) { p.EntryCenters[1] = v; }};
constexpr LeastValueField kNinthCentre{[](const ProjectParms& p) { return p.EntryCenters[9]; },
                                       [](ProjectParms& p, double v) { p.EntryCenters[9] = v; }};

std::function<ProjectParms()> WideAt(double spacing) {
  return [spacing] { return test::WideTenEntryPanel(spacing); };
}

// The wide panel at its least crosscut spacing, 48 ft, with entries `width` ft wide.
std::function<ProjectParms()> WideWithEntries(double width) {
  return [width] {
    ProjectParms p = test::WideTenEntryPanel(48);
    p.EntryWidth = width;
    return p;
  };
}

// Ten Metric entries 5.94 m wide between two side gobs (test::MetricTenEntriesBetweenGobs), the first
// centre distance `firstCentre` m.
std::function<ProjectParms()> MetricTenBetweenGobs(double centres, double angle, double spacing,
                                                   double firstCentre) {
  return [=] {
    ProjectParms p = test::MetricTenEntriesBetweenGobs(centres, angle, spacing);
    p.EntryCenters[1] = firstCentre;
    return p;
  };
}

// The two-side-gob example in one active retreat section under 2,000 ft of cover, crosscuts at 45
// degrees `spacing` ft apart: its pillars are too short across them up to 45.45 ft.
std::function<ProjectParms()> DeepAt45Degrees(double spacing) {
  return [spacing] {
    ProjectParms p = Laminated(test::RetreatTwoSideGobsExample(), 1);
    p.DepthCover = 2000;
    DeriveFromDepthCover(p, 0);
    p.XcutAngle = 45;
    p.XcutSpacing = spacing;
    return p;
  };
}

// The wide panel at 70 degrees under 150 ft of cover with a last pillar 1.5 ft wide: pillars wide
// enough for its element from 28.5 ft centres on lay the chevron below the model's bottom up to
// 114.73 ft; 114.74 ft computes alone, then 114.87-114.96 ft, and 116.14 ft on (whole steps stated
// 116.14 ft).
ProjectParms WideWithANarrowLastPillar() {
  ProjectParms p = test::WideTenEntryPanel(48);
  p.XcutAngle = 70;
  p.DepthCover = 150;
  DeriveFromDepthCover(p, 0);
  p.EntryCenters[9] = 23;
  return p;
}

// Ten Metric entries 1.83 m wide on 51.82 m centres at 70 degrees between two side gobs, under
// 45.72 m of cover: wider entries choose elements their pillars or the layout refuse up to 22.47 m.
ProjectParms MetricNarrowEntriesOnWideCentres() {
  ProjectParms p = Laminated(test::MetricRetreatExample(), 3);
  p.NumberEntries = 10;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 51.82;
  p.EntryWidth = 1.83;
  p.XcutAngle = 70;
  p.XcutSpacing = 31.09;
  p.DepthCover = 45.72;
  DeriveFromDepthCover(p, 1);
  p.ExtentFirstGob = p.ExtentSecondGob = 304.8;
  p.BarrierFirstGob = p.BarrierSecondGob = 30.48;
  return p;
}

constexpr const char* kMetricFirstCentreMessage =
    "Invalid center-to-center distance #1\r\nUnder the laminated model a pillar must be at least as wide as "
    "its "
    "grid's element: a centre distance of at least 7.13 m (the grid the library then chooses has elements of "
    "1.19 m)";

INSTANTIATE_TEST_SUITE_P(
    Library, LaminatedLeastValues,
    ::testing::Values(
        // Pillars too short across the crosscuts up to 45.45 ft, from 5, 19.99, 20.01 and 30 ft below.
        LeastValueCase{"SpacingFiveBelow", DeepAt45Degrees(40.46), 0, kSpacing, 45.46,
                       kLeastSpacingReason "45.46 ft"},
        LeastValueCase{"Spacing1999Below", DeepAt45Degrees(25.47), 0, kSpacing, 45.46,
                       kLeastSpacingReason "45.46 ft"},
        LeastValueCase{"Spacing2001Below", DeepAt45Degrees(25.45), 0, kSpacing, 45.46,
                       kLeastSpacingReason "45.46 ft"},
        LeastValueCase{"SpacingThirtyBelow", DeepAt45Degrees(15.46), 0, kSpacing, 45.46,
                       kLeastSpacingReason "45.46 ft"},
        // The wide panel's least spacing at 78 degrees, 48 ft, past spacings whose pillars are too short
        // (to 31 ft) and then hang too low: from 19.99, 20.01 and 30 ft below, and from the 23, 26 and
        // 30 ft once told that none computes at 23 and 26.
        LeastValueCase{"WideSpacing1999Below", WideAt(28.01), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"WideSpacing2001Below", WideAt(27.99), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"WideSpacingThirtyBelow", WideAt(18), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"WideSpacingAt23Ft", WideAt(23), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"WideSpacingAt26Ft", WideAt(26), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"WideSpacingAt30Ft", WideAt(30), 0, kSpacing, 48, kLeastSpacingReason "48 ft"},
        LeastValueCase{"MetricSpacingFiveBelow", [] { return test::MetricTenEntries(5.66); }, 1, kSpacing,
                       10.66, kLeastSpacingReason "10.66 m"},
        LeastValueCase{"EntryWidthFarAbove", MetricNarrowEntriesOnWideCentres, 1, kEntryWidth, 22.48,
                       "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at "
                       "least 22.48 m wide at this depth of cover: the grid the library then chooses has "
                       "elements of 0.98 m"},
        LeastValueCase{"CentreDistanceFarAbove", WideWithANarrowLastPillar, 0, kNinthCentre, 114.74,
                       "Invalid center-to-center distance #9\r\nUnder the laminated model a pillar must be "
                       "at least as wide as its grid's element: a centre distance of at least 114.74 ft (the "
                       "grid the library then chooses has elements of 7.25 ft)"},
        // The wide panel at 48 ft with its entries entered at 3.81 ft: whole steps from there (4.81, 5.81,
        // ...) passed over the entries from 6.15 ft on and stated 9.83 ft.
        LeastValueCase{"WideEntryWidthBetweenWholeSteps", WideWithEntries(3.81), 0, kEntryWidth, 6.15,
                       "Invalid entry width\r\nUnder the laminated model an entry of this panel must be at "
                       "least 6.15 ft wide at this depth of cover: the grid the library then chooses has "
                       "elements of 6.14 ft"},
        // Ten Metric entries between two gobs at 76.72 degrees from crosscuts 7.39 m apart: on 15 m centres
        // spacings of 7.95-8.33 m compute, and 9.78 m on; on 20 m centres 7.57-7.58 m, and 8.43 m on.
        // Whole steps (8.39, 9.39, ...) passed over the first window.
        LeastValueCase{"MetricSpacingWindowBetweenWholeSteps", MetricTenBetweenGobs(15, 76.72, 7.39, 15), 1,
                       kSpacing, 7.95, kLeastSpacingReason "7.95 m"},
        LeastValueCase{"MetricSpacingWindowOfTwoHundredths", MetricTenBetweenGobs(20, 76.72, 7.39, 20), 1,
                       kSpacing, 7.57, kLeastSpacingReason "7.57 m"},
        // The same panel's first centre distance, on 30 m centres, square crosscuts 10 m apart: from 7.13 to
        // 7.31 m it computes, and whole steps from 6.32 m (7.32, 8.32) stated 7.43 m; on 20 m centres at 70
        // degrees, crosscuts 15 m apart, 7.13-7.4 and 7.43-7.62 m compute, and from 6.02 m they stated 8.24
        // m.
        LeastValueCase{"MetricCentreWindowBetweenWholeSteps", MetricTenBetweenGobs(30, 90, 10, 6.32), 1,
                       kFirstCentre, 7.13, kMetricFirstCentreMessage},
        LeastValueCase{"MetricCentreTwoWindowsBetweenWholeSteps", MetricTenBetweenGobs(20, 70, 15, 6.02), 1,
                       kFirstCentre, 7.13, kMetricFirstCentreMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// The crosscut angles a refusal states are the runs of angles the panel takes at its crosscut
// spacing, not one range from the lowest to the highest: the element the grid search chooses moves
// with the angle and leaves holes, some a hundredth wide, between them. The library takes every
// hundredth stated and refuses the hundredths just outside each run; where every run is stated, it
// refuses every other angle from 30 to 90.
struct StatedAnglesCase {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
  const char* angles;
  const char* lead;  // the message up to the angles; nullptr: the panel is refused on another field's value
  bool everyRun;     // the text states every run the panel takes
};

// The runs of a stated text ("A-B or C"), in hundredths of a degree.
std::vector<std::pair<int, int>> RunsOf(const std::string& text) {
  const auto hundredths = [](const std::string& angle) {
    return static_cast<int>(std::lround(ReadNumber(angle) * 100));
  };
  std::vector<std::pair<int, int>> runs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(" or ", at), text.size());
    const std::string run = text.substr(at, end - at);
    const std::size_t dash = run.find('-');
    runs.emplace_back(hundredths(run.substr(0, dash)),
                      hundredths(dash == std::string::npos ? run : run.substr(dash + 1)));
    at = end + 4;
  }
  return runs;
}

class LaminatedStatedAngles : public ::testing::TestWithParam<StatedAnglesCase> {};

TEST_P(LaminatedStatedAngles, AreTakenAndEndWhereTheLibraryRefuses) {
  const StatedAnglesCase& c = GetParam();
  const ProjectParms record = c.record();
  const std::optional<LaminatedPanelGrid> panel = LaminatedPanelGrid::Of(record, c.units);
  ASSERT_TRUE(panel);
  const std::string stated = LaminatedAngleRangeText(*panel, panel->spacingFt());
  EXPECT_EQ(stated, c.angles);
  if (c.lead) {
    EXPECT_EQ(FirstInvalidModelInput(record, c.units).value_or(""), std::string(c.lead) + c.angles);
    EXPECT_EQ(test::FormMessage(record, c.units), std::string(c.lead) + c.angles);
  }
  const std::vector<std::pair<int, int>> runs = RunsOf(stated);
  ASSERT_FALSE(runs.empty());
  const auto at = [&](int hundredths) {
    ProjectParms p = record;
    p.XcutAngle = hundredths / 100.0;
    return p;
  };
  // The angles stated that a check refuses, and those next to a run (or anywhere, where every run is
  // stated) that the library takes, in hundredths.
  std::string refusedStated, takenOutside;
  for (int angle = 3000; angle <= 9000; ++angle) {
    bool inRun = false, next = false;
    for (const auto& [from, to] : runs) {
      inRun = inRun || (angle >= from && angle <= to);
      next = next || angle == from - 1 || angle == to + 1;
    }
    if (inRun &&
        (test::LibraryRefusal(at(angle), c.units) != "" || FirstInvalidModelInput(at(angle), c.units)))
      refusedStated += " " + std::to_string(angle);
    if (!inRun && (next || c.everyRun) && test::LibraryRefusal(at(angle), c.units) == "")
      takenOutside += " " + std::to_string(angle);
  }
  EXPECT_EQ(refusedStated, "");
  EXPECT_EQ(takenOutside, "");
}

// Ten Metric entries 5 m wide on 30 m centres beside a side gob at 57 degrees, crosscuts `spacing` m
// apart, at `angle` degrees and in loading condition `loadingCondition`.
std::function<ProjectParms()> MetricTenBesideAGob(double spacing, double angle = 57,
                                                  int loadingCondition = 2) {
  return [=] {
    ProjectParms p = test::MetricTenEntriesBesideAGob(spacing);
    p.XcutAngle = angle;
    p.LoadingCondition = static_cast<std::int16_t>(loadingCondition);
    return p;
  };
}

// The same panel in one active retreat section with 6 m entries on 24 m centres under 36 m of cover,
// crosscuts 8 m apart: seven runs of angles, 56.28 alone, then 56.35-56.62, 57.88-58.01,
// 59.63-61.21, 63.19-65.33, 68.88-78.98 and 89.99-90.
std::function<ProjectParms()> MetricSevenRuns(double angle) {
  return [angle] {
    ProjectParms p = test::MetricTenEntriesBesideAGob(8);
    p.LoadingCondition = 1;
    p.EntryWidth = 6;
    for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 24;
    p.DepthCover = 36;
    DeriveFromDepthCover(p, 1);
    p.XcutAngle = angle;
    return p;
  };
}

// Nine entries on 80 ft centres in one active retreat section under 150 ft of cover, crosscuts 48 ft
// apart at 43 degrees.
ProjectParms NineEntriesCloseCrosscuts() {
  ProjectParms p = WideShallowPanel();
  p.XcutSpacing = 48;
  p.XcutAngle = 43;
  return p;
}

#define kAngleLead "Invalid crosscut angle\r\nValid range for this panel under the laminated model is: "
#define kNoSpacingLead kMetricNoSpacingAtThisAngle ": give the crosscut angle a value in "

INSTANTIATE_TEST_SUITE_P(
    Library, LaminatedStatedAngles,
    ::testing::Values(
        // From 69.27 degrees the search chooses 8.2 ft elements instead of 4.1 ft, and up to 69.34 the
        // pillars whose values are read end within one of them of the model's bottom: one range
        // ("68.92-90") stated the hole. Entered in it, the panel is given the same runs, the nearest on
        // either side.
        StatedAnglesCase{"MetricBesideAGobAt972", MetricTenBesideAGob(9.72), 1, "68.92-69.26 or 69.35-90",
                         kAngleLead, true},
        StatedAnglesCase{"MetricBesideAGobAt972InTheHole", MetricTenBesideAGob(9.72, 69.3), 1,
                         "68.92-69.26 or 69.35-90", kAngleLead, true},
        // A run below a hole, and a run of one angle, that one range ("69.35-90", "72.77-90") left out.
        StatedAnglesCase{"MetricBesideAGobAt973", MetricTenBesideAGob(9.73), 1, "68.93-68.98 or 69.35-90",
                         kAngleLead, true},
        StatedAnglesCase{"MetricBesideAGobAt1462", MetricTenBesideAGob(14.62), 1, "72.33 or 72.77-90",
                         kAngleLead, true},
        // In one active retreat section, where 8.2 ft elements leave the pillars too short across the
        // crosscuts: one range ("67.34-90") stated 76.8 to 89.98 degrees; and where no spacing computes at
        // the angle, one range ("87.79-90") left out the run below the hole.
        StatedAnglesCase{"MetricActiveRetreatAt75", MetricTenBesideAGob(7.5, 57, 1), 1,
                         "67.34-76.79 or 89.99-90", kAngleLead, true},
        StatedAnglesCase{"MetricActiveRetreatAt76", MetricTenBesideAGob(7.6, 57, 1), 1,
                         "67.28-72.73 or 87.79-90", kNoSpacingLead, true},
        // English: one range ("45.35-90") left out the run below the hole, and 45.34.
        StatedAnglesCase{"NineEntriesCloseCrosscuts", NineEntriesCloseCrosscuts, 0, "43.55-43.7 or 45.34-90",
                         kAngleLead, true},
        // Past four runs: the nearest above the angle (an angle alone), the widest and the one reaching 90;
        // an angle between runs is given the nearest on either side.
        StatedAnglesCase{"MetricSevenRunsBelowThemAll", MetricSevenRuns(43.14), 1,
                         "56.28 or 68.88-78.98 or 89.99-90", kNoSpacingLead, false},
        StatedAnglesCase{"MetricSevenRunsAt57", MetricSevenRuns(57), 1,
                         "56.35-56.62 or 57.88-58.01 or 68.88-78.98 or 89.99-90", nullptr, false},
        StatedAnglesCase{"MetricSevenRunsAt62", MetricSevenRuns(62), 1,
                         "59.63-61.21 or 63.19-65.33 or 68.88-78.98 or 89.99-90", nullptr, false},
        // Panels whose angles taken are one range, or one range and square crosscuts, as stated before.
        StatedAnglesCase{"MetricBesideAGobAt8", MetricTenBesideAGob(8), 1, "79.86-90", kNoSpacingLead, true},
        StatedAnglesCase{"WidePanelUnderShallowCover", With(WideShallowPanel, Entries(20, 42.88)), 0,
                         "42.89-90", kAngleLead, true},
        StatedAnglesCase{"DevelopmentJustOffSquare", With(0, Entries(20, 89.99)), 0, "30-81.78 or 90",
                         kAngleLead, true},
        // Square crosscuts alone: "a value of 90", not "a value in 90".
        StatedAnglesCase{
            "TenDevelopmentEntriesUnderShallowCover", test::TenDevelopmentEntriesUnder40Ft, 0, "90",
            "Invalid crosscut spacing\r\nUnder the laminated model no crosscut spacing computes for "
            "this panel at this crosscut angle: give the crosscut angle a value of ",
            true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// The remnant flag of the library's first side barrier for `record`: 1 when it
// cuts a remnant zone out of the barrier, whose cells give the remnant's factor.
int LibraryRemnantFlag(const ProjectParms& record) {
  nemba::CaseInputs in;
  nemba::ParseCaseRecord(kvnm::SplitCaseRecord(NembaInputLine(record, 0)), in);
  const nemba::ErrorSink ignore = [](const std::string&) {};
  nemba::GridSizeData grid;
  nemba::CalcGridSize(in, grid, ignore);
  nemba::PanelLayout layout(in, grid, ignore);
  layout.GeneratePillars();
  return layout.SideBarriers[3].record.remnantFlag;
}

// Without an active gob the library cuts no remnant out of the side barriers
// and reports their factors as 0: a laminated run of side gobs without an
// active gob is refused as one active retreat section without one is. The
// traditional model computes the remnants without the front abutment.
TEST(LaminatedLimitsOfSideGobs, RemnantsWithoutAnActiveGobAreRefused) {
  for (int condition : {2, 3}) {
    ProjectParms p = test::RetreatTwoSideGobsExample();
    p.LoadingCondition = static_cast<std::int16_t>(condition);
    p.ExtentActiveGob = 0;
    EXPECT_EQ(LibraryRemnantFlag(p), 0) << condition;
    EXPECT_EQ(ModelRefusal(p, 0).value_or(""), "") << "traditional " << condition;
    for (auto model : {OverburdenModelCode::kLaminated, OverburdenModelCode::kLaminatedCompared}) {
      p.OverburdenModel = static_cast<std::int16_t>(model);
      const std::string where = std::to_string(condition) + ", model " + std::to_string(p.OverburdenModel);
      EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or(""), kNoActiveGobMessage) << where;
      EXPECT_EQ(test::FormMessage(p, 0), kNoActiveGobMessage) << where;
      EXPECT_EQ(PlanRefusal(p, 0).value_or(""), kNoActiveGobMessage) << where;
      p.ExtentActiveGob = 10;
      EXPECT_EQ(LibraryRemnantFlag(p), 1) << where;
      EXPECT_EQ(ModelRefusal(p, 0).value_or(""), "") << where;
      EXPECT_EQ(test::FormMessage(p, 0), "") << where;
      p.ExtentActiveGob = 0;
    }
  }
}

}  // namespace
}  // namespace kovra

namespace kovra {
namespace {

// A record that a range check refuses is told so before anything its laminated grid would say: no
// value is searched for a panel refused anyway. The wide panel with entries 3.81 ft wide is refused
// for its entry width, and the panel at the far ends of the form's limits too, after a long search.
TEST(LaminatedLimitsAfterTheRangeChecks, ARangeRefusalOfAnyFieldComesFirst) {
  struct Case {
    const char* name;
    std::function<void(ProjectParms&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {"centre", [](ProjectParms& p) { p.EntryCenters[1] = 1000000; },
       "Invalid center-to-center distance #1"},
      {"coal strength", [](ProjectParms& p) { p.CoalStrength = 2000000; }, "Invalid coal strength"},
      {"unit weight", [](ProjectParms& p) { p.UnitWeight = 1001; }, "Invalid unit weight"},
      {"AMZ", [](ProjectParms& p) { p.BreadthAMZ = 100001; }, "Invalid breadth of AMZ"},
  };
  for (const ProjectParms& refused : {test::WideTenEntryPanel(48), test::WideAtTheFormsFarLimits()}) {
    ProjectParms narrow = refused;
    narrow.EntryWidth = std::min(narrow.EntryWidth, 3.81);
    ASSERT_EQ(FirstInvalidModelInput(narrow, 0).value_or("").rfind("Invalid entry width\r\n", 0), 0u);
    for (const Case& c : cases) {
      ProjectParms p = narrow;
      c.edit(p);
      EXPECT_EQ(FirstInvalidModelInput(p, 0).value_or(""), c.message) << c.name;
      EXPECT_TRUE(RefusesModelInput(p, 0)) << c.name;
    }
  }
}

}  // namespace
}  // namespace kovra
