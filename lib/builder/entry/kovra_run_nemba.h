// The one export of KOVRANEMBADLL.
//
// KOVRA_Run_NEMBA(casePath) runs every case line of the case file casePath
// (a file ending in ".KVNM") through the laminated model and writes the results
// summary "<base>_KVNM.csv" beside it. Returns 1 when every case ran, 0 after a
// failure message was written to standard error. Fatal checks inside the solver
// end the process with exit code 1, 2 or 5. The caller owns casePath; the
// library allocates and frees all of its own memory.
#pragma once

extern "C" __attribute__((visibility("default"))) unsigned char KOVRA_Run_NEMBA(const char* casePath);
