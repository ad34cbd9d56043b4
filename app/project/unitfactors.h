// Conversion factors between the English and the Metric unit system of a project.
#pragma once

namespace kovra {

// The unit system flag `Units` of a project: 0 English (ft, psi, pcf), 1 Metric (m, MPa, kN/m3).
namespace UnitSystem {
constexpr int kEnglish = 0;
constexpr int kMetric = 1;
}  // namespace UnitSystem

constexpr double kFeetPerMetre = 3.280839895013123;
constexpr double kPsiPerMPa = 145.0377;
constexpr double kPcfPerKNPerM3 = 6.3663022639200495;

}  // namespace kovra
