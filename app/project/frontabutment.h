// The active gob's front abutment in the traditional model: its extent and
// R-factor, the abutment load of a gob, and what the front abutment loads in a
// pass - the AMZ, the slab strips of the barriers and the share left for the
// remnant barriers.
//
// The model's passes compute these loads here, and the input checks of the
// model and the parameter form test their signs with the same code, so that a
// check can never disagree with the calculation it guards.
//
// Lengths are in the project's unit (ft or m), the unit weight in pcf or kN/m3;
// loads come out in lbs or kN (per unit length for an abutment load).
#pragma once

#include <array>

#include "app/project/projectparms.h"

namespace kovra {

constexpr double kRadiansPerDegree = 0.017453292519943278;
// Abutment angle used for 90 degrees or more: 89.9 degrees in radians.
constexpr double kMaxAbutmentAngleRad = 1.5690509975429008;

// An abutment angle of the record (degrees) as the model uses it (radians).
double AbutmentAngleRadians(double degrees);

// Abutment extent D = 9.3 x sqrt(H), H in feet: a Metric depth goes through
// feet (rounded to a single) and D comes back in metres.
double AbutmentExtent(double depth, int units);

// R-factor of an abutment of extent `abutmentExtent` over the width `loaded`
// beside it: 1 - ((D - loaded) / D)^3, at most 1.
double AbutmentRFactor(double abutmentExtent, double loaded);

// Abutment load per unit length of a gob of extent `extent` whose abutment
// angle has the tangent `tanAngle`, under the cover `depth`.
double GobAbutmentLoad(double depth, double unitWeight, double extent, double tanAngle);

// What the front abutment of one pass stands on.
struct FrontAbutmentInputs {
  double depth = 0;                 // H
  double unitWeight = 0;            // gamma
  double rFactor = 0;               // front R-factor
  double tanAngle = 0;              // tangent of the active gob's abutment angle
  double gobExtent = 0;             // active gob extent (0 in the development pass)
  double amzWidth = 0;              // AMZ width less leave rows A and B
  double panelWidth = 0;            // sum of the entry centre distances
  int loadCond = 2;                 // model loading condition 2..4
  std::array<double, 5> slabCut{};  // barriers 3..4 (0 in the development pass)
};

// How the front abutment is spread, as the model's pass stores it.
struct FrontAbutmentLoads {
  double abutmentLoad = 0;   // of the active gob, per unit length
  double loadedWidth = 0;    // the AMZ width plus the slab cuts the condition takes
  double amzLoad = 0;        // on the AMZ, less the slab strips
  double remnantLength = 0;  // the abutment's reach along the remnant barriers
  bool gobLimited = false;   // the active gob, shorter than the loaded width, limits the abutment
  bool panelLimited = false;
  std::array<double, 5> slabLoad{};  // on the slab strip of barrier 3..4
  std::array<double, 5> lfbar{};     // left for remnant 3..4
};

FrontAbutmentLoads CalcFrontAbutment(const FrontAbutmentInputs& in);

// Sum of the record's entry centre distances (at most nine), added in order.
double PanelWidthOf(const ProjectParms& record);

// The AMZ width less the first centre distance where row A stays and the last
// where row B stays.
double EffectiveAMZWidth(double panelWidth, double firstCentre, double lastCentre, bool rowA, bool rowB);

// The inputs of the retreat pass of `record` (project unit system `units`),
// taken from the record as the model's set-up takes them.
FrontAbutmentInputs RetreatFrontAbutmentInputs(const ProjectParms& record, int units);

}  // namespace kovra
