// A small model written by the model input writer, for tests that read it back with the solver.
//
// Kept apart from the writer's header: the raster and solver headers cannot share a file.
#pragma once

#include <string>

namespace nemba::testing_support {

// Header of a small English model (sort 7, two steps, element width 2.5 ft, 6 materials,
// nx 20, ny 10) in the file's units, as FormatInpHeader writes it.
std::string SampleInpHeader(bool metric);
// Its code grids: ny lines of nx codes for each of two steps, then the closing empty line.
std::string SampleInpGrids();

}  // namespace nemba::testing_support
