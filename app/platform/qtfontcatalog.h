// The fonts this machine has, for the history box, the browser and printouts.
#pragma once

#include <string>

namespace kovra {

// The first proportional candidate the screen has (fontchoice.h), else Qt's general font.
std::string DefaultProportionalFont();
// The first fixed-pitch candidate the machine has, else Qt's fixed font.
std::string DefaultFixedFont();

}  // namespace kovra
