// The example projects shipped in share/kovra-nemba/examples: each file is exactly
// what the project writer makes of its document below, and reads back to it.
//
// After changing a panel or the writer, regenerate the files with
//   KOVRA_REGENERATE_EXAMPLES=1 project_tests --gtest_filter='ShippedExample*'
// and read the diff against the file layout before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/project/projectfile.h"
#include "app/project/unitfactors.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

struct Example {
  const char* file;
  ProjectDocument (*make)();
};

// The worked-example panel. Five entries 20 ft wide on 80 ft centres, crosscuts
// every 80 ft at 90 degrees, 7 ft high under 500 ft of cover: AMZ 5 x sqrt(500)
// = 112 ft, pressure-arch factor 1 - 0.28 ln(500 / 320) = 0.88.
ProjectDocument DevelopmentEnglish() {
  ProjectDocument d;
  d.Units = UnitSystem::kEnglish;
  d.ProjectTitle = "Example: development load, five entries";
  d.ProjectDescription =
      "Five-entry development section.\r\n"
      "7 ft seam under 500 ft of cover.\r\n"
      "Entries 20 ft wide on 80 ft centres.\r\n"
      "Crosscuts 80 ft apart at 90 degrees.";
  d.Parms = test::WorkedExamplePanel();
  d.Parms.ArchFactor = 0.88f;
  return d;
}

// Four entries, 6.5 ft seam, 1000 ft cover: AMZ 158 ft, factor 1 - 0.28 ln(1000 / 240) = 0.6.
// Retreat beside two mined-out panels behind 150 ft barriers.
ProjectDocument TwoSideGobsEnglish() {
  ProjectDocument d;
  d.Units = UnitSystem::kEnglish;
  d.ProjectTitle = "Example: active retreat between two side gobs";
  d.ProjectDescription =
      "Four-entry panel retreating beside two mined-out panels.\r\n"
      "Barrier pillars 150 ft wide, no slab cuts.\r\n"
      "No bleeder rows left in place.";
  d.Parms = test::RetreatTwoSideGobsExample();
  return d;
}

// A Metric panel: 2.1 m seam under 300 m, entries 6 m wide on 24 m centres:
// AMZ 48 m, factor 0.6; one active retreat section.
ProjectDocument RetreatMetric() {
  ProjectDocument d;
  d.Units = UnitSystem::kMetric;
  d.ProjectTitle = "Example: active retreat section (metric)";
  d.ProjectDescription =
      "Four-entry panel, 2.1 m seam under 300 m of cover.\r\n"
      "Entries 6 m wide on 24 m centres, crosscuts 24 m apart.\r\n"
      "Active gob extent 150 m.";
  d.Parms = test::MetricRetreatExample();
  return d;
}

std::string ExamplePath(const char* file) {
  return std::string(KOVRA_TEST_DATA) + "/../../share/kovra-nemba/examples/" + file;
}

class ShippedExample : public ::testing::TestWithParam<Example> {};

TEST_P(ShippedExample, IsTheWritersFileOfItsPanel) {
  const ProjectDocument doc = GetParam().make();
  const std::string expected = WriteProjectFile(doc);
  const std::string path = ExamplePath(GetParam().file);
  if (std::getenv("KOVRA_REGENERATE_EXAMPLES")) std::ofstream(path, std::ios::binary) << expected;

  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(shipped, expected);
  const ProjectReadResult read = ReadProjectFile(shipped, 0);
  ASSERT_TRUE(read.Document) << read.Error.Reason;
  EXPECT_EQ(read.Document->Parms, doc.Parms);
  EXPECT_EQ(read.Document->Units, doc.Units);
  EXPECT_EQ(read.Document->ProjectTitle, doc.ProjectTitle);
  EXPECT_EQ(read.Document->ProjectDescription, doc.ProjectDescription + "\r\n");  // no line needed a break
}

INSTANTIATE_TEST_SUITE_P(Examples, ShippedExample,
                         ::testing::Values(Example{"Development_5Entries.KVN", DevelopmentEnglish},
                                           Example{"Retreat_TwoSideGobs.KVN", TwoSideGobsEnglish},
                                           Example{"Metric_Retreat.KVN", RetreatMetric}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace kovra
