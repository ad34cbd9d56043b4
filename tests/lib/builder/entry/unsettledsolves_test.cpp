// Panels whose seam solve swung without end or blew up at the model's own
// over-relaxation, through the host program and the real library: they are
// solved again with less and compute, every pillar strength above 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/resultssummarylayout.h"
#include "tests/lib/builder/entry/hostruns.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace col = kvnm::sumcol;
using nemba::testing_support::HostRun;
using nemba::testing_support::ReadText;
using nemba::testing_support::RunCaseLines;
using nemba::testing_support::ScratchFolder;

// The two-side-gob example widened to ten entries on 100 ft centres (20 ft
// entries, 100 ft crosscuts) retreating beside a 500 ft active gob with 10
// degree abutments, under `depth` ft of cover.
std::string WideShallowPanel(const std::string& depth) {
  return "0,0,6.5," + depth +
         ",20,100,90,10,100,100,100,100,100,100,100,100,100,2,500,1000,1000,150,150,0,0, 0,0,0, 0,0,0, "
         "0,0,0, "
         "0,1,0,0,900,162,158,10,10,10,0,0,0,0,0,0,0,0";
}

TEST(UnsettledSolves, WideRetreatPanelsUnderShallowCoverCompute) {
  // The step-2 solve blew up ("Solution diverged - SOR2") at 25 and 60 ft and
  // swung until the iteration limit ("SOR1", minutes) at 100 ft.
  const std::vector<std::string> depths = {"25", "60", "100"};
  std::vector<std::string> lines;
  for (const std::string& depth : depths) lines.push_back(WideShallowPanel(depth));
  ScratchFolder folder;
  const std::vector<HostRun> runs = RunCaseLines(lines, folder.path());
  double shallower = 0.0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(depths[i] + " ft");
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].report;
    ASSERT_TRUE(runs[i].row.has_value()) << runs[i].report;
    const kvnm::ResultsSummaryRow& row = *runs[i].row;
    for (int k = 0; k < 9; ++k) EXPECT_GT(row[col::kPillar1_Strength + k], 0.0) << "pillar " << k + 1;
    const std::string base = "p" + std::to_string(i);
    EXPECT_NE(ReadText(folder.path() / base / (base + ".OUT")).find("solving again"), std::string::npos);
    // Deeper cover, smaller factors; the retreat within a few percent of development.
    const double development = row[col::kAMZ_SF_Dev], retreat = row[col::kAMZ_SF_Ret];
    if (i > 0) {
      EXPECT_LT(development, shallower);
    }
    EXPECT_NEAR(retreat, development, 0.05 * development);
    shallower = development;
  }
}

}  // namespace
