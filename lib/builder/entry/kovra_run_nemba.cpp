// The library export: hands the case file to the run object.
#include "lib/builder/entry/kovra_run_nemba.h"

#include <cstdio>

extern "C" unsigned char KOVRA_Run_NEMBA(const char* casePath) {
  std::fprintf(stderr, "KOVRA-NEMBA: the laminated model cannot run %s yet\n", casePath ? casePath : "");
  return 0;
}
