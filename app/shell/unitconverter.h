// The unit converter's quantities, units and conversion formulas, without widgets.
//
// One typed value in one unit is converted to every unit of its quantity. Every
// unit's size is an exact fraction that follows from the definitions of the
// pound, the foot, the inch and standard gravity; a conversion is the exact
// product of the value and two such sizes, rounded once: to the nearest double,
// or to the 15 digits shown. The shown digits convert the typed decimal itself,
// not the double nearest it.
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

// The value `v` given in unit `unit` of tab `tab`, in every unit of the tab:
// each the double nearest the exact value (infinite beyond the double range).
// A tab outside its range gives an empty list; a unit outside its range counts
// as the first unit.
std::vector<double> ConvertUnits(int tab, int unit, double v);

// The texts of the output boxes for the input box's text: the number the
// number-reading rule reads ("" and "abc" read as 0, "1,5" as 1, "2 000" as
// 2000), taken exactly as its decimal digits, and each exact value rounded once
// to 15 significant digits (halves to even) in the general format. A text that
// reads as infinite, or a value whose 15 digits lie beyond the range of a
// double, shows "Overflow"; one too small for a double reads as 0.
std::vector<std::string> ConvertUnitsText(int tab, int unit, std::string_view input);

}  // namespace kovra
