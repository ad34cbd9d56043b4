// The plan's texts at the plan window's smallest, default and largest font steps:
// for the shipped examples and the panels of the golden listings, square and
// angled, in every plan kind, no two texts overlap, no text stands on a line of
// the drawing (pillar outlines, dimension lines and their ticks, side features),
// and every pillar's label stands on its own pillar's column.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/engine/modelsetup.h"
#include "app/engine/plandrawing.h"
#include "app/engine/planrun.h"
#include "app/project/projectfile.h"
#include "app/shell/settings.h"
#include "tests/app/engine/planpanels.h"
#include "tests/app/engine/planrecorder.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

struct Box {
  float left, bottom, right, top;
};

struct Line {
  PlanPoint from, to;
};

// The recording surface, keeping every line and each text's box as the surface's metrics give it.
class BoxRecorder : public test::PlanRecorder {
public:
  using PlanRecorder::PlanRecorder;
  void Line(PlanPoint from, PlanPoint to) override {
    PlanRecorder::Line(from, to);
    lines.push_back({from, to});
  }
  void Text(PlanPoint at, const std::string& text, int angleDegrees) override {
    PlanRecorder::Text(at, text, angleDegrees);
    const float w = TextWidth(text, angleDegrees);
    const float h = TextHeight(text, angleDegrees);
    boxes.push_back(angleDegrees == 0 ? Box{at.x, at.y - h, at.x + w, at.y}
                                      : Box{at.x, at.y, at.x + h, at.y + w});
    texts.push_back(text);
    upright.push_back(angleDegrees != 0);
  }
  std::vector<::kovra::Line> lines;
  std::vector<Box> boxes;
  std::vector<std::string> texts;
  std::vector<bool> upright;
};

