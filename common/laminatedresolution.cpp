// The sizes the laminated model's grid resolves, in the library's own arithmetic.
#include "common/laminatedresolution.h"

#include <cmath>

namespace kvnm {
namespace {

constexpr double kPi = 3.141592653589793;

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

double CrosscutSpanFt(double entryWidthFt, double phiDeg) {
  return entryWidthFt / std::sin(Radians(phiDeg));
}

double PillarLengthAcrossCrosscutsFt(double pillarRibLengthFt, double phiDeg) {
  return pillarRibLengthFt * std::sin(Radians(phiDeg));
}

double ShortestPillarAcrossCrosscutsFt(double phiDeg, double elementFt) {
  const double radians = Radians(phiDeg);
  return elementFt * (std::sin(radians) + std::cos(radians));
}

bool NarrowerThanElement(double widthFt, double elementFt) {
  return !(widthFt >= elementFt);
}

}  // namespace kvnm
