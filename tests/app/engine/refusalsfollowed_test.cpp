// Every value a laminated refusal states computes when the user follows it: the record with the
// stated value passes the model's checks and the parameter form, and the library's own stages
// (parse, grid size, layout) take it, in one step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine/casefilewriter.h"
#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/shell/numberformat.h"
#include "tests/app/engine/formchecks.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/samplepanels.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::Laminated;

// The number that follows `after` in `message`.
std::optional<double> NumberAfter(const std::string& message, const std::string& after) {
  const std::size_t at = message.find(after);
  if (at == std::string::npos) return std::nullopt;
  return ReadNumber(message.substr(
      at + after.size(), message.find_first_not_of("0123456789.", at + after.size()) - (at + after.size())));
}

// The records a refusal's message tells the user to try: its stated value put in its field.
std::vector<ProjectParms> Followed(const ProjectParms& p, int units, const std::string& message) {
  std::vector<ProjectParms> next;
  const auto with = [&](const std::function<void(ProjectParms&)>& edit) {
    ProjectParms q = p;
    edit(q);
    next.push_back(q);
  };
  // A range of crosscut angles: its end nearest the present angle, at the crosscut spacing the
  // message gives with it.
  std::string rangeTag = "is: ";
  for (const char* tag : {"give the crosscut angle a value in ", "to an angle in "})
    if (message.find(tag) != std::string::npos) rangeTag = tag;
  if (message.rfind("Invalid crosscut angle", 0) == 0 || message.find(rangeTag) != std::string::npos) {
    const std::optional<double> low = NumberAfter(message, rangeTag);
    if (low) {
      const std::size_t from = message.find(rangeTag) + rangeTag.size();
      const std::string range = message.substr(from, message.find(' ', from) - from);
      const std::optional<double> high =
          range.find('-') == std::string::npos ? std::nullopt : NumberAfter(range, "-");
      const std::optional<double> spacing = NumberAfter(message, "with crosscuts ");
      const std::optional<double> width = NumberAfter(message, "with entries ");
      const std::optional<double> centre = NumberAfter(message, "with a centre distance of ");
      with([&](ProjectParms& q) {
        q.XcutAngle = p.XcutAngle < *low || !high ? *low : *high;
        if (spacing) q.XcutSpacing = *spacing;
        if (width) q.EntryWidth = *width;
        if (centre) q.EntryCenters[static_cast<int>(*NumberAfter(message, "#"))] = *centre;
      });
    }
    return next;
  }
  // A shallow panel: the least depth of cover, or the greatest crosscut spacing at this depth.
  if (message.rfind("Invalid depth of cover", 0) == 0) {
    if (const auto depth = NumberAfter(message, "depth of cover must be at least "))
      with([&](ProjectParms& q) {
        q.DepthCover = *depth;
        DeriveFromDepthCover(q, units);
      });
    if (const auto spacing = NumberAfter(message, "crosscut spacing at most "))
      with([&](ProjectParms& q) { q.XcutSpacing = *spacing; });
    return next;
  }
  const std::optional<double> least = NumberAfter(message, "at least ");
  if (message.rfind("Invalid entry width", 0) == 0 && least)
    with([&](ProjectParms& q) { q.EntryWidth = *least; });
  if (message.rfind("Invalid crosscut spacing", 0) == 0 && least)
    with([&](ProjectParms& q) { q.XcutSpacing = *least; });
  if (message.rfind("Invalid center-to-center distance #", 0) == 0) {
    const int centre = static_cast<int>(*NumberAfter(message, "#"));
    with([&](ProjectParms& q) { q.EntryCenters[centre] = *NumberAfter(message, "distance of at least "); });
  }
  if (message.rfind("Leaving ", 0) == 0) {
    // Each alternative on its own: untick what it names, or add the entries it names (on the
    // first centre distance).
    if (message.find("untick row A or B") != std::string::npos) {
      with([](ProjectParms& q) { q.LeaveRowA = 0; });
      with([](ProjectParms& q) { q.LeaveRowB = 0; });
    } else if (message.find("untick rows A and B") != std::string::npos) {
      with([](ProjectParms& q) { q.LeaveRowA = q.LeaveRowB = 0; });
    }
    const int nAdded = message.find("add two entries") != std::string::npos ? 2
                       : message.find("add an entry") != std::string::npos  ? 1
                                                                            : 0;
    if (nAdded > 0)
      with([&](ProjectParms& q) {
        for (int k = 0; k < nAdded; ++k) q.EntryCenters[q.NumberEntries++] = q.EntryCenters[1];
      });
  }
  return next;
}

