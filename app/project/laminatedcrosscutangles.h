// The crosscut angles the laminated library's layout takes for a panel.
//
// The library hangs its first line of pillars from a crosscut centre line at the
// model's origin: with skewed crosscuts each column of the line steps down from
// the panel's first side to its middle (a chevron). It refuses the layout when
// the line leaves the model ("Fist pillar line is out of range with
// unreasonable size ..."): below the model's bottom (KOVRA_GEN_DN1a), which lies
// the AMZ breadth and the edge extent (laminatededgeextent.h) under the origin
// (and a crosscut spacing more under development load), or, under
// development load, with the first pillar's lower corner one crosscut spacing up
// above the top of the central area (KOVRA_GEN_UP1a), which happens once the
// cosine of the angle falls below WE / (WE + 2 WP1), WP1 the first pillar's
// width. It also refuses a chevron whose pillars whose values are read (the AMZ
// rows of the AMZ columns, the first row of the others) end less than one
// element of the grid the library chose above the bottom
// (KOVRA_GEN_DN3a): the grid's last row would hold their coal. Square crosscuts
// under development load take another path. The element is the one the library's
// grid search chooses at each angle (laminatedgrid.h), and the angles stated are
// those at which every grid check of the panel passes, the pillar length across
// the crosscuts at the present spacing included.
#pragma once

#include <optional>
#include <string>

#include "app/project/laminatedgrid.h"
#include "app/project/projectparms.h"

namespace kovra {

// The field a layout refusal names, and its message.
struct LaminatedLayoutRefusal {
  enum class Field { kXcutAngle, kDepthCover };
  Field field = Field::kXcutAngle;
  std::string message;
};

// For a record (unit system `units`) whose entry width, centre distances,
// crosscut spacing, AMZ breadth and depth the other checks take, when the library's
// layout refuses its angle (the first check the panel fails): the crosscut angle's
// message with the range of angles this panel allows; or, where no angle computes at
// its depth of cover (a shallow panel of long pillars, laminatedshallowcover.h), the
// depth of cover's message with the least depth and the greatest crosscut spacing that
// compute, or as much as their searches found within their budgets (laminatedshallowcover.h).
// Nothing when the layout takes the panel.
std::optional<LaminatedLayoutRefusal> LaminatedLayoutRefusalOf(const ProjectParms& record, int units);
// Its message alone.
std::optional<std::string> LaminatedXcutAngleRefusal(const ProjectParms& record, int units);

// The crosscut angles, to two decimals, at which every grid check of `panel` passes at a crosscut
// spacing of `spacingFt`: each run of such angles from 30 to 90 as "A-B" (a run of one angle as
// "A"), joined with " or " in ascending order ("30-81.78 or 90"), or "no angle". The runs are not
// one range: the element the grid search chooses moves with the angle, and holes as narrow as a
// hundredth lie between the ends, so every hundredth is judged (a few milliseconds, more where
// many angles hang on the element chosen). Every run is stated where there are at most four; past
// four, the run holding the panel's own angle, or the nearest runs below and above it, the widest
// run, and the run that reaches 90 where square crosscuts compute. Every angle stated is taken at
// this spacing.
std::string LaminatedAngleRangeText(const LaminatedPanelGrid& panel, double spacingFt);

}  // namespace kovra
