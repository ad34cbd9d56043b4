// Every record the program's checks accept for the laminated model over a grid
// of panels passes the library's own case checks short of solving: the case
// line's parsing, the calibration and grid size, and the layout. A limit the
// library gains without its check in laminatedlimits.* fails here, and so does a
// laminated limit of the program that the library does not share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/project/derivedvalues.h"
#include "app/project/laminatedgrid.h"
#include "app/project/laminatedlimits.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

struct Panel {
  const char* name;
  ProjectParms record;
  int units;
};

// A panel of `nEntries` entries of `width` on `centres`, crosscuts `spacing` apart.
Panel Sized(Panel panel, int nEntries, double width, double centres, double spacing) {
  ProjectParms& p = panel.record;
  p.NumberEntries = static_cast<std::int16_t>(nEntries);
  p.EntryWidth = width;
  p.XcutSpacing = spacing;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = i < nEntries ? centres : 0;
  return panel;
}

std::vector<Panel> Panels() {
  const Panel english{"English", test::RetreatTwoSideGobsExample(), 0};
  const Panel metric{"Metric", test::MetricRetreatExample(), 1};
  std::vector<Panel> panels;
  for (int n : {2, 3, 5, 9}) {
    panels.push_back(Sized(english, n, 20, 80, 80));
    panels.push_back(Sized(english, n, 16, 60, 100));
    panels.push_back(Sized(metric, n, 6, 24, 24));
  }
  return panels;
}

// The side gobs the loading conditions 2 and 3 add, and their barriers (in the panel's unit).
void WithSideGobs(ProjectParms& p, int units) {
  const double scale = units == 1 ? 0.3048 : 1.0;
  p.ExtentFirstGob = p.ExtentSecondGob = 1000 * scale;
  p.BarrierFirstGob = p.BarrierSecondGob = 100 * scale;
}

struct Variant {
  const char* name;
  void (*apply)(ProjectParms& p, double feet);  // `feet`: one foot in the panel's unit
};

// What a retreat panel may add: a short active gob, slab cuts, rows left, other abutment angles.
const Variant kVariants[] = {
    {"as sized", [](ProjectParms&, double) {}},
    {"short active gob", [](ProjectParms& p, double feet) { p.ExtentActiveGob = 60 * feet; }},
    {"slab cuts", [](ProjectParms& p, double feet) { p.SlabcutFirstGob = p.SlabcutSecondGob = 20 * feet; }},
    {"row A left", [](ProjectParms& p, double) { p.LeaveRowA = 1; }},
    {"rows C and D left",
     [](ProjectParms& p, double feet) {
       p.LeaveRowC = p.LeaveRowD = 1;
       p.WidthRowC = p.WidthRowD = static_cast<float>(40 * feet);
     }},
    // Crosscuts close together: pillars short across the crosscuts at the lower angles.
    {"crosscuts close",
     [](ProjectParms& p, double feet) { p.XcutSpacing = p.EntryWidth + 20 * feet + p.EntryWidth / 2; }},
    {"steep and flat abutments",
     [](ProjectParms& p, double) {
       p.AbutmentAngleActiveGob = 10;
       p.AbutmentAngleFirstGob = 45;
       p.AbutmentAngleSecondGob = 80;
     }},
};

// The records of one panel under one loading condition.
std::vector<ProjectParms> Records(const Panel& panel, int condition) {
  const double feet = panel.units == 1 ? 0.3048 : 1.0;
  std::vector<ProjectParms> records;
  for (const Variant& variant : kVariants) {
    for (double angle : {30.0, 45.0, 60.0, 75.0, 80.0, 81.78, 81.79, 82.0, 85.0, 89.0, 89.99, 90.0}) {
      for (double depthFt : {150.0, 600.0, 1500.0}) {
        ProjectParms p = panel.record;
        p.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
        p.LoadingCondition = static_cast<std::int16_t>(condition);
        p.XcutAngle = angle;
        p.DepthCover = depthFt * feet;
        p.AutoAMZ = p.AutoArch = 1;
        DeriveFromDepthCover(p, panel.units);
        WithSideGobs(p, panel.units);
        variant.apply(p, feet);
        records.push_back(p);
      }
    }
  }
  return records;
}

// The codes of the library's grid and layout checks that the program's grid checks repeat.
const char* const kGridCodes[] = {"KOVRA_IR_GS2a1", "no grid size", "KOVRA_IR_GS3", "KOVRA_GEN_DN",
                                  "KOVRA_GEN_UP"};

