// A stand-in for KOVRANEMBADLL: "ok" in the case path returns 1, "fatal" ends the process with
// code 5 as a fatal solver check would, anything else returns 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) unsigned char KOVRA_Run_NEMBA(const char* casePath) {
  if (std::strstr(casePath, "fatal")) {
    std::fprintf(stderr, "fatal check\n");
    std::exit(5);
  }
  return std::strstr(casePath, "ok") ? 1 : 0;
}
