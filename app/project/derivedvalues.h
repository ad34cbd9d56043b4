// Values derived from a project's inputs that the model, the parameter form and
// the workbook import share: the pressure-arch factor, the automatic AMZ breadth
// and the limits within which the models can take an input.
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
// Returns 1 for a panel width that is not a positive number; never below 0.28.
float PressureArchFactor(double depth, float panelWidth, int units, ArchRounding rounding);

// Sum of the first `nEntries` - 1 entry centre distances of `parms`, accumulated
// as a float (at most nine distances).
float SinglePanelWidth(const ProjectParms& parms, int nEntries);

// Automatic AMZ breadth, 5 times the square root of the depth of cover measured
// in feet, given back in the project's length unit and rounded to a whole number
// (halves to even). A negative, non-finite or absurdly large depth (beyond 1e16)
// gives 0. 1000 ft gives 158, 300 m gives 48.
std::int32_t AutomaticAMZBreadth(double depth, int units);

// What the parameter form derives from the depth of cover typed into it, set in
// `parms` from its own DepthCover: the AMZ breadth when AutoAMZ is 1 and the
// pressure-arch factor (from the depth in single precision and the panel width,
// rounded to two decimals) when AutoArch is 1. Every other field stays.
void DeriveFromDepthCover(ProjectParms& parms, int units);

// Smallest abutment angle (degrees) of a gob that the loading condition uses:
// below it the traditional model's abutment loads are no longer plausible.
inline constexpr double kMinAbutmentAngleDeg = 0.1;

}  // namespace kovra
