// A new project's defaults and the reset of the project state.
#include "app/project/projectstate.h"

#include <gtest/gtest.h>

#include "app/project/unitfactors.h"
#include "tests/support/recordingmessages.h"

namespace kovra {
namespace {

// Every field here is set away from its reset value, so each check after FileNew shows that the
// field was reset. CalcParms starts as a copy of ProjParms, so the tests can see whether FileNew
// leaves it alone.
ProjectState StateWithData() {
  ProjectState s;
  s.FileName = "/data/mine.KVN";
  s.Units = UnitSystem::kEnglish;
  s.ProjectTitle = "Mine";
  s.ProjectDescription = "line 1\r\nline 2";
  s.ProjectSaved = false;
  s.ProjectEmpty = false;
  s.ProjectHasData = true;
  s.CurrentFileMode = 3;
  s.ProjParms.EntryHeight = 7;
  s.ProjParms.NumberEntries = 5;
  s.ProjParms.EntryCenters[4] = 80;
  s.ProjParms.LoadingCondition = 2;
  s.ProjParms.ArchFactor = 0.6f;
  s.ProjParms.Spare = 7;
  s.CalcParms = s.ProjParms;
  return s;
}

TEST(FileNewTest, EnglishDefaultsAreTheRecordsNewValues) {
  test::RecordingMessages rec;
  ProjectState s = StateWithData();
  FileNew(s, true, true, UnitSystem::kEnglish, rec.messages);

  ProjectParms expected;  // every New value of the record
  expected.Spare = 7;     // kept from the project before
  EXPECT_EQ(s.ProjParms, expected);
  // Each of these checks a figure on its own, because the comparison above follows the record's
  // New values and would still pass if those values changed.
  EXPECT_EQ(s.ProjParms.CoalStrength, 900.0);
  EXPECT_EQ(s.ProjParms.UnitWeight, 162.0);
  EXPECT_EQ(s.ProjParms.XcutAngle, 90.0);
  EXPECT_EQ(s.ProjParms.NumberEntries, 2);
  EXPECT_EQ(s.ProjParms.AbutmentAngleSecondGob, 21.0);
  EXPECT_EQ(s.FileName, "Untitled");
  EXPECT_TRUE(s.ProjectSaved);
  EXPECT_TRUE(s.ProjectEmpty);
  EXPECT_FALSE(s.ProjectHasData);
  EXPECT_EQ(s.CurrentFileMode, 1);
  EXPECT_EQ(s.ProjectTitle, "");
  EXPECT_EQ(s.ProjectDescription, "");
  // The entry is numbered "1." because RecordingMessages switches the history on.
  EXPECT_EQ(rec.messages.HistoryText(), "1. File initialized. Use Edit-Project Parameters to enter data\r\n");
}

TEST(FileNewTest, MetricDefaultsKeepFullPrecision) {
  test::RecordingMessages rec;
  ProjectState s = StateWithData();
  FileNew(s, true, true, UnitSystem::kMetric, rec.messages);
  EXPECT_EQ(s.Units, UnitSystem::kMetric);
  // EXPECT_DOUBLE_EQ allows a few units in the last place. The EXPECT_EQ lines below demand the
  // exact quotient, such as 900 / 145.0377, so any extra rounding step would fail them.
  EXPECT_DOUBLE_EQ(s.ProjParms.CoalStrength, 6.205283178097832);
  EXPECT_DOUBLE_EQ(s.ProjParms.UnitWeight, 25.446482633742956);
  EXPECT_EQ(s.ProjParms.CoalStrength, 900.0 / 145.0377);
  EXPECT_EQ(s.ProjParms.UnitWeight, 162.0 / 6.3663022639200495);
}

TEST(FileNewTest, CalcParmsAndSpareSurviveRepeatedResets) {
  test::RecordingMessages rec;
  ProjectState s = StateWithData();
  const ProjectParms calcBefore = s.CalcParms;
  // Three resets in a row must change neither CalcParms nor Spare.
  for (int i = 0; i < 3; ++i) FileNew(s, true, true, UnitSystem::kEnglish, rec.messages);
  EXPECT_EQ(s.CalcParms, calcBefore);
  EXPECT_EQ(s.ProjParms.Spare, 7);
  // Index 4 held 80 before the resets.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.ProjParms.EntryCenters[i], 0.0) << i;
}

TEST(FileNewTest, KeepNameAndUnitsWhenNotReset) {
  test::RecordingMessages rec;
  ProjectState s = StateWithData();
  s.Units = UnitSystem::kMetric;  // the description dialog switched the unit system
  // Both flags are false, so the kEnglish passed in is not used. The metric coal strength checked
  // below shows the defaults follow s.Units.
  FileNew(s, false, false, UnitSystem::kEnglish, rec.messages);
  EXPECT_EQ(s.FileName, "/data/mine.KVN");
  EXPECT_EQ(s.Units, UnitSystem::kMetric);
  EXPECT_EQ(s.ProjParms.CoalStrength, 900.0 / 145.0377);
}

TEST(FileNewTest, ClearsReportPagesThroughTheCallersHook) {
  test::RecordingMessages rec;
  ProjectState s;
  int cleared = 0;
  // The hook must run exactly once for each call of FileNew.
  FileNew(s, true, true, UnitSystem::kEnglish, rec.messages, [&] { ++cleared; });
  EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace kovra
