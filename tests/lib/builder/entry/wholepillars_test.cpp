// Panels whose pillars the laminated model once lost from its grid, through the host
// program and the real library: every pillar strength above 0, and the factors in line
// with the same panel at 90 degrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/resultssummarylayout.h"
#include "tests/lib/builder/entry/hostruns.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace col = kvnm::sumcol;
using nemba::testing_support::HostRun;
using nemba::testing_support::RunCaseLines;
using nemba::testing_support::ScratchFolder;

struct Panel {
  const char* name;
  std::string line;            // the case line, as the program writes it
  int nPillars;                // entries less one: the pillar strengths the summary holds
  double developmentAtSquare;  // the AMZ factors of the same panel at 90 degrees,
  double retreatAtSquare;      // whose pillars the grid always held whole
};

// The case line with the crosscut angle (column 7) replaced.
std::string AtAngle(std::string line, const char* angle) {
  std::size_t start = 0;
  for (int comma = 0; comma < 6; ++comma) start = line.find(',', start) + 1;
  return line.replace(start, line.find(',', start) - start, angle);
}

void ExpectWholeAndInLine(const Panel& panel, const HostRun& run, double tolerance) {
  SCOPED_TRACE(panel.name);
  ASSERT_EQ(run.exitCode, 0) << run.report;
  ASSERT_TRUE(run.row.has_value()) << run.report;
  const kvnm::ResultsSummaryRow& row = *run.row;
  for (int k = 0; k < panel.nPillars; ++k)
    EXPECT_GT(row[col::kPillar1_Strength + k], 0.0) << "pillar " << k + 1;
  EXPECT_NEAR(row[col::kAMZ_SF_Dev], panel.developmentAtSquare, tolerance * panel.developmentAtSquare);
  EXPECT_NEAR(row[col::kAMZ_SF_Ret], panel.retreatAtSquare, tolerance * panel.retreatAtSquare);
}

// A cell of the grid larger than half the crosscut's span left some columns without an
// open cell between the active gob and a first-line pillar: the pillar joined the gob
// and read 0. Small models whose grid the search made coarse for their entries.
TEST(WholePillars, PillarsBesideTheActiveGobOfACoarseGrid) {
  // Metric, 32.29 m of cover, five 4.76 m entries at 88.3 degrees beside one side gob
  // (pillar 3 read 0); English, 364.78 ft, eight 17.75 ft entries at 88.26 degrees
  // (pillar 2 read 0).
  const std::string metric =
      "0,0,1.52,32.29,4.76,38.52,88.3,5,27.76,27.59,27.59,27.59,0,0,0,0,0,3,346.1,219.38,70.2,85.4,17.97,2."
      "02,"
      "1.75, 0,0,0, 0,0,0, 0,0,0, 0,1,0,1,6.21,25.45,16,21,21,21,0,0,0,0,0,0,0,0";
  const std::string english =
      "0,0,10.45,364.78,17.75,52.96,88.26,8,127.21,127.21,45.26,127.21,124.53,120.43,62.42,0,0,3,242.57,"
      "1103.65,807.83,280.43,112.23,0,0, 0,0,0, 0,0,0, 0,0,0, "
      "0,1,0,0,900,162,95,21,39.2537076053383,21,0,1,0,"
      "0,0,0,0,0";
  const std::vector<Panel> panels = {{"metric, 88.3 degrees", metric, 4, 40.279, 35.979},
                                     {"English, 88.26 degrees", english, 7, 3.1252, 2.0179}};
  ScratchFolder folder;
  const std::vector<HostRun> runs = RunCaseLines({metric, english}, folder.path());
  for (std::size_t i = 0; i < panels.size(); ++i) ExpectWholeAndInLine(panels[i], runs[i], 0.05);
}

// The shipped two-side-gob example at 2,000 ft, and a two-entry Metric panel of 5 m entries
// beside one side gob at 585 m: a 10 ft (3.05 m) grid, about a million elements per step.
// Pillars 2 and 3 (80 degrees), pillar 1 (85) and the Metric pillar read 0, and the AMZ
// factors 0.66 to 0.86.
TEST(WholePillars, SkewedCrosscutsUnderDeepCover) {
#ifdef KOVRA_SANITIZED
  GTEST_SKIP() << "a model of a million elements solves for many minutes under the sanitizers";
#endif
  const std::string example =
      "0,0,6.5,2000,18,80,90,4,80,80,80,0,0,0,0,0,0,4,500,1000,1000,150,150,0,0, 0,0,0, 0,0,0, 0,0,0, "
      "0,1,0,0,900,162,158,21,21,21,0,0,0,0,0,0,0,0";
  const std::string metric =
      "0,0,2.1,585,5,24,90,2,24,0,0,0,0,0,0,0,0,3,150,300,0,40,0,0,0, 0,0,0, 0,0,0, 0,0,0, "
      "0,1,0,1,6.21,25.45,"
      "67,21,21,21,0,0,0,0,0,0,0,0";
  const std::vector<Panel> panels = {{"example, 85 degrees", AtAngle(example, "85"), 3, 1.0348, 0.87826},
                                     {"example, 80 degrees", AtAngle(example, "80"), 3, 1.0348, 0.87826},
                                     {"metric, 80 degrees", AtAngle(metric, "80"), 1, 1.0744, 1.0669}};
  std::vector<std::string> lines;
  for (const Panel& panel : panels) lines.push_back(panel.line);
  ScratchFolder folder;
  const std::vector<HostRun> runs = RunCaseLines(lines, folder.path());
  for (std::size_t i = 0; i < panels.size(); ++i) ExpectWholeAndInLine(panels[i], runs[i], 0.05);
}

// Panels that compute at the edge of what the program takes: the nine-entry panel of the
// shallow example at the lowest crosscut angle its message states, and a wide Metric
// development panel under 45.72 m (150 ft), whose gob calibration once failed.
TEST(WholePillars, PanelsAtTheLimitsCompute) {
  const std::vector<std::string> lines = {
      "0,0,7,150,20,80,42.89,9,80,80,80,80,80,80,80,80,0,2,1000,1000,1000,100,100,0,0, 0,0,0, 0,0,0, 0,0,0, "
      "0,1,0,0,900,162,61,21,21,21,0,0,0,0,0,0,0,0",
      "0,0,2.1,45.72,4.72,24,90,7,50.44,50.44,50.44,50.44,50.44,50.44,0,0,0,1,150,0,0,0,0,0,0, 0,0,0, 0,0,0, "
      "0,0,0, 0,1,0,1,6.21,25.45,19,10,10,10,0,0,0,0,0,0,0,0"};
  const int nPillars[] = {8, 6};
  ScratchFolder folder;
  const std::vector<HostRun> runs = RunCaseLines(lines, folder.path());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].report;
    ASSERT_TRUE(runs[i].row.has_value()) << runs[i].report;
    EXPECT_GT((*runs[i].row)[col::kAMZ_SF_Dev], 0.0);
    for (int k = 0; k < nPillars[i]; ++k) EXPECT_GT((*runs[i].row)[col::kPillar1_Strength + k], 0.0) << k + 1;
  }
}

}  // namespace