bool Intersect(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Whether the line passes through the box's inside: sampled finely enough that a
// line crossing any text of a plan is caught.
bool Crosses(const Line& line, const Box& box) {
  constexpr int kSamples = 2000;
  for (int k = 0; k <= kSamples; ++k) {
    const float t = static_cast<float>(k) / kSamples;
    const float x = line.from.x + t * (line.to.x - line.from.x);
    const float y = line.from.y + t * (line.to.y - line.from.y);
    if (x > box.left && x < box.right && y > box.bottom && y < box.top) return true;
  }
  return false;
}

// A font of `points` in the plan window at 800x600, whose picture is about 480
// pixels square: Arial-like digits 0.6 em wide, lines 1.2 em high, at 96 dpi.
BoxRecorder AtFontStep(const PlanGeometry& g, double points) {
  const float unitsPerPixel = g.PlanPanelLength / 480;
  const float em = static_cast<float>(points * 96 / 72) * unitsPerPixel;
  return BoxRecorder(0.6f * em, 1.2f * em);
}

ProjectDocument Example(const char* file) {
  std::ifstream in(std::string(KOVRA_TEST_DATA) + "/../../share/kovra-nemba/examples/" + file,
                   std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const ProjectReadResult read = ReadProjectFile(text, 0);
  EXPECT_TRUE(read.Document) << file << ": " << read.Error.Reason;
  return read.Document.value_or(ProjectDocument{});
}

struct Panel {
  std::string name;
  ProjectParms parms;
  int units;
  PlanPlotOptions plot;
};

std::vector<Panel> Panels() {
  std::vector<Panel> panels;
  for (const char* file : {"Development_5Entries.KVN", "Retreat_TwoSideGobs.KVN", "Metric_Retreat.KVN"}) {
    const ProjectDocument doc = Example(file);
    panels.push_back({file, doc.Parms, doc.Units, {}});
    PlanPlotOptions everyRow;
    everyRow.PlotSingleXcutDims = 0;
    everyRow.PlotGobExtLoose = 0;
    panels.push_back({std::string(file) + " every row", doc.Parms, doc.Units, everyRow});
  }
  ProjectParms leftRows = test::WorkedExamplePanel();
  leftRows.LoadingCondition = 1;
  leftRows.ExtentActiveGob = 300;
  leftRows.LeaveRowA = leftRows.LeaveRowB = 1;
  panels.push_back({"rows A and B left", leftRows, 0, {}});
  panels.push_back({"skewed, two side gobs", test::SkewedFullPanel(), 0, {}});
  // Five entries on 80 ft centres at 60 degrees, every leave row left.
  ProjectDocument angled = Example("Retreat_TwoSideGobs.KVN");
  angled.Parms.XcutAngle = 60;
  angled.Parms.LeaveRowA = angled.Parms.LeaveRowB = angled.Parms.LeaveRowC = angled.Parms.LeaveRowD = 1;
  angled.Parms.WidthRowC = angled.Parms.WidthRowD = 30;
  panels.push_back({"angled, every leave row", angled.Parms, angled.Units, {}});
  panels.push_back({"one side gob", test::SamplePanel(), 0, {}});
  return panels;
}

// The sides of every pillar, bleeder pillar and side feature the plan window shows, from the geometry.
std::vector<Line> Outlines(const PlanView& view, const PlanGeometry& g) {
  std::vector<Line> sides;
  const auto pillar = [&sides](const PillarCorners& c) {
    for (const auto& [from, to] : {std::pair{1, 2}, {2, 4}, {4, 3}, {3, 1}})
      sides.push_back({c[from], c[to]});
  };
  const ProjectParms& p = view.Inputs.CalcParms;
  for (int i = 1; i < p.NumberEntries; ++i)
    for (int j = 1; j <= 6; ++j)
      if (g.Draw[i][j] == 1) pillar(g.Pillar[i][j]);
  for (int j = 1; j <= 6; ++j) {
    if (p.LoadingCondition >= 2 && p.LeaveRowC == 1) pillar(g.Bleeder[1][j]);
    if (p.LoadingCondition >= 3 && p.LeaveRowD == 1) pillar(g.Bleeder[2][j]);
  }
  for (int k = 1; k <= 4; ++k)
    if (g.FeaturePresent[k] == 1)
      for (int corner = 1; corner <= 6; ++corner)
        sides.push_back({g.Feature[k][corner], g.Feature[k][corner % 6 + 1]});
  return sides;
}

PlanRun WithValues(const ProjectParms& p, int units) {
  PlanRun run = PlanRunOf(p, units, ProgramOptions{});
  run.HasStrength = run.HasCapacity = true;
  for (int i = 1; i <= 9; ++i) {
    run.Strength[i] = 1234.0 + i;
    run.Capacity[i] = 123456.0 * i;
  }
  return run;
}

TEST(PlanLabels, ReadableAndOffTheLinesAtTheSmallestDefaultAndLargestFontSteps) {
  for (const Panel& panel : Panels()) {
    for (PlanKind kind : {PlanKind::kDimensions, PlanKind::kStrength, PlanKind::kCapacity}) {
      const PlanView view =
          MakePlanView(WithValues(panel.parms, panel.units), panel.plot, kind, PlanTarget::kWindow);
      const PlanGeometry g = ComputePlanGeometry(view);
      ASSERT_TRUE(g.Valid()) << panel.name;
      for (double points : {4.0, 9.0, 72.0}) {
        const std::string where = panel.name + ", kind " + std::to_string(static_cast<int>(kind)) + ", " +
                                  std::to_string(static_cast<int>(points)) + " pt";
        const BoxRecorder step = AtFontStep(g, points);
        const float scale = PlanTextScale(step, view, g);
        // A small font is drawn as it is (gobs drawn to scale may leave the pillars too narrow even for it).
        if (points == 4.0 && panel.plot.PlotGobExtLoose == 1) {
          EXPECT_EQ(scale, 1.0f) << where;
        }
        BoxRecorder s(step.TextWidth("1", 0) * scale, step.TextHeight("1", 0) * scale);
        DrawPlan(s, view, g);

        // With a crosscut dimension on every row, those lines stand closer together than a
        // text is high: there the texts keep off the outlines only.
        const std::vector<Line> outlines = Outlines(view, g);
        const std::vector<Line>* drawn = panel.plot.PlotSingleXcutDims == 1 ? &s.lines : nullptr;
        for (const std::vector<Line>* lines : {&outlines, drawn})
          for (std::size_t t = 0; lines && t < s.boxes.size(); ++t)
            for (const Line& line : *lines)
              EXPECT_FALSE(Crosses(line, s.boxes[t]))
                  << where << ": \"" << s.texts[t] << "\" on the line (" << line.from.x << ", " << line.from.y
                  << ") (" << line.to.x << ", " << line.to.y << ")\n"
                  << s.listing;

        for (std::size_t i = 0; i < s.boxes.size(); ++i)
          for (std::size_t k = i + 1; k < s.boxes.size(); ++k)
            EXPECT_FALSE(Intersect(s.boxes[i], s.boxes[k]))
                << where << ": \"" << s.texts[i] << "\" and \"" << s.texts[k] << "\"\n"
                << s.listing;

        // Each row's label once over its own pillar's width; no label of a row elsewhere.
        const ProjectParms& p = view.Inputs.CalcParms;
        for (int row = 1; row < p.NumberEntries; ++row) {
          const std::string label = PillarLabel(view, g, row);
          const PillarCorners& c = g.Pillar[row][4];
          int onColumn = 0;
          for (std::size_t t = 0; t < s.texts.size(); ++t)
            onColumn += s.upright[t] && s.texts[t] == label && s.boxes[t].left >= c[1].x &&
                        s.boxes[t].right <= c[3].x;
          EXPECT_EQ(onColumn, 1) << where << ": row " << row << " \"" << label << "\"\n" << s.listing;
        }
        for (std::size_t t = 0; t < s.texts.size(); ++t) {
          bool isLabel = false, onItsColumn = false;
          for (int row = 1; row < p.NumberEntries; ++row) {
            if (PillarLabel(view, g, row) != s.texts[t] || !s.upright[t]) continue;
            isLabel = true;
            const PillarCorners& c = g.Pillar[row][4];
            onItsColumn = onItsColumn || (s.boxes[t].left >= c[1].x && s.boxes[t].right <= c[3].x);
          }
          // Crosscut spacings may share a label's number; those stand outside the panel.
          const bool crosscutDimension = s.boxes[t].right < g.Pillar[1][1][1].x;
          if (isLabel && !crosscutDimension) {
            EXPECT_TRUE(onItsColumn) << where << ": \"" << s.texts[t] << "\"";
          }
        }
      }
    }
  }
}

// The plan refuses exactly what the model refuses. A side gob or barrier of 0,
// which the model takes, is drawn without an area and without a "0" dimension.
TEST(PlanLabels, PlanRefusesExactlyWhatTheModelRefuses) {
  struct Case {
    const char* name;
    int condition;
    double extent;   // of the side gob the condition adds last
    double barrier;  // its barrier
  };
  const Case cases[] = {
      {"OneSideGobWithoutExtent", 2, 0, 150},
      {"OneSideGobWithoutBarrier", 2, 1000, 0},
      {"OneSideGob", 2, 1000, 150},
      {"TwoSideGobsWithoutExtent", 3, 0, 150},
      {"TwoSideGobsWithoutBarrier", 3, 1000, 0},
      {"TwoSideGobs", 3, 1000, 150},
      {"NegativeExtent", 2, -1, 150},
      {"NegativeBarrier", 3, 1000, -1},
  };
  const ProjectDocument example = Example("Retreat_TwoSideGobs.KVN");
  for (const Case& c : cases) {
    ProjectParms p = example.Parms;
    p.LoadingCondition = static_cast<std::int16_t>(c.condition);
    double& extent = c.condition == 2 ? p.ExtentFirstGob : p.ExtentSecondGob;
    double& barrier = c.condition == 2 ? p.BarrierFirstGob : p.BarrierSecondGob;
    extent = c.extent;
    barrier = c.barrier;
    const std::optional<std::string> model = ModelRefusal(p, example.Units);
    EXPECT_EQ(PlanRefusal(p, example.Units), model) << c.name;
    EXPECT_EQ(model.has_value(), c.extent < 0 || c.barrier < 0) << c.name << ": " << model.value_or("");
    if (model) continue;
    const int gob = c.condition == 2 ? PlanFeature::kFirstGob : PlanFeature::kSecondGob;
    const int wall = c.condition == 2 ? PlanFeature::kFirstBarrier : PlanFeature::kSecondBarrier;
    for (int loose : {0, 1}) {
      for (PlanTarget target : {PlanTarget::kWindow, PlanTarget::kFormPicture}) {
        const PlanPlotOptions plot{.PlotGobExtLoose = loose};
        const PlanView view =
            MakePlanView(PlanRunOf(p, example.Units, {}), plot, PlanKind::kDimensions, target);
        const PlanGeometry g = ComputePlanGeometry(view);
        const std::string where = std::string(c.name) + (loose ? " loose" : " to scale");
        ASSERT_TRUE(g.Valid()) << where;
        // A gob drawn loose takes its width from its barrier.
        const bool gobHasWidth = c.extent > 0 && (loose == 0 || c.barrier > 0);
        EXPECT_EQ(g.FeaturePresent[gob], gobHasWidth ? 1 : 0) << where;
        EXPECT_EQ(g.FeaturePresent[wall], c.barrier > 0 ? 1 : 0) << where;
        test::PlanRecorder drawing;
        DrawPlan(drawing, view, g);
        EXPECT_EQ(drawing.listing.find("\"0\""), std::string::npos) << where << "\n" << drawing.listing;
      }
    }
  }
}

}  // namespace
}  // namespace kovra