// Both ways: the library takes what the program takes, and refuses what the program
// refuses for a limit of the laminated model (its messages say so), so that a rule of
// the program that drifts stricter than the library's fails here too.
TEST(LibrarySweep, TakesEveryLaminatedRecordTheProgramTakesAndRefusesItsLimits) {
  int nTaken = 0, nRefused = 0;
  for (const Panel& panel : Panels()) {
    for (int condition = 0; condition <= 3; ++condition) {
      for (const ProjectParms& p : Records(panel, condition)) {
        SCOPED_TRACE(testing::Message()
                     << panel.name << ", " << p.NumberEntries << " entries, condition " << condition
                     << ", angle " << p.XcutAngle << ", depth " << p.DepthCover << ", rows " << p.LeaveRowA
                     << p.LeaveRowB << p.LeaveRowC << p.LeaveRowD << ", slab cut " << p.SlabcutFirstGob
                     << ", active gob " << p.ExtentActiveGob << ", abutment " << p.AbutmentAngleActiveGob);
        const std::string refusal = ModelRefusal(p, panel.units).value_or("");
        const std::string library = test::LibraryRefusal(p, panel.units);
        if (refusal.empty()) {
          ++nTaken;
          EXPECT_EQ(library, "");
        } else if (refusal.find("laminated model") != std::string::npos) {
          ++nRefused;
          EXPECT_NE(library, "") << refusal;
        }
        // The program's grid checks name the check of the library that refuses the panel, and
        // choose the library's element.
        const std::optional<LaminatedPanelGrid> grid = LaminatedPanelGrid::Of(p, panel.units);
        if (!grid) continue;
        const LaminatedGridVerdict verdict = grid->AsEntered();
        if (verdict.Taken()) {
          for (const char* code : kGridCodes) EXPECT_EQ(library.find(code), std::string::npos) << library;
        } else {
          EXPECT_NE(library.find(LibraryCodeOf(verdict.check)), std::string::npos)
              << LibraryCodeOf(verdict.check) << " / " << library;
        }
        if (verdict.elementFt > 0) {
          EXPECT_EQ(verdict.elementFt, test::LibraryGridSize(p, panel.units));
        }
      }
    }
  }
  // The grid is no sweep if the program's checks take none of it, or refuse none for the library.
  EXPECT_GT(nTaken, 0);
  EXPECT_GT(nRefused, 0);
}

// The searches for a least crosscut spacing stop where the layout refuses the panel at an angle for
// good: every greater spacing is refused too, by the program's grid checks and by the library.
TEST(LibrarySweep, ALayoutRefusedForGoodRefusesEveryGreaterSpacing) {
  int nStops = 0;
  for (const Panel& panel : Panels()) {
    for (int condition = 0; condition <= 3; ++condition) {
      for (double angle : {30.0, 40.0, 60.0, 75.0, 81.79, 89.99}) {
        for (double depthFt : {60.0, 150.0, 600.0}) {
          ProjectParms p = Records(panel, condition).front();
          const double feet = panel.units == 1 ? 0.3048 : 1.0;
          p.XcutAngle = angle;
          p.DepthCover = depthFt * feet;
          DeriveFromDepthCover(p, panel.units);
          const std::optional<LaminatedPanelGrid> grid = LaminatedPanelGrid::Of(p, panel.units);
          if (!grid) continue;
          for (double spacing = p.EntryWidth + feet; spacing < 3000 * feet; spacing += 0.5 * feet) {
            if (!grid->RefusesEveryGreaterSpacing(angle, CaseFeet(spacing, panel.units))) continue;
            ++nStops;
            SCOPED_TRACE(testing::Message() << panel.name << ", " << p.NumberEntries << " entries, condition "
                                            << condition << ", angle " << angle << ", depth " << p.DepthCover
                                            << ", refused for good from " << spacing);
            for (int k = 0; k <= 40; ++k) {
              const double further = TypedValue(spacing + k * k * 0.77 * feet);
              EXPECT_FALSE(grid->At(angle, CaseFeet(further, panel.units)).Taken()) << further;
            }
            for (double further : {spacing + 0.5 * feet, spacing + 100 * feet}) {
              p.XcutSpacing = TypedValue(further);
              EXPECT_NE(test::LibraryRefusal(p, panel.units), "") << p.XcutSpacing;
            }
            break;
          }
        }
      }
    }
  }
  EXPECT_GT(nStops, 0);
}

// The scan of every crosscut angle judges an angle at the smallest and largest elements the grid search
// may choose before it runs the search: it reads every panel of the grid, at close crosscuts too, as the
// checks at the element chosen do.
TEST(LibrarySweep, AnAngleJudgedAtTheSearchsEndsIsJudgedAsAtTheElementChosen) {
  int nTaken = 0, nRefused = 0;
  for (const Panel& panel : Panels()) {
    const double feet = panel.units == 1 ? 0.3048 : 1.0;
    for (int condition = 0; condition <= 3; ++condition) {
      for (double depthFt : {60.0, 150.0, 600.0, 1500.0}) {
        for (bool close : {false, true}) {
          ProjectParms p = Records(panel, condition).front();
          p.DepthCover = depthFt * feet;
          DeriveFromDepthCover(p, panel.units);
          if (close) p.XcutSpacing = p.EntryWidth + 20 * feet + p.EntryWidth / 2;
          const std::optional<LaminatedPanelGrid> grid = LaminatedPanelGrid::Of(p, panel.units);
          if (!grid) continue;
          SCOPED_TRACE(testing::Message()
                       << panel.name << ", " << p.NumberEntries << " entries, condition " << condition
                       << ", depth " << p.DepthCover << ", spacing " << p.XcutSpacing);
          std::string differ;
          for (int angle = 3000; angle <= 9000; angle += 7) {
            const bool taken = grid->At(angle / 100.0, grid->spacingFt()).Taken();
            (taken ? nTaken : nRefused) += 1;
            if (grid->Takes(angle / 100.0, grid->spacingFt()) != taken) differ += " " + std::to_string(angle);
          }
          EXPECT_EQ(differ, "");
        }
      }
    }
  }
  EXPECT_GT(nTaken, 0);
  EXPECT_GT(nRefused, 0);
}

}  // namespace
}  // namespace kovra
