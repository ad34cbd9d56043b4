// What a failed gob calibration tells the user: the inputs to change, and the abutment angle
// that computes where the gob's load alone is out of the calibration's reach.
//
// The calibration looks for the gob modulus at which the one-row model's gob carries its goal
// stress: depth x unit weight x the share of the load the abutment angle leaves on the gob.
// Between the softest and the stiffest gob its bracket reaches lie all the stresses it can
// match; a goal outside them is out of reach for any modulus, and only a load moved by the
// abutment angle brings it back. A calibration whose solves do not settle depends on the
// overburden's laminations (set by depth, unit weight and coal strength) and on that load.
#pragma once

#include <optional>
#include <string>

namespace nemba {

// One gob's calibration as the builder sets it up, in its working units (feet, psi).
struct GobCalibrationLoad {
  int gob = 2;                    // 2 active, 3 first side, 4 second side
  double widthFt = 0.0;           // the calibrated gob's width
  double depthFt = 0.0;           // depth of cover
  double gradientPsiPerFt = 0.0;  // the unit weight as a stress per foot of depth
  double abutmentAngleDeg = 0.0;  // as the library read it

  // The goal stress of the calibration at abutment angle `angleDeg` (psi).
  double GoalStressAt(double angleDeg) const;
};

// The abutment angle (degrees) at which the goal stress equals `stressPsi`, where one between
// 0 and 90 degrees does; the goal stress falls as the angle rises.
std::optional<double> AbutmentAngleForGoal(const GobCalibrationLoad& load, double stressPsi);

// "active gob", "first gob" or "second gob", as the program's fields name them.
std::string GobName(int gob);

// The message of a calibration whose goal lies beyond the stress the model's softest
// (`belowSoftest`) or stiffest gob carries, with the abutment angle that computes (at most or
// at least that angle), or without one when no angle the program takes computes.
std::string OutOfReachMessage(const GobCalibrationLoad& load, bool belowSoftest,
                              std::optional<double> angleThatComputes);

// The message of a calibration whose solves do not settle; the overburden's laminations are
// `layerThicknessFt` thick, stated in metres for a metric case.
std::string UnsettledMessage(const GobCalibrationLoad& load, double layerThicknessFt, bool metric);

// The message of a calibration that failed for a reason no input changes (scratch files, unit
// code): the code `result` for the program's administrator.
std::string InternalFailureMessage(int result);

}  // namespace nemba
