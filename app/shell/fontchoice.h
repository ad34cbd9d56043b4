// Choosing the fonts of the history box, the file browser and printouts from
// the font families a device has.
#pragma once

#include <string>
#include <vector>

namespace kovra {

// The proportional font: the program's first choices, then the Liberation and
// DejaVu families.
inline const std::vector<std::string> kProportionalFontCandidates = {
    "Arial", "Courier New", "System", "Terminal", "Liberation Sans", "DejaVu Sans"};
// The fixed-pitch font of printouts. The fixed-pitch Liberation and DejaVu
// families come before "Arial", so report columns stay aligned on a machine
// without the Courier fonts.
inline const std::vector<std::string> kFixedFontCandidates = {
    "Courier New", "Courier",         "Liberation Mono", "DejaVu Sans Mono",
    "Arial",       "Liberation Sans", "DejaVu Sans"};

// Index of the family in the device's list, compared without regard to case; -1 when absent.
int FontInstalled(const std::string& name, const std::vector<std::string>& families);

// The first candidate the device has, spelled as the device lists it; otherwise
// `systemFont` (the platform's own general or fixed font).
std::string ChooseFont(const std::vector<std::string>& candidates, const std::vector<std::string>& families,
                       const std::string& systemFont);

}  // namespace kovra
