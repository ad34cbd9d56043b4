// Set-up of the traditional model from the working record: copy, unit conversion and input checks.
#pragma once

#include <optional>
#include <string>

#include "app/engine/traditionalmodel.h"
#include "app/project/derivedvalues.h"
#include "app/project/frontabutment.h"
#include "app/project/projectparms.h"

namespace kovra {

class Messages;

// The plausible range of each input, in the project's own units (feet or metres,
// pcf or kN/m3, psi or MPa; the same numbers serve both systems). Far wider than
// any mine, they keep every computed load, strength and stability factor a
// finite number: a value outside is refused with its field's message, so no
// caller of the model (report, graph, command-line report) ever shows
// "Infinity" or "NaN" as a result.
struct PlausibleRanges {
  double minLength =
      0.01;  // every length that must be positive; gob extents, barriers and slab cuts may be 0
  double maxLength = kMaxLength;
  double minUnitWeight = 1.0;
  double maxUnitWeight = 1000.0;
  double minCoalStrength = 0.001;
  double maxCoalStrength = 1000000.0;
  double minAbutmentAngle = kMinAbutmentAngleDeg;  // where the angle is used
};
inline constexpr PlausibleRanges kPlausibleRanges{};

inline constexpr const char* kUnsoundFactorText =
    "The model gives a negative or undefined stability factor for these inputs, so no result is shown. "
    "Check the depth of cover, the abutment angles and the slab cuts.";
inline constexpr const char* kRetreatAboveDevelopmentText =
    "The model gives a higher stability factor in retreat than in development for these inputs, so no "
    "result is shown. Check the depth of cover, the abutment angles and the slab cuts.";

// The copy of PrepareModelInputs alone, without any check: for a caller that
// has run FirstInvalidModelInput itself and tests the factors it calculates.
void CopyModelInputs(TraditionalModel& model, const ProjectParms& calcParms, int units,
                     int outputStrGradUnits);

// Copies `calcParms` into model.Inputs (coal strength to psf/kPa, angles to
// radians, loading condition 0..3 to 1..4, derived widths), in full even when
// the checks then fail; then shows the ModelRefusal, if any (OK box, program
// title), and returns whether there was none. `units` is the project unit
// system (0 English, 1 Metric); `outputStrGradUnits` the load-unit option.
bool PrepareModelInputs(TraditionalModel& model, const ProjectParms& calcParms, int units,
                        int outputStrGradUnits, Messages& messages);

// Why the model refuses `calcParms`, or nothing: the first check it fails
// (FirstInvalidModelInput), else, where the traditional model runs, the reason
// its factors, calculated once on a model of their own, cannot be shown
// (UnsoundStabilityFactor). Every window that needs the model's consent
// (results, graphs, the plan) asks this.
std::optional<std::string> ModelRefusal(const ProjectParms& calcParms, int units);

// The message of the first check that `calcParms` (of unit system `units`)
// fails, in the fixed order of the model checks, or nothing when every check
// passes. Besides the range checks (see PlausibleRanges) it refuses what would
// divide by zero or give a pillar of no size: a crosscut angle, active/side
// abutment angle (where used) or manual arch factor of 0, fewer than 2 or more
// than 10 entries, leave rows A and B taking every pillar row (AMZRowsRefusalOf,
// with the rows and what to change), a centre distance not above the entry width
// and a crosscut spacing that leaves no pillar at the crosscut angle. The loads
// stand on a depth of cover above the entry height. With the laminated model
// (overburden model 1 or 2) every input the library would refuse is refused by
// its field's check (see laminatedlimits.h and laminatedcrosscutangles.h): a
// crosscut angle below 30 degrees, an abutment angle below 10 (of any gob), a
// retreat loading condition without an active gob, a leave row without its side
// gob, a development panel the grid or the calibration cannot take. Where the
// traditional model runs (overburden model 0 or 2), a retreat load of the front
// abutment that turns negative (RetreatLoadFaultOf) is refused with its cause.
// Last, once every other check passes, the laminated grid and layout checks: the
// entry width, pillar widths and the pillar length across the crosscuts must hold
// the element the library's grid search chooses (LaminatedEntryWidthRefusal and
// the others), and its layout must take the crosscut angle (with the range it
// takes). Their messages state values that are searched for; no other check's
// refusal waits on that search.
std::optional<std::string> FirstInvalidModelInput(const ProjectParms& calcParms, int units);

// Whether FirstInvalidModelInput refuses `calcParms`, without making its message: a laminated
// refusal's search is not run.
bool RefusesModelInput(const ProjectParms& calcParms, int units);

// Runs the checks; on the first failure shows its message (OK box, program
// title) and returns false.
bool ValidateModelInputs(const ProjectParms& calcParms, int units, Messages& messages);

// The reason the calculated factors cannot be shown, or nothing: a development
// or retreat factor of the AMZ, or of a barrier or remnant the loading
// condition uses, that is negative or not a finite number, or a retreat factor
// of the AMZ or a barrier above its development factor.
std::optional<std::string> UnsoundStabilityFactor(const TraditionalModel& model);

// Pressure-arch factor of the calculation: the record's own factor when its
// AutoArch flag is 0, else computed from the model's depth and centre distances.
float CalcPressureArchFactor(const ModelInputs& inputs, const ProjectParms& calcParms);

}  // namespace kovra