struct RefusedPanel {
  const char* name;
  std::function<ProjectParms()> record;
  int units;
  const char* firstLine;  // the refusal's first line
};

class LaminatedRefusalsFollowed : public ::testing::TestWithParam<RefusedPanel> {};

TEST_P(LaminatedRefusalsFollowed, TheStatedValueComputesInOneStep) {
  const RefusedPanel& c = GetParam();
  const ProjectParms refused = c.record();
  const std::string message = FirstInvalidModelInput(refused, c.units).value_or("");
  ASSERT_EQ(message.substr(0, message.find('\r')), c.firstLine) << message;
  // The form names a centre's field its own way; what follows is the same.
  const std::string form = test::FormMessage(refused, c.units);
  EXPECT_EQ(form.substr(form.find('\r') + 1), message.substr(message.find('\r') + 1));
  const std::vector<ProjectParms> next = Followed(refused, c.units, message);
  ASSERT_FALSE(next.empty()) << "no value to follow in: " << message;
  for (const ProjectParms& p : next) {
    SCOPED_TRACE(message);
    EXPECT_EQ(FirstInvalidModelInput(p, c.units).value_or(""), "");
    EXPECT_EQ(test::FormMessage(p, c.units), "");
    EXPECT_EQ(test::LibraryRefusal(p, c.units), "");
  }
}

template <typename Edit>
std::function<ProjectParms()> Panel(ProjectParms (*base)(), int loadingCondition, Edit edit) {
  return [base, loadingCondition, edit] {
    ProjectParms p = Laminated(base(), loadingCondition);
    edit(p);
    return p;
  };
}

// The development example widened to nine entries, in one active retreat section under 150 ft.
ProjectParms NineEntriesShallow() {
  ProjectParms p = test::WorkedExampleTwoSideGobs();
  p.NumberEntries = 9;
  for (int i = 1; i <= 8; ++i) p.EntryCenters[i] = 80;
  p.DepthCover = 150;
  DeriveFromDepthCover(p, 0);
  return p;
}

// A shallow panel of eight wide entries beside one side gob (195 ft of cover, 22 ft entries on
// centres of 154 and 172 ft, crosscuts 116 ft apart, an AMZ of 88 ft). Its grid search chooses
// 4.4 ft elements; at 60 degrees the pillars whose values are read end 5.8 ft above the model's
// bottom: whole in that grid, which a 10 ft element would not be.
ProjectParms ShallowEightEntries(double angle) {
  ProjectParms p = Laminated(test::RetreatTwoSideGobsExample(), 2);
  p.NumberEntries = 8;
  for (int i = 1; i < 8; ++i) p.EntryCenters[i] = i % 2 == 1 ? 172 : 154;
  p.EntryWidth = 22;
  p.XcutSpacing = 116;
  p.XcutAngle = angle;
  p.DepthCover = 195;
  DeriveFromDepthCover(p, 0);
  p.AutoAMZ = 0;
  p.BreadthAMZ = 88;
  return p;
}

// Two entries of the two-side-gob example, 9 ft wide, crosscuts at 85 degrees.
auto TwoNarrowEntries(double depthFt) {
  return [depthFt](ProjectParms& p) {
    p.NumberEntries = 2;
    p.EntryWidth = 9;
    p.XcutAngle = 85;
    p.DepthCover = depthFt;
    DeriveFromDepthCover(p, 0);
  };
}

