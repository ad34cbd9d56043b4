// Golden report listings of small project fixtures, compared byte for byte.
//
// Each tests/data/engine/NAME.kvn has NAME.golden: the listing kovra-report
// prints for it when run in that folder. After a deliberate change to a page
// layout, regenerate with
//   cd tests/data/engine && for f in *.golden; do kovra-report "${f%.golden}.kvn" > "$f"; done
// and read the differences against the page layouts before committing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/engine/reportpages.h"
#include "app/engine/traditionalmodel.h"
#include "app/engine/traditionalreport.h"
#include "app/project/projectfile.h"
#include "app/shell/settings.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::ReadFile;

std::string DataPath(const std::string& name) {
  return std::string(KOVRA_TEST_DATA) + "/engine/" + name;
}

class ReportGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportGolden, ListingMatchesByteForByte) {
  const std::string name = GetParam();
  const std::string golden = ReadFile(DataPath(name + ".golden"));
  ASSERT_GT(golden.size(), 1000u) << "missing or short golden file for " << name;
  const ProjectReadResult read = ReadProjectFile(ReadFile(DataPath(name + ".kvn")), 0);
  ASSERT_TRUE(read.Document.has_value()) << read.Error.Reason;
  ProjectState project;
  project.FileName = name + ".kvn";
  project.Units = read.Document->Units;
  project.ProjectTitle = read.Document->ProjectTitle;
  project.ProjectDescription = read.Document->ProjectDescription;
  project.CalcParms = read.Document->Parms;
  const std::string description = project.ProjectDescription;

  test::RecordingPresenter presenter;
  Messages messages(presenter);
  TraditionalModel model;
  ReportPages pages;
  ASSERT_TRUE(MakeTraditionalReport(model, pages, project, ProgramOptions{}, messages));
  EXPECT_EQ(ReportListing(pages), golden);
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_EQ(project.ProjectDescription, description);  // the page wraps a copy
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReportGolden,
                         ::testing::Values("lc1-development", "lc2-active-retreat", "lc3-one-side-gob",
                                           "lc4-rows-slab", "metric-lc2", "warnings-b4-note14"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace kovra
