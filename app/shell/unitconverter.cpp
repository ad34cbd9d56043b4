// The unit converter's formulas, written as the conversion tables give them.
#include "app/shell/unitconverter.h"

#include <cmath>

#include "app/shell/numberformat.h"

namespace kovra {

using namespace ConversionFactor;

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

// Each row: the input unit; each entry: the output unit. The expressions keep
// the tables' left-to-right order, which decides the last digit.
std::vector<double> Length(int unit, double v) {
  switch (unit) {
    case 1:
      return {v * 12, v, v * 12 * 2.54, v * 12 * 2.54 / 100};
    case 2:
      return {v / 2.54, v / 2.54 / 12, v, v / 100};
    case 3:
      return {v * 100 / 2.54, v * 100 / 2.54 / 12, v * 100, v};
    default:
      return {v, v / 12, v * 2.54, v * 2.54 / 100};
  }
}

std::vector<double> Load(int unit, double v) {
  switch (unit) {
    case 1:
      return {v * 2000, v, v * 2000 * Fk, v * 2000 * Fk / 1000, v * 2000 / 1000};
    case 2:
      return {v / Fk, v / Fton, v, v / 1000, v / Fkip};
    case 3:
      return {v * 1000 / Fk, v * 1000 / Fk / 2000, v * 1000, v, v * 1000 / Fkip};
    case 4:
      return {v * 1000, v / 2000 * 1000, v * Fk * 1000, v * Fk / 1000 * 1000, v};
    default:
      return {v, v / 2000, v * Fk, v * Fk / 1000, v / 1000};
  }
}

std::vector<double> LoadGradient(int unit, double v) {
  switch (unit) {
    case 1:
      return {v * D12, v, v * Fg, v * Fg / 1000};
    case 2:
      return {v / Fg * D12, v / Fg, v, v / 1000};
    case 3:
      return {v * 1000 / Fg * D12, v * 1000 / Fg, v * 1000, v};
    default:
      return {v, v / D12, v / D12 * Fg, v / D12 * Fg / 1000};
  }
}

std::vector<double> Stress(int unit, double v) {
  switch (unit) {
    case 1:
      return {v * 1000, v, v / D144 * 1000, v * Fp * 1000, v * Fp / 1000000 * 1000};
    case 2:
      return {v * D144, v * D144 / 1000, v, v * D144 * Fp, v * D144 * Fp / 1000000};
    case 3:
      return {v / Fp, v / Fp / 1000, v / Fp / D144, v, v / 1000000};
    case 4:
      return {v * 1000000 / Fp, v * 1000000 / Fp / 1000, v * 1000000 / Fp / D144, v * 1000000, v};
    default:
      return {v, v / 1000, v / D144, v * Fp, v * Fp / 1000000};
  }
}

std::vector<double> StressGradient(int unit, double v) {
  switch (unit) {
    case 1:
      return {v * D12, v, v * D12 * Fpg, v * D12 * Fpg / 1000000};
    case 2:
      return {v / Fpg, v / Fpg / D12, v, v / 1000000};
    case 3:
      return {v * 1000000 / Fpg, v * 1000000 / Fpg / D12, v * 1000000, v};
    default:
      return {v, v / D12, v * Fpg, v * Fpg / 1000000};
  }
}

}  // namespace

std::vector<double> ConvertUnits(int tab, int unit, double v) {
  if (tab < 0 || tab >= ConverterTab::kCount) return {};
  const int nUnits = static_cast<int>(ConverterQuantities()[tab].units.size());
  if (unit < 0 || unit >= nUnits) unit = 0;
  switch (tab) {
    case ConverterTab::kLength:
      return Length(unit, v);
    case ConverterTab::kLoad:
      return Load(unit, v);
    case ConverterTab::kLoadGradient:
      return LoadGradient(unit, v);
    case ConverterTab::kStress:
      return Stress(unit, v);
    default:
      return StressGradient(unit, v);
  }
}

std::vector<std::string> ConvertUnitsText(int tab, int unit, std::string_view input) {
  std::vector<std::string> texts;
  for (double value : ConvertUnits(tab, unit, ReadNumber(input)))
    texts.push_back(std::isfinite(value) ? FormatGeneral(value) : std::string("Overflow"));
  return texts;
}

}  // namespace kovra
