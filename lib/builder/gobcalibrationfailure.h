// What a failed gob calibration tells the user: the inputs to change, and the abutment angle
// that computes where the gob's load alone is out of the calibration's reach.
//
// The calibration looks for the gob modulus at which the one-row model's gob carries its goal
// stress: depth x unit weight x the share of the load the abutment angle leaves on the gob.
// Between the softest and the stiffest gob its bracket reaches lie all the stresses it can
// match; a goal outside them is out of reach for any modulus. The abutment angle moves the
// goal alone, not the solves the stresses come from, so the angle that brings it back within
// reach can be found. A calibration whose solves do not settle depends on the overburden's
// laminations (set by depth, unit weight and coal strength) and on the gob's load.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nemba {

// One gob's calibration as the builder sets it up, in its working units (feet, psi).
struct GobCalibrationLoad {
  int gob = 2;                    // 2 active, 3 first side, 4 second side
  double widthFt = 0.0;           // the calibrated gob's width
  double depthFt = 0.0;           // depth of cover
  double gradientPsiPerFt = 0.0;  // the unit weight as a stress per foot of depth
  double abutmentAngleDeg = 0.0;  // as the library read it
  bool usedByPanel = true;        // false: the loading condition has no such gob (calibrated all the same)

  // The goal stress of the calibration at abutment angle `angleDeg` (psi).
  double GoalStressAt(double angleDeg) const;
};

// The abutment angle (degrees) at which the goal stress equals `stressPsi`, where one between
// 0 and 90 degrees does; the goal stress falls as the angle rises.
std::optional<double> AbutmentAngleForGoal(const GobCalibrationLoad& load, double stressPsi);

// "active gob", "first gob" or "second gob", as the program's fields name them.
std::string GobName(int gob);

// Whether a calibration result is a failure the inputs cause (a goal out of reach, a solve that
// does not settle, a search that does not close in); the others (scratch files, unit code) are
// the program's own.
bool IsInputFailure(int result);

// The cause of a calibration whose goal lies beyond the stress the model's softest
// (`belowSoftest`) or stiffest gob carries, with the abutment angle that computes (at most or
// at least that angle), or without one when no angle the program takes computes.
std::string OutOfReachCause(const GobCalibrationLoad& load, bool belowSoftest,
                            std::optional<double> angleThatComputes);

// The cause of the calibrations of `gobs` (2..4, in order) whose solves do not settle; the
// overburden's laminations are `layerThicknessFt` thick, stated in metres for a metric case.
// No gobs: those that failed are gobs the panel does not have (calibrated all the same, with
// inputs its user never sees), and only the inputs the panel shows are named.
std::string UnsettledCause(const std::vector<int>& gobs, double layerThicknessFt, bool metric);

// The message of the gobs whose calibration failed, their causes in one sentence, with the
// message code at its end.
std::string FailedCalibrationMessage(const std::vector<std::string>& causes);

// The message of a calibration that failed for a reason no input changes (scratch files, unit
// code): the code `result` for the program's administrator.
std::string InternalFailureMessage(int result);

}  // namespace nemba
