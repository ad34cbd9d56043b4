// Plan drawing and pillar charts: the plan geometry put on a drawing surface, with
// the pillars' labels (dimensions, unit strength or load-bearing capacity), the
// dimension lines and the title.
//
// The surface's user coordinates run from x 0 at the left edge to PlanPanelWidth
// at the right edge and from y 0 at the bottom edge to PlanPanelLength at the top.
#pragma once

#include <array>
#include <string>

#include "app/engine/plangeometry.h"

namespace kovra {

// Anything that draws lines and text in user coordinates: a window, a picture or
// the printer.
class PlanSurface {
public:
  virtual ~PlanSurface() = default;
  virtual void Line(PlanPoint from, PlanPoint to) = 0;
  // Writes the text with its top-left corner at `at`: horizontally for angle 0,
  // reading upwards for angle 90 (the text then lies right of and above `at`).
  virtual void Text(PlanPoint at, const std::string& text, int angleDegrees) = 0;
  // Sizes in user units, both positive, of the text written at that angle: its
  // length along its line and the height of its line.
  virtual float TextWidth(const std::string& text, int angleDegrees) const = 0;
  virtual float TextHeight(const std::string& text, int angleDegrees) const = 0;
};

// What each pillar shows.
enum class PlanKind {
  kDimensions = 1,
  kStrength = 2,  // unit pillar strength
  kCapacity = 3,  // pillar load-bearing capacity
};

// The run a plan is drawn for: its working record and the per-row values it
// computed, already in the units the plan's title names.
struct PlanRun {
  ProjectParms CalcParms;
  int Units = 0;               // 0 English, 1 Metric
  int OutputStrUnits = 0;      // English strengths: 0 psi, 1 psf
  int OutputStrGradUnits = 1;  // English loads: 0 lbs, 1 tons
  bool HasStrength = false;
  bool HasCapacity = false;
  std::array<double, 10> Strength{};  // pillar row 1..9
  std::array<double, 10> Capacity{};  // pillar row 1..9
};

// Where a plan is drawn: the plan window draws dimensions, labels and the title;
// the parameter form's small picture draws outlines only.
enum class PlanTarget { kWindow, kFormPicture };

struct PlanView {
  PlanRun Run;
  PlanInputs Inputs;
  PlanKind Kind = PlanKind::kDimensions;
  PlanTarget Target = PlanTarget::kWindow;
};

// A view of `run` with the given plot options, kind and target.
PlanView MakePlanView(const PlanRun& run, const PlanPlotOptions& plot, PlanKind kind, PlanTarget target);

// The geometry the view's target asks for.
PlanGeometry ComputePlanGeometry(const PlanView& view);

// "KOVRA: Actual Pillar Dimensions (width*length, ft).  Entries shown from left to right." and its kin.
std::string PlanTitle(const PlanView& view);
// The label of pillar row i for the view's kind.
std::string PillarLabel(const PlanView& view, const PlanGeometry& g, int row);

void DrawPillarChart(PlanSurface& s, const PlanView& view, const PlanGeometry& g, int row, int column);
void DrawPillarChartFrame(PlanSurface& s, const PlanView& view, const PlanGeometry& g, int side, int column);
void DrawPlanDimensions(PlanSurface& s, const PlanView& view, const PlanGeometry& g);
void DrawPlanPillars(PlanSurface& s, const PlanView& view, const PlanGeometry& g);

// The factor, at most 1, by which the surface's texts must shrink for the plan to
// stay readable: no two texts overlapping, no text on any line of the drawing,
// and every pillar label within its pillar's width. A large font thus makes the
// texts grow up to that size and no further. Where no size keeps a text off the
// lines, the texts only stay apart. 1 for a plan without texts.
float PlanTextScale(const PlanSurface& s, const PlanView& view, const PlanGeometry& g);

// The whole plan in the calling order: pillars, the active-gob dimension, the
// bleeder rows C and D, the side features, and (plan window) the title once.
//
// Every drawing routine writes a dimension's text beside its line, at the first
// of its places that stands clear of the drawing's lines and of the texts
// written before it (else of the outlines at least): a horizontal dimension's
// above the line, else below it, towards either end, or beyond an end level
// with the line; a vertical one's left of the line, else clear of its ticks,
// else right of it. Where none is clear, at the first, and PlanTextScale
// shrinks the font.
void DrawPlan(PlanSurface& s, const PlanView& view, const PlanGeometry& g);

}  // namespace kovra
