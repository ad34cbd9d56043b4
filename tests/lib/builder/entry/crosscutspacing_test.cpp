// Development panels at 90 degrees through the host program and the real library, over
// crosscut spacings where the model's rows were once cut into the pillars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/numbertext.h"
#include "common/resultssummarylayout.h"
#include "tests/lib/builder/entry/hostruns.h"
#include "tests/lib/solver/scratchfolder.h"

namespace {

namespace col = kvnm::sumcol;
using nemba::testing_support::HostRun;
using nemba::testing_support::RunCaseLines;
using nemba::testing_support::ScratchFolder;

constexpr double kFoot = 0.3048;  // metres

// A two-entry development panel at 90 degrees: 5.9 ft seam at 275 ft, entries 70.5 ft
// apart, 900 psi coal under 162 pcf rock; lengths in feet, or their metres when metric.
struct Panel {
  double entryWidthFt;
  double crosscutSpacingFt;
  int units;  // 0 English, 1 metric

  std::string CaseLine() const {
    const double length = units == 1 ? kFoot : 1.0;
    return kvnm::FormatC(
        "0,0,%.10g,%.10g,%.10g,%.10g,90,2,%.10g,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,%d,"
        "%s,%s,100,21,21,21,0,0,0,0,0,0,0,0",
        5.9 * length, 275 * length, entryWidthFt * length, crosscutSpacingFt * length, 70.5 * length, units,
        units == 1 ? "6.205" : "900", units == 1 ? "25.45" : "162");
  }
  std::string Name() const {
    return kvnm::FormatC("%s %g ft entries, crosscuts %g ft", units == 1 ? "metric" : "English", entryWidthFt,
                         crosscutSpacingFt);
  }
};

// A spacing whose frame the cut to ten rows once reached into the pillars, and the
// nearest spacings on either side that it did not.
struct Neighbourhood {
  Panel below;
  Panel mended;
  Panel above;
};

// Once the cut reached the pillars the factor and every pillar strength read 0. Now the
// mended panel's factor lies among its neighbours': the cut still shortens the crosscut of
// the panel below (which reads up to about 6 % high for it), and the panel above ends
// where its frame does, as the mended one now does.
TEST(CrosscutSpacingSweep, EveryPanelComputesAFactorInLineWithItsNeighbours) {
  const std::vector<Neighbourhood> table = {
      {{15.5, 57, 0}, {15.5, 57.5, 0}, {15.5, 59.5, 0}}, {{15.5, 57, 0}, {15.5, 59, 0}, {15.5, 59.5, 0}},
      {{15.5, 67, 0}, {15.5, 68, 0}, {15.5, 69.5, 0}},   {{15.5, 77, 0}, {15.5, 77.5, 0}, {15.5, 79.5, 0}},
      {{18, 58, 0}, {18, 58.5, 0}, {18, 59.5, 0}},       {{15.5, 57, 1}, {15.5, 58, 1}, {15.5, 60, 1}},
  };
  std::vector<Panel> panels;
  for (const Neighbourhood& n : table) panels.insert(panels.end(), {n.below, n.mended, n.above});
  std::vector<std::string> lines;
  for (const Panel& panel : panels) lines.push_back(panel.CaseLine());
  ScratchFolder folder;
  const std::vector<HostRun> results = RunCaseLines(lines, folder.path());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    SCOPED_TRACE(panels[i].Name());
    ASSERT_EQ(results[i].exitCode, 0);
    ASSERT_TRUE(results[i].row.has_value()) << results[i].report;
    EXPECT_GT((*results[i].row)[col::kPillar1_Strength], 0.0);
  }
  for (std::size_t n = 0; n < table.size(); ++n) {
    SCOPED_TRACE(table[n].mended.Name());
    const double below = (*results[3 * n].row)[col::kAMZ_SF_Dev];
    const double mended = (*results[3 * n + 1].row)[col::kAMZ_SF_Dev];
    const double above = (*results[3 * n + 2].row)[col::kAMZ_SF_Dev];
    EXPECT_GT(mended, 0.0);
    EXPECT_GE(mended, 0.9 * std::min(below, above)) << below << " " << above;
    EXPECT_LE(mended, std::max(below, above)) << below << " " << above;
    // Without the cut the factor grows with the spacing up to the next whole ten feet.
    EXPECT_LE(mended, above);
  }
}

}  // namespace
