// The pillars whose values the laminated results are read from stand whole in the
// library's grid, for every record the program takes; and every record the program
// refuses for a laminated limit, the library refuses too. Found from the rasterised
// mining steps, without solving (test::LostPillars).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

using test::Laminated;

// Under the sanitizers, which look for memory faults rather than for the panels a sweep
// covers and run many times slower, every fourth record of a sweep.
#ifdef KOVRA_SANITIZED
constexpr std::size_t kSweepStride = 4;
#else
constexpr std::size_t kSweepStride = 1;
#endif

template <typename T>
std::vector<T> Swept(const std::vector<T>& records) {
  std::vector<T> swept;
  for (std::size_t i = 0; i < records.size(); i += kSweepStride) swept.push_back(records[i]);
  return swept;
}

// Runs work(i) for i = 0..n-1 on every core the test may use.
void ForEachIndex(std::size_t n, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  const unsigned nThreads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < nThreads; ++t)
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < n;) work(i);
    });
  for (std::thread& thread : threads) thread.join();
}

// A panel of `nEntries` entries `width` wide on `centres`, crosscuts `spacing` apart.
ProjectParms Sized(ProjectParms p, int nEntries, double width, double centres, double spacing) {
  p.NumberEntries = static_cast<std::int16_t>(nEntries);
  p.EntryWidth = width;
  p.XcutSpacing = spacing;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = i < nEntries ? centres : 0;
  return p;
}

// A wide gob under shallow cover carries nearly the whole cover's load: its calibration
// needs a stiff gob, whose over-relaxed solves swung without end, and the run failed
// ("... Gob Modulus Calculation ... - SH1a"), most readily under gentle abutment angles.
TEST(WholePillarsInTheGrid, WideGobsUnderShallowCoverCalibrate) {
  struct Wide {
    ProjectParms record;
    int units;
  };
  const std::vector<Wide> panels = {{Sized(Laminated(test::MetricRetreatExample()), 7, 4.72, 50.44, 24), 1},
                                    {Sized(Laminated(test::RetreatTwoSideGobsExample()), 10, 21, 71, 80), 0}};
  std::vector<Wide> records;
  for (const Wide& panel : panels)
    for (int condition : {0, 1})
      for (double depthFt : {100.0, 120.0, 150.0})
        for (double abutment : {10.0, 15.0, 21.0}) {
          ProjectParms p = panel.record;
          p.LoadingCondition = static_cast<std::int16_t>(condition);
          p.DepthCover = depthFt * (panel.units == 1 ? 0.3048 : 1.0);
          DeriveFromDepthCover(p, panel.units);
          p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob = abutment;
          records.push_back({p, panel.units});
        }
  records = Swept(records);
  for (const Wide& wide : records) ASSERT_EQ(ModelRefusal(wide.record, wide.units), std::nullopt);
  std::vector<std::string> lost(records.size());
  ForEachIndex(records.size(), [&](std::size_t i) {
    lost[i] = test::LostPillars(records[i].record, records[i].units, test::GobCalibration::kReal);
  });
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ProjectParms& p = records[i].record;
    EXPECT_EQ(lost[i], "") << p.NumberEntries << " entries, condition " << p.LoadingCondition << ", cover "
                           << p.DepthCover << ", abutment angles " << p.AbutmentAngleActiveGob;
  }
}

// The shipped two-side-gob example at another depth and crosscut angle.
ProjectParms TwoSideGobExample(double depthFt, double angle) {
  ProjectParms p = Laminated(test::RetreatTwoSideGobsExample());
  p.DepthCover = depthFt;
  p.XcutAngle = angle;
  return p;
}

// A 10 ft grid is larger than half the example's crosscut span (9 ft at 18 ft entries)
// from about 1,500 ft on: at angles off square some columns kept no open cell between
// the active gob and a first-line pillar, which joined the gob (pillars 2 and 3 at 75,
// 80 and 88 degrees, pillar 1 at 85).
TEST(WholePillarsInTheGrid, SkewedCrosscutsUnderDeepCover) {
  std::vector<ProjectParms> records;
  for (double depth : {1500.0, 2000.0, 2400.0})
    for (double angle : {70.0, 75.0, 80.0, 85.0, 88.0, 89.0, 90.0})
      records.push_back(TwoSideGobExample(depth, angle));
  std::vector<std::string> lost(records.size());
  ForEachIndex(records.size(), [&](std::size_t i) { lost[i] = test::LostPillars(records[i], 0); });
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(lost[i], "") << records[i].DepthCover << " ft, " << records[i].XcutAngle << " degrees";
}

