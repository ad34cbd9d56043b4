// The unit system flag and the fixed label tables of the report pages.
//
// Tables keep the program's own index ranges: an entry the program never
// uses (index 0 of a 1-based table, the rows 2 and 3 of UnitLabels) is empty.
#pragma once

#include <array>
#include <string_view>

namespace kovra {

// Values of the unit system flag `Units` and of the DefaultUnits setting.
constexpr int kUnitsEnglish = 0;
constexpr int kUnitsMetric = 1;

inline constexpr std::array<std::string_view, 2> UnitSystemNames = {"ft, in, lbs, psi, pcf",
                                                                    "m, cm, kN, MPa, kN/m3"};

// Quantity numbers of UnitLabels.
namespace UnitQuantity {
constexpr int kLength = 0;
constexpr int kStrength = 1;
constexpr int kUnitWeight = 2;
constexpr int kShortLength = 3;
constexpr int kStressSmall = 4;         // psf / kPa
constexpr int kLoad = 5;                // lbs / kN
constexpr int kLoadTons = 6;            // tons / tn
constexpr int kLengthFtCm = 7;          // ft / cm
constexpr int kStressLarge = 8;         // ksi / MPa
constexpr int kLoadTonsMN = 9;          // tons / MN
constexpr int kLoadPerLengthMN = 10;    // tons/ft / MN/m
constexpr int kShortLengthMm = 11;      // in / mm
constexpr int kLoadTonsKN = 12;         // tons / kN
constexpr int kLoadPerLengthKN = 13;    // tons/ft / kN/m
constexpr int kModulus = 14;            // million psi / GPa
constexpr int kLoadPerLengthKips = 15;  // kips/ft / kN/m
constexpr int kEnergyKip = 16;          // kip-ft/ft^2 / kN-m/m^2
constexpr int kEnergyTon = 17;          // ton-ft/ft^2 / kN-m/m^2
constexpr int kCount = 18;
}  // namespace UnitQuantity

// UnitLabels[unit system][quantity]: the label written after a value.
inline constexpr std::array<std::array<std::string_view, UnitQuantity::kCount>, 4> UnitLabels = {{
    {" (ft)", " (psi)", " (pcf)", " (in)", " (psf)", " (lbs)", " (tons)", " (ft)", " (ksi)", " (tons)",
     " (tons/ft)", " (in)", " (tons)", " (tons/ft)", " (million psi)", " (kips/ft)", " (kip-ft/ft^2)",
     " (ton-ft/ft^2)"},
    {" (m)", " (MPa)", " (kN/m3)", " (cm)", " (kPa)", " (kN)", " (tn)", " (cm)", " (MPa)", " (MN)", " (MN/m)",
     " (mm)", " (kN)", " (kN/m)", " (GPa)", " (kN/m)", " (kN-m/m^2)", " (kN-m/m^2)"},
    {},
    {},
}};

// 1..4
inline constexpr std::array<std::string_view, 5> LoadingConditionNames = {
    "", "DEVELOPMENT LOAD (NO NEARBY GOB)", "ONE ACTIVE RETREAT SECTION",
    "ONE ACTIVE SECTION AND ONE SIDE GOB", "ONE ACTIVE SECTION AND TWO SIDE GOBS"};
// 1..2
inline constexpr std::array<std::string_view, 3> BarrierNames = {"", "FIRST SIDE GOB BARRIER",
                                                                 "SECOND SIDE GOB BARRIER"};
inline constexpr std::array<std::string_view, 3> PassNames = {"", "Development", "Retreat"};
inline constexpr std::array<std::string_view, 3> PassNames2 = {"", "Development", "Retreat"};
inline constexpr std::array<std::string_view, 3> RemnantNames = {"", "FIRST SIDE GOB REMNANT",
                                                                 "SECOND SIDE GOB REMNANT"};
inline constexpr std::array<std::string_view, 3> SideNames = {"", "First Side", "Second Side"};
// 3..4
inline constexpr std::array<std::string_view, 5> BleederNotes = {
    "", "", "", " *Includes contribution from row 'C' bleeder pillar",
    "**Includes contribution from row 'D' bleeder pillar"};
// 1..4
inline constexpr std::array<std::string_view, 5> CurveNames = {
    "", "Development (KOVRA)", "Retreat (KOVRA)", "Development (KOVRA-NEMBA)", "Retreat (KOVRA-NEMBA)"};
inline constexpr std::array<std::string_view, 5> LoadingNotes = {
    "", "*Development loading includes one side gob.", "*Development loading includes two side gobs.",
    "*Retreat loading includes one side gob.", "*Retreat loading includes two side gobs."};
// 3..4
inline constexpr std::array<std::string_view, 5> RowLetters = {"", "", "", "C", "D"};
inline constexpr std::array<std::string_view, 5> BarrierOrdinals = {"", "", "", "First", "Second"};
// 0..1
inline constexpr std::array<std::string_view, 2> YesNoText = {"no", "yes"};

}  // namespace kovra
