// The unit converter's quantities, units and conversion formulas, without widgets.
//
// One typed value in one unit is converted to every unit of its quantity. The
// factors and the order of the operations are fixed (each formula is evaluated
// one operation at a time from left to right in double precision), so a value
// shows the same 15 digits on every machine.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

// The converter's tabs, in tab order.
namespace ConverterTab {
constexpr int kLength = 0, kLoad = 1, kLoadGradient = 2, kStress = 3, kStressGradient = 4;
constexpr int kCount = 5;
}  // namespace ConverterTab

struct ConverterQuantity {
  std::string_view tabCaption;
  std::string_view frameCaption;
  std::vector<std::string_view> units;  // option captions, in the order of the output boxes
};

// Tab captions, frame captions and units of the five tabs.
const std::array<ConverterQuantity, ConverterTab::kCount>& ConverterQuantities();

// Conversion factors.
namespace ConversionFactor {
constexpr double Fk = 0.004448220489393218;    // kN per lbf
constexpr double Fkip = 4.448220489393218;     // kN per kip
constexpr double Fton = 8.896440978786435;     // kN per short ton-force
constexpr double Fg = 0.014593899243416069;    // kN/m per lbf/ft
constexpr double Fp = 6894.757293;             // Pa per psi
constexpr double Fpg = 271447.137519685;       // Pa/m per psi/in
constexpr double D12 = 0.08333333333333333;    // 1/12
constexpr double D144 = 0.006944444444444444;  // 1/144
}  // namespace ConversionFactor

// The value `v` given in unit `unit` of tab `tab`, in every unit of the tab.
// A tab or unit outside its range gives an empty list (unit: the first unit).
std::vector<double> ConvertUnits(int tab, int unit, double v);

// The texts of the output boxes for the input box's text: the text read by the
// number-reading rule ("" and "abc" read as 0, "1,5" as 1, "2 000" as 2000) and
// each value in the general format of 15 digits. A value beyond the range of a
// double shows "Overflow".
std::vector<std::string> ConvertUnitsText(int tab, int unit, std::string_view input);

}  // namespace kovra
