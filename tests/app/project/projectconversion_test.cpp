// English/Metric conversion: the factors both ways, the rounding, the new name.
#include "app/project/projectconversion.h"

#include <gtest/gtest.h>

#include "app/project/projectstate.h"
#include "app/project/unitfactors.h"
#include "tests/support/recordingmessages.h"

namespace kovra {
namespace {

// Builds an English panel in which lengths, stresses and unit weight each have a known metric
// value, alongside angles and a factor that must pass through unchanged. With three entries, only
// centres 1 and 2 lie within N - 1.
ProjectParms EnglishPanel() {
  ProjectParms p;
  p.EntryHeight = 7;
  p.DepthCover = 1000;
  p.EntryWidth = 18;
  p.XcutSpacing = 80;
  p.XcutAngle = 75;
  p.NumberEntries = 3;
  p.EntryCenters[1] = 80;
  p.EntryCenters[2] = 80;
  p.EntryCenters[3] = 500;  // beyond N - 1: not converted
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 158;
  p.SlabcutFirstGob = 0.5;
  p.AbutmentAngleFirstGob = 21;
  p.WidthRowC = 40.3f;
  p.ArchFactor = 0.6f;
  return p;
}

// Expected values are the factors applied by hand and rounded to the stated decimals.
TEST(ProjectConversionTest, EnglishToMetricAndBack) {
  // Each length is multiplied by 0.3048 and rounded to two decimals. For example, 18 ft gives
  // 5.4864, stored as 5.49, and 7 ft gives 2.1336, stored as 2.13. Depth cover 1000 ft comes out
  // exactly 304.8.
  const ProjectParms metric = ConvertProjectParms(EnglishPanel(), UnitSystem::kMetric);
  EXPECT_EQ(metric.DepthCover, 304.8);
  EXPECT_EQ(metric.EntryHeight, 2.13);
  EXPECT_EQ(metric.EntryWidth, 5.49);
  EXPECT_EQ(metric.XcutSpacing, 24.38);
  EXPECT_EQ(metric.EntryCenters[1], 24.38);
  EXPECT_EQ(metric.EntryCenters[3], 500);
  EXPECT_EQ(metric.BreadthAMZ, 48.16);
  EXPECT_EQ(metric.SlabcutFirstGob, 0.15);
  EXPECT_EQ(metric.WidthRowC, 12.28f);
  // 900 psi divided by about 145.04 psi per MPa is 6.2053, which rounds to 6.21 at two decimals.
  EXPECT_EQ(metric.CoalStrength, 6.21);
  EXPECT_EQ(metric.UnitWeight, 25.446);  // three decimals
  // Angles and the arch factor are not unit quantities, so the conversion leaves them as given.
  EXPECT_EQ(metric.XcutAngle, 75);
  EXPECT_EQ(metric.AbutmentAngleFirstGob, 21);
  EXPECT_EQ(metric.ArchFactor, 0.6f);

  // Converting back works from the rounded metric figures, so small drifts appear. For example,
  // 5.49 / 0.3048 = 18.0118 gives 18.01, 24.38 / 0.3048 = 79.987 gives 79.99, and 6.21 MPa gives
  // 900.68 psi.
  const ProjectParms english = ConvertProjectParms(metric, UnitSystem::kEnglish);
  EXPECT_EQ(english.DepthCover, 1000);
  EXPECT_EQ(english.EntryWidth, 18.01);  // lossy by design
  EXPECT_EQ(english.XcutSpacing, 79.99);
  EXPECT_EQ(english.SlabcutFirstGob, 0.49);
  EXPECT_EQ(english.WidthRowC, 40.29f);
  EXPECT_EQ(english.CoalStrength, 900.68);
  EXPECT_EQ(english.UnitWeight, 162);  // 161.99693 rounded
  EXPECT_EQ(english.EntryCenters[3], 500);
}

// The target system's name is prefixed to the file part alone, so the folder is kept. A name that
// already has a prefix gains a second one, and the untitled name comes back unchanged.
TEST(ProjectConversionTest, NewNameKeepsTheFolder) {
  EXPECT_EQ(ConvertedFileName("/data/mine.KVN", UnitSystem::kMetric), "/data/Metric_mine.KVN");
  EXPECT_EQ(ConvertedFileName("/data/Metric_mine.KVN", UnitSystem::kEnglish),
            "/data/English_Metric_mine.KVN");
  EXPECT_EQ(ConvertedFileName("Untitled", UnitSystem::kMetric), "Untitled");
}

// BeginFileConversion logs the form's loading as history entry 1 before the run. The run converts
// ProjParms, renames the file, marks the project unsaved and shows one completion box.
TEST(ProjectConversionTest, ConvertedProjectIsUnsavedInTheTargetSystem) {
  test::RecordingMessages rec;
  ProjectState s;
  s.FileName = "/data/mine.KVN";
  s.ProjParms = EnglishPanel();
  // CalcParms starts equal to ProjParms, so the later check proves that the conversion left it in
  // English.
  s.CalcParms = s.ProjParms;
  s.ProjectTitle = "Mine";
  s.ProjectEmpty = false;
  s.ProjectHasData = true;
  BeginFileConversion(rec.messages);
  RunFileConversion(s, UnitSystem::kMetric, rec.messages);
  EXPECT_EQ(s.Units, UnitSystem::kMetric);
  EXPECT_EQ(s.FileName, "/data/Metric_mine.KVN");
  EXPECT_FALSE(s.ProjectSaved);
  EXPECT_TRUE(s.ProjectHasData);
  EXPECT_EQ(s.ProjectTitle, "Mine");
  EXPECT_EQ(s.CalcParms, EnglishPanel());
  EXPECT_EQ(s.ProjParms.DepthCover, 304.8);
  ASSERT_EQ(rec.presenter.boxes.size(), 1u);
  EXPECT_EQ(rec.presenter.boxes[0].prompt, "Conversion Completed: The conversion form will be closed");
  EXPECT_EQ(rec.messages.HistoryText(),
            "1. Loading File Conversion Form\r\n"
            "2. Message: Conversion Completed: The conversion form will be closed\r\n");
}

}  // namespace
}  // namespace kovra
