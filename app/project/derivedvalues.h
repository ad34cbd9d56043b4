// Values derived from a project's inputs that the model, the parameter form and
// the workbook import share: the pressure-arch factor and the automatic AMZ breadth.
#pragma once

#include <cstdint>

#include "app/project/projectparms.h"

namespace kovra {

// Whether the pressure-arch factor is rounded to two decimals (model and form)
// or kept as computed (workbook import).
enum class ArchRounding { kTwoDecimals, kUnrounded };

// Pressure-arch factor Fpa of a panel of depth `depth` and width `panelWidth`
// (the sum of the entry centre distances, accumulated as a float), both in the
// project's length unit (`units` 0 English feet, 1 Metric metres).
// The depth thresholds (25 and 80) are feet: a Metric panel is converted to
// feet first, so one panel gets one factor in either unit system.
// Returns 1 for a panel width of 0; never below 0.28.
float PressureArchFactor(double depth, float panelWidth, int units, ArchRounding rounding);

// Sum of the first `nEntries` - 1 entry centre distances of `parms`, accumulated
// as a float (at most nine distances).
float SinglePanelWidth(const ProjectParms& parms, int nEntries);

// Automatic AMZ breadth, 5 times the square root of the depth of cover measured
// in feet, given back in the project's length unit and rounded to a whole number
// (halves to even). A negative depth gives 0. 1000 ft gives 158, 300 m gives 48.
std::int32_t AutomaticAMZBreadth(double depth, int units);

}  // namespace kovra