// Metric retreat panels beside one side gob with 5 m entries under 585 and 724 m: a
// 3.05 m grid, larger than half the crosscut's span.
TEST(WholePillarsInTheGrid, MetricSkewedCrosscutsUnderDeepCover) {
  std::vector<ProjectParms> records;
  for (int nEntries : {2, 5})
    for (double depth : {585.0, 724.0})
      for (double angle : {58.0, 70.0, 80.0, 86.0, 88.0, 89.5, 90.0}) {
        ProjectParms p = Sized(Laminated(test::MetricRetreatExample()), nEntries, 5, 24, 24);
        p.LoadingCondition = 2;
        p.ExtentFirstGob = 300;
        p.BarrierFirstGob = 40;
        p.DepthCover = depth;
        DeriveFromDepthCover(p, 1);
        p.XcutAngle = angle;
        records.push_back(p);
      }
  std::vector<std::string> lost(records.size());
  ForEachIndex(records.size(), [&](std::size_t i) { lost[i] = test::LostPillars(records[i], 1); });
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(lost[i], "") << records[i].NumberEntries << " entries, " << records[i].DepthCover << " m, "
                           << records[i].XcutAngle << " degrees";
}

struct SweptRecord {
  ProjectParms record;
  int units;
};

// English and Metric panels of 2 to 10 entries, every loading condition, crosscut angles
// from 30 to 90 degrees and covers from 100 to 3,000 ft, with the automatic AMZ breadth.
std::vector<SweptRecord> SweptRecords() {
  struct Base {
    ProjectParms record;
    int units;
  };
  const ProjectParms english = Laminated(test::RetreatTwoSideGobsExample());
  const ProjectParms metric = Laminated(test::MetricRetreatExample());
  const std::vector<Base> bases = {{Sized(english, 2, 18, 80, 80), 0},
                                   {Sized(english, 5, 16, 60, 100), 0},
                                   {Sized(english, 10, 20, 80, 80), 0},
                                   // Entries and pillars narrower than 10 ft: taken only where the
                                   // grid search chooses an element they hold.
                                   {Sized(english, 6, 8, 17, 30), 0},
                                   {Sized(metric, 3, 6, 24, 24), 1},
                                   {Sized(metric, 7, 5, 20, 30), 1}};
  std::vector<SweptRecord> records;
  for (const Base& base : bases) {
    const double feet = base.units == 1 ? 0.3048 : 1.0;
    for (int condition = 0; condition <= 3; ++condition)
      for (double angle : {30.0, 45.0, 60.0, 75.0, 85.0, 88.0, 90.0})
        for (double depthFt : {100.0, 300.0, 1000.0, 2000.0, 3000.0}) {
          ProjectParms p = base.record;
          p.LoadingCondition = static_cast<std::int16_t>(condition);
          p.XcutAngle = angle;
          p.DepthCover = depthFt * feet;
          p.ExtentActiveGob = 500 * feet;
          p.ExtentFirstGob = p.ExtentSecondGob = 1000 * feet;
          p.BarrierFirstGob = p.BarrierSecondGob = 150 * feet;
          p.AutoAMZ = p.AutoArch = 1;
          DeriveFromDepthCover(p, base.units);
          records.push_back({p, base.units});
        }
  }
  return records;
}

bool IsLaminatedLimit(const std::string& refusal) {
  return refusal.find("laminated model") != std::string::npos;
}

// The condition the zero guard of the results stands for, found in a second instead of
// after a run: every record taken holds its pillars whole, and the library refuses what
// the program refuses for the laminated model's limits, so that neither drifts from the
// other. (Refusals of other rules, such as a retreat without an active gob, are the
// program's alone.)
TEST(WholePillarsInTheGrid, EveryRecordTakenStandsWholeAndEveryLaminatedRefusalIsTheLibrarys) {
  const std::vector<SweptRecord> records = Swept(SweptRecords());
  std::vector<std::string> refusals(records.size()), verdicts(records.size());
  ForEachIndex(records.size(), [&](std::size_t i) {
    refusals[i] = ModelRefusal(records[i].record, records[i].units).value_or("");
    if (refusals[i].empty() || IsLaminatedLimit(refusals[i]))
      verdicts[i] = test::LostPillars(records[i].record, records[i].units);
  });
  int nTaken = 0, nRefused = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ProjectParms& p = records[i].record;
    SCOPED_TRACE(testing::Message() << (records[i].units ? "Metric, " : "English, ") << p.NumberEntries
                                    << " entries, condition " << p.LoadingCondition << ", " << p.XcutAngle
                                    << " degrees, cover " << p.DepthCover);
    if (refusals[i].empty()) {
      ++nTaken;
      EXPECT_EQ(verdicts[i], "");
    } else if (IsLaminatedLimit(refusals[i])) {
      ++nRefused;
      EXPECT_EQ(verdicts[i].rfind("refused: ", 0), 0u) << refusals[i] << "\n" << verdicts[i];
      // The program's grid checks name the library's own check.
      const LaminatedGridVerdict grid =
          LaminatedGridVerdictOf(p, records[i].units).value_or(LaminatedGridVerdict{});
      const std::string code = LibraryCodeOf(grid.check);
      if (!grid.Taken() && code != "no grid size") {
        EXPECT_NE(verdicts[i].find(code), std::string::npos) << code << "\n" << verdicts[i];
      }
    }
  }
  // No sweep if the program takes all of it, or none.
  EXPECT_GT(nTaken, 0);
  EXPECT_GT(nRefused, 0);
}

}  // namespace
}  // namespace kovra
