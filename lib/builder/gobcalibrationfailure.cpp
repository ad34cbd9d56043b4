// The messages of a failed gob calibration, and the abutment angle that brings its goal in reach.
#include "lib/builder/gobcalibrationfailure.h"

#include <cctype>
#include <cmath>

#include "common/numbertext.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/materialmodels.h"
#include "lib/solver/cnemba3nemba2ddoc.h"

namespace nemba {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

// A number as a user types it: at most two decimals, no trailing zeros.
std::string Typed(double value) {
  std::string text = kvnm::FormatC("%.2f", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A gob the loading condition does not use keeps the angle its field held under another
// condition, hidden from the form now: the user must be told where it comes from.
std::string AngleOf(const GobCalibrationLoad& load) {
  return "The abutment angle of the " + GobName(load.gob) + " (" + Typed(load.abutmentAngleDeg) + " degrees" +
         (load.usedByPanel ? "" : ", kept from another loading condition and calibrated all the same") + ")";
}

}  // namespace

double GobCalibrationLoad::GoalStressAt(double angleDeg) const {
  return depthFt * gradientPsiPerFt * GobLoadFraction(widthFt, depthFt, angleDeg);
}

std::optional<double> AbutmentAngleForGoal(const GobCalibrationLoad& load, double stressPsi) {
  const double overburden = load.depthFt * load.gradientPsiPerFt;
  if (!(overburden > 0.0) || !(load.widthFt > 0.0) || !(stressPsi > 0.0)) return std::nullopt;
  const double fraction = stressPsi / overburden;
  if (fraction >= 1.0) return std::nullopt;
  // The inverse of GobLoadFraction: (W - d) / W down to a half, W / 4d below it.
  const double reach = fraction > 0.5 ? load.widthFt * (1.0 - fraction) : load.widthFt / (4.0 * fraction);
  return std::atan(reach / load.depthFt) * kRadToDeg;
}

std::string GobName(int gob) {
  if (gob == 3) return "first gob";
  if (gob == 4) return "second gob";
  return "active gob";
}

bool IsInputFailure(int result) {
  switch (result) {
    case kGobLowSolveFailed:
    case kGobHighSolveFailed:
    case kGobSearchSolveFailed:
    case kGobSearchLimit:
    case kGobBracketLimit:
      return true;
    default:
      return false;
  }
}

std::string OutOfReachCause(const GobCalibrationLoad& load, bool belowSoftest,
                            std::optional<double> angleThatComputes) {
  const std::string cause = AngleOf(load) + " leaves the gob " + (belowSoftest ? "less" : "more") +
                            " load than the " + (belowSoftest ? "softest" : "stiffest") +
                            " gob of the laminated model carries";
  if (angleThatComputes)
    return cause + ": give the " + GobName(load.gob) + " an abutment angle of " +
           (belowSoftest ? "at most " : "at least ") + Typed(*angleThatComputes) + " degrees";
  return cause +
         " at every abutment angle from 10 to 90 degrees: change the depth of cover, the unit weight "
         "or the extent of the " +
         GobName(load.gob);
}

std::string UnsettledCause(const std::vector<int>& gobs, double layerThicknessFt, bool metric) {
  std::string named;
  for (std::size_t k = 0; k < gobs.size(); ++k) {
    if (k > 0) named += k + 1 == gobs.size() ? " and " : ", ";
    named += GobName(gobs[k]);
  }
  const std::string thickness =
      metric ? Typed(layerThicknessFt / kFeetPerMetre) + " m" : Typed(layerThicknessFt) + " ft";
  const std::string cause =
      "The gob calibration of the laminated model does not settle for " +
      (named.empty() ? std::string("this panel") : "the " + named + " of this panel") +
      " (at this depth of cover, unit weight and coal strength the overburden's laminations come out " +
      thickness + " thick): change the depth of cover, the unit weight";
  if (named.empty()) return cause + " or the coal strength";
  return cause + ", the coal strength or the abutment angle of the " + named;
}

std::string FailedCalibrationMessage(const std::vector<std::string>& causes) {
  std::string message;
  for (std::string cause : causes) {
    if (cause.empty()) continue;
    // The causes of later gobs follow in the same sentence.
    if (!message.empty()) {
      cause.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(cause.front())));
      message += "; ";
    }
    message += cause;
  }
  return message + " - SH1a";
}

std::string InternalFailureMessage(int result) {
  return kvnm::FormatC(
      "Error in the Nemba2D Gob Modulus Calculation Please Contact the Program Administrator - SH1a - %i",
      result);
}

}  // namespace nemba
