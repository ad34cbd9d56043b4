// Case lines for the run tests, as the main program writes them (h 6 ft, H 500 ft, WE 20, XC 100,
// five entries 80 ft apart), with a chosen loading condition and Sort number.
#pragma once

#include <string>

namespace nemba::testing_support {

inline std::string CaseLine(int loadingCondition, int sort, int units = 0) {
  return "0,0,6,500,20,100,90,5,80,80,80,80,0,0,0,0,0," + std::to_string(loadingCondition) +
         ",1000,0,0,0,0,0,0, 0,0,0, 0,0,0, 0,0,0, 0,1," + std::to_string(sort) + "," + std::to_string(units) +
         ",900,162,112,21,21,21,0,0,0,0,0,0,0,0";
}

}  // namespace nemba::testing_support
