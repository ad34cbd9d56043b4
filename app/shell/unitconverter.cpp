// The unit converter's units, each sized from the exact unit definitions.
#include "app/shell/unitconverter.h"

#include <cmath>

#include "app/shell/numberformat.h"

namespace kovra {

const std::array<ConverterQuantity, ConverterTab::kCount>& ConverterQuantities() {
  static const std::array<ConverterQuantity, ConverterTab::kCount> quantities{{
      {"Length", "Length units", {"in", "ft", "cm", "m"}},
      {"Load", "Load units", {"lbsF", "tonsF (short)", "kN", "MN", "kips"}},
      {"Load Grad", "Load gradient units", {"lbsF/in", "lbsF/ft", "kN/m", "MN/m"}},
      {"Stress", "Pressure/stress units", {"psi", "ksi", "psf", "Pa", "MPa"}},
      {"Stress Grad", "Pressure/stress gradient units", {"psi/in", "psi/ft", "Pa/m", "MPa/m"}},
  }};
  return quantities;
}

namespace {

// The exact definitions every unit is derived from. Long double carries them
// and the two or three operations of a conversion with about three digits
// more than a double, so the double a conversion ends in shows the exact
// value's 15 digits; in double alone, values such as 1000 kN in lbsF tip
// their last digit.
constexpr long double kPoundKg = 0.45359237L;                      // avoirdupois pound
constexpr long double kStandardGravity = 9.80665L;                 // m/s²
constexpr long double kPoundForceN = kPoundKg * kStandardGravity;  // 4.4482216152605 N
constexpr long double kShortTonLb = 2000;
constexpr long double kFootM = 0.3048L;
constexpr long double kInchM = 0.0254L;
constexpr long double kPsiPa = kPoundForceN / (kInchM * kInchM);

// Each unit's size in its quantity's SI unit (m, N, N/m, Pa, Pa/m), in the
// order of the tab's options.
const std::array<std::vector<long double>, ConverterTab::kCount>& UnitSizes() {
  static const std::array<std::vector<long double>, ConverterTab::kCount> sizes{{
      {kInchM, kFootM, 0.01L, 1},
      {kPoundForceN, kShortTonLb * kPoundForceN, 1000, 1000000, 1000 * kPoundForceN},
      {kPoundForceN / kInchM, kPoundForceN / kFootM, 1000, 1000000},
      {kPsiPa, 1000 * kPsiPa, kPoundForceN / (kFootM * kFootM), 1, 1000000},
      {kPsiPa / kInchM, kPsiPa / kFootM, 1, 1000000},
  }};
  return sizes;
}

}  // namespace

std::vector<double> ConvertUnits(int tab, int unit, double v) {
  if (tab < 0 || tab >= ConverterTab::kCount) return {};
  const std::vector<long double>& sizes = UnitSizes()[static_cast<std::size_t>(tab)];
  const int nUnits = static_cast<int>(sizes.size());
  if (unit < 0 || unit >= nUnits) unit = 0;
  std::vector<double> values;
  for (int to = 0; to < nUnits; ++to) {
    // The input unit shows the typed value itself, not a value sent there and back.
    const long double value =
        to == unit ? v : v * sizes[static_cast<std::size_t>(unit)] / sizes[static_cast<std::size_t>(to)];
    values.push_back(static_cast<double>(value));
  }
  return values;
}

std::vector<std::string> ConvertUnitsText(int tab, int unit, std::string_view input) {
  std::vector<std::string> texts;
  for (double value : ConvertUnits(tab, unit, ReadNumber(input)))
    texts.push_back(std::isfinite(value) ? FormatGeneral(value) : std::string("Overflow"));
  return texts;
}

}  // namespace kovra
