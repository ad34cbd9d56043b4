// What a laminated run of a case will take in memory and on disk, checked against what the machine has
// before anything of that size is allocated or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nemba {

// Memory of a run per grid cell, in bytes: the growth of the peak resident size
// of a one-seam, two-step case from 0.69 to 1.24 million cells was 142 bytes a
// cell (the solver's closure, stress, overburden, safety-factor and pillar
// cubes, its working copy of the seam, the code maps and the builder's raster),
// rounded up.
inline constexpr std::int64_t kSolveBytesPerCell = 150;
// Disk per grid cell: one code character in the model input, one in the step
// code file of each step, and per step one line of the element results file
// (six columns of 14 characters and a line end).
inline constexpr std::int64_t kInputBytesPerCell = 1;
inline constexpr std::int64_t kResultBytesPerCellAndStep = 6 * 14 + 1;

struct RunFootprint {
  std::int64_t memoryBytes = 0;
  std::int64_t diskBytes = 0;
};

// The footprint of a case of `cells` grid cells solved in `steps` mining steps.
RunFootprint FootprintOf(std::int64_t cells, int steps);

// What the machine has free; nothing when it cannot be told (the check is then skipped).
struct ResourceProbe {
  std::function<std::optional<std::int64_t>()> freeMemory;
  std::function<std::optional<std::int64_t>(const std::filesystem::path&)> freeDisk;
};

// Free memory from the kernel's estimate of what can be allocated without
// swapping (MemAvailable), free disk from the file system of the folder.
ResourceProbe SystemResourceProbe();

// The message (with its code) when the footprint does not fit in the free
// memory or in the free disk of `folder`; nothing when it fits.
std::optional<std::string> CheckRunResources(const RunFootprint& footprint,
                                             const std::filesystem::path& folder, const ResourceProbe& probe);

}  // namespace nemba