// `nEntries` entries 20 ft (6 m) wide on `centres`, crosscuts `spacing` apart at `angle` degrees, under
// `depth` of cover (the record's unit `units`), the AMZ breadth following the depth.
auto ShallowLongPillars(int nEntries, double centres, double angle, double spacing, double depth, int units) {
  return [=](ProjectParms& p) {
    p.NumberEntries = static_cast<std::int16_t>(nEntries);
    for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = i < nEntries ? centres : 0;
    p.EntryWidth = units == 1 ? 6 : 20;
    p.XcutAngle = angle;
    p.XcutSpacing = spacing;
    p.DepthCover = depth;
    DeriveFromDepthCover(p, units);
  };
}

auto Rows(int nEntries, std::int16_t rowA, std::int16_t rowB) {
  return [nEntries, rowA, rowB](ProjectParms& p) {
    p.NumberEntries = static_cast<std::int16_t>(nEntries);
    for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = i < nEntries ? 80 : 0;
    p.LeaveRowA = rowA;
    p.LeaveRowB = rowB;
    p.SlabcutFirstGob = p.SlabcutSecondGob = 0;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LaminatedRefusalsFollowed,
    ::testing::Values(
        // The chevron of skewed crosscuts under shallow cover: the range of angles stated holds the
        // pillar length across the crosscuts at the present spacing too.
        RefusedPanel{"NineEntriesAtALowAngleAndCloseCrosscuts",
                     Panel(NineEntriesShallow, 1,
                           [](ProjectParms& p) {
                             p.XcutSpacing = 48;
                             p.XcutAngle = 43;
                           }),
                     0, "Invalid crosscut angle"},
        RefusedPanel{"NineEntriesCrosscutsTooCloseAtTheLowestAngle",
                     Panel(NineEntriesShallow, 1,
                           [](ProjectParms& p) {
                             p.XcutSpacing = 30;
                             p.XcutAngle = 60;
                           }),
                     0, "Invalid crosscut spacing"},
        // Deep two-entry panels whose grid search takes only 10 ft elements.
        RefusedPanel{"TwoNarrowEntriesUnder1600Ft",
                     Panel(test::RetreatTwoSideGobsExample, 3, TwoNarrowEntries(1600)), 0,
                     "Invalid entry width"},
        RefusedPanel{"TwoNarrowEntriesUnder1900Ft",
                     Panel(test::RetreatTwoSideGobsExample, 3, TwoNarrowEntries(1900)), 0,
                     "Invalid entry width"},
        RefusedPanel{"TwoNarrowEntriesUnder2200Ft",
                     Panel(test::RetreatTwoSideGobsExample, 1, TwoNarrowEntries(2200)), 0,
                     "Invalid entry width"},
        RefusedPanel{"MetricNarrowEntries",
                     Panel(test::MetricRetreatExample, 1,
                           [](ProjectParms& p) {
                             p.EntryWidth = 2.5;
                             p.DepthCover = 700;
                             DeriveFromDepthCover(p, 1);
                           }),
                     1, "Invalid entry width"},
        RefusedPanel{"NarrowPillar",
                     Panel(test::RetreatTwoSideGobsExample, 1,
                           [](ProjectParms& p) {
                             p.DepthCover = 2000;
                             p.EntryCenters[2] = 26;
                             DeriveFromDepthCover(p, 0);
                           }),
                     0, "Invalid center-to-center distance #2"},
        RefusedPanel{"ShortPillarAcrossSkewedCrosscuts",
                     Panel(test::RetreatTwoSideGobsExample, 1,
                           [](ProjectParms& p) {
                             p.DepthCover = 2000;
                             p.XcutAngle = 45;
                             p.XcutSpacing = 40;
                             DeriveFromDepthCover(p, 0);
                           }),
                     0, "Invalid crosscut spacing"},
        RefusedPanel{"ShallowEightEntriesJustBelowTheRange", [] { return ShallowEightEntries(59); }, 0,
                     "Invalid crosscut angle"},
        // Shallow panels of long pillars that no crosscut angle computes at their depth of cover:
        // square crosscuts 150 ft apart under 37 ft, and ten entries at 82 degrees under 27 ft (Metric:
        // 30 m crosscuts, 10 m of cover).
        RefusedPanel{"LongSquarePillarsUnderShallowCover",
                     Panel(test::RetreatTwoSideGobsExample, 1, ShallowLongPillars(8, 150, 90, 150, 37, 0)), 0,
                     "Invalid depth of cover"},
        RefusedPanel{"TenEntriesAt82DegreesUnderShallowCover",
                     Panel(test::RetreatTwoSideGobsExample, 1, ShallowLongPillars(10, 100, 82, 100, 27, 0)),
                     0, "Invalid depth of cover"},
        RefusedPanel{"MetricLongSquarePillarsUnderShallowCover",
                     Panel(test::MetricRetreatExample, 1, ShallowLongPillars(8, 45, 90, 45, 10, 1)), 1,
                     "Invalid depth of cover"},
        // The wide ten-entry panel at 78 degrees: crosscuts of 23 and 26 ft are told the least spacing,
        // 48 ft, as those of 30 ft are.
        RefusedPanel{"WideTenEntriesCrosscutsAt23Ft", [] { return test::WideTenEntryPanel(23); }, 0,
                     "Invalid crosscut spacing"},
        RefusedPanel{"WideTenEntriesCrosscutsAt26Ft", [] { return test::WideTenEntryPanel(26); }, 0,
                     "Invalid crosscut spacing"},
        // Ten Metric entries at 57 degrees that no crosscut spacing computes: at 8 m they are told the
        // crosscut angles that compute, at 7.39 m (where no angle does) the angles and the spacing.
        RefusedPanel{"MetricTenEntriesSkewedForEverySpacing",
                     [] { return test::MetricTenEntriesBesideAGob(8); }, 1, "Invalid crosscut spacing"},
        RefusedPanel{"MetricTenEntriesSkewedForEverySpacingAndTooCloseForEveryAngle",
                     [] { return test::MetricTenEntriesBesideAGob(7.39); }, 1, "Invalid crosscut spacing"},
        // The wide panel at 60 degrees with a first pillar 1.5 ft wide: no centre distance lifts its
        // chevron clear of the model's bottom, nor does any crosscut angle hold that pillar.
        RefusedPanel{"WideTenEntriesWithANarrowPillarAtALowAngle",
                     [] {
                       ProjectParms p = test::WideTenEntryPanel(48);
                       p.XcutAngle = 60;
                       p.EntryCenters[1] = 23;
                       return p;
                     },
                     0, "Invalid center-to-center distance #1"},
        // Rows A and B: what the message says to change leaves a pillar row in the AMZ.
        RefusedPanel{
            "RowsAAndBOnTwoEntriesInRetreat", Panel(test::RetreatTwoSideGobsExample, 1, Rows(2, 1, 1)), 0,
            "Leaving rows A and B leaves no pillar row in the active mining zone: untick rows A and B, "
            "or add two entries"},
        RefusedPanel{
            "RowsAAndBOnThreeEntriesInRetreat", Panel(test::RetreatTwoSideGobsExample, 1, Rows(3, 1, 1)), 0,
            "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, or "
            "add an entry"},
        RefusedPanel{"RowAOnTwoEntriesInRetreat", Panel(test::RetreatTwoSideGobsExample, 1, Rows(2, 1, 0)), 0,
                     "Leaving row A leaves no pillar row in the active mining zone: untick row A, or add an "
                     "entry"},
        RefusedPanel{
            "RowsAAndBOnTwoEntriesInDevelopment", Panel(test::RetreatTwoSideGobsExample, 0, Rows(2, 1, 1)), 0,
            "Leaving rows A and B leaves no pillar row in the active mining zone: untick row A or B, or "
            "add an entry"}),
    [](const auto& info) { return std::string(info.param.name); });

// The AMZ factors of the library's run of `record` through the host program (development and
// retreat), or nothing when the run fails.
std::optional<std::pair<double, double>> LibraryRunFactors(const ProjectParms& record, int units) {
  namespace fs = std::filesystem;
  test::ScratchFolder scratch;
  const fs::path caseFile = scratch.Path() / "case.KVNM";
  if (WriteNembaInputFile(caseFile, NembaInputLine(record, units))) return std::nullopt;
  const std::string command = "cd '" + scratch.Path().string() + "' && '" +
                              (fs::path(KOVRA_BIN_DIR) / "kovra-nemba-run").string() +
                              "' case.KVNM >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::ifstream summary(scratch.Path() / "case_KVNM.csv");
  std::string line;
  std::getline(summary, line);  // the header
  if (!std::getline(summary, line)) return std::nullopt;
  std::vector<double> fields;
  std::istringstream cells(line);
  for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(ReadNumber(cell));
  if (fields.size() < 11) return std::nullopt;
  return std::make_pair(fields[9], fields[10]);
}

// The library computes what the limits take at the chosen element and what a refusal states:
// the shallow eight-entry panel at 60 degrees gives factors in line with 62.49 degrees, and the
// nine-entry panel computes at the lowest angle its refusal states. Small models: seconds each.
TEST(LaminatedLimitsAtTheChosenElement, TheLibraryComputesThemWithSoundFactors) {
  for (const char* file : {"kovra-nemba-run", "libKOVRANEMBADLL.so"})
    if (!std::filesystem::exists(std::filesystem::path(KOVRA_BIN_DIR) / file))
      GTEST_SKIP() << file << " is not built";
#ifdef KOVRA_SANITIZED
  GTEST_SKIP() << "full solves are left to the unsanitized build";
#endif
  const auto at60 = LibraryRunFactors(ShallowEightEntries(60), 0);
  const auto at6249 = LibraryRunFactors(ShallowEightEntries(62.49), 0);
  ASSERT_TRUE(at60 && at6249);
  EXPECT_GT(at60->second, 0);
  EXPECT_NEAR(at60->first / at6249->first, 1.0, 0.05);
  EXPECT_NEAR(at60->second / at6249->second, 1.0, 0.05);

  ProjectParms nine = Laminated(NineEntriesShallow(), 1);
  nine.XcutSpacing = 48;
  nine.XcutAngle = 43;
  const std::string message = FirstInvalidModelInput(nine, 0).value_or("");
  const std::vector<ProjectParms> followed = Followed(nine, 0, message);
  ASSERT_EQ(followed.size(), 1u) << message;
  const auto factors = LibraryRunFactors(followed[0], 0);
  ASSERT_TRUE(factors) << followed[0].XcutAngle;
  EXPECT_GT(factors->first, 0);
  EXPECT_GT(factors->second, 0);
}

TEST(LaminatedLimitsAtTheChosenElement, AShallowEightEntryPanelAtSixtyDegreesStandsWhole) {
  for (double angle : {60.0, 62.49, 75.0}) {
    const ProjectParms p = ShallowEightEntries(angle);
    SCOPED_TRACE(angle);
    const LaminatedGridVerdict verdict = LaminatedGridVerdictOf(p, 0).value_or(LaminatedGridVerdict{});
    EXPECT_TRUE(verdict.Taken());
    EXPECT_NEAR(verdict.elementFt, 4.4, 1e-9);
    EXPECT_EQ(ModelRefusal(p, 0).value_or(""), "");
    EXPECT_EQ(test::LibraryRefusal(p, 0), "");
    EXPECT_EQ(test::LostPillars(p, 0), "");
  }
}

}  // namespace
}  // namespace kovra
