// Memory and disk footprint of a laminated run and the check against what is free.
#include "lib/builder/runresources.h"

#include <fstream>
#include <system_error>

#include "common/numbertext.h"

namespace nemba {
namespace {

// Estimates a run's memory and disk from its cell and step counts and compares them with what a
// probe reports free. SystemResourceProbe reads MemAvailable from /proc/meminfo and the available
// space of the folder's file system. CheckRunResources checks memory first, then disk, and returns
// the first message that applies. A probe function that is empty or reports nothing skips its
// check, so an unreadable meminfo or a failed space query never stops a run.
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

std::optional<std::int64_t> AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::int64_t kilobytes = 0;
  std::string unit;
  // Each meminfo line is a key, a number and a unit; getline drops the rest of the line. A line
  // that does not parse ends the loop with nothing found.
  while (meminfo >> key >> kilobytes) {
    std::getline(meminfo, unit);
    // The value is in kilobytes; times 1024 gives bytes.
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  return std::nullopt;
}

std::optional<std::int64_t> AvailableDisk(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  // The standard space() sets a field it cannot determine to static_cast<uintmax_t>(-1), which
  // counts as unknown here.
  if (error || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(space.available);
}

double Megabytes(std::int64_t bytes) {
  return static_cast<double>(bytes) / kBytesPerMegabyte;
}

}  // namespace

RunFootprint FootprintOf(std::int64_t cells, int steps) {
  RunFootprint footprint;
  footprint.memoryBytes = cells * kSolveBytesPerCell;
  // For example, 1,000,000 cells in 2 steps give 150,000,000 bytes of memory (about 143 MB) and
  // 1e6·(1 + 2·86) = 173,000,000 bytes of disk (about 165 MB). The 1 inside each step is the step
  // code character.
  footprint.diskBytes = cells * (kInputBytesPerCell + steps * (1 + kResultBytesPerCellAndStep));
  return footprint;
}

ResourceProbe SystemResourceProbe() {
  return {AvailableMemory, AvailableDisk};
}

std::optional<std::string> CheckRunResources(const RunFootprint& footprint,
                                             const std::filesystem::path& folder,
                                             const ResourceProbe& probe) {
  if (probe.freeMemory) {
    const std::optional<std::int64_t> free = probe.freeMemory();
    if (free && footprint.memoryBytes > *free)
      return kvnm::FormatC(
          "The model needs about %.0f MB of memory but only %.0f MB are free; choose a larger grid size - "
          "KOVRA_Cell_mem1\n",
          Megabytes(footprint.memoryBytes), Megabytes(*free));
  }
  if (probe.freeDisk) {
    const std::optional<std::int64_t> free = probe.freeDisk(folder);
    // The comparison is strict, so a footprint exactly equal to the free space fits.
    if (free && footprint.diskBytes > *free)
      return kvnm::FormatC(
          "The model's files need about %.0f MB of disk space but only %.0f MB are free in %s; choose a "
          "larger grid size or another folder - KOVRA_Cell_dsk1\n",
          Megabytes(footprint.diskBytes), Megabytes(*free), folder.string().c_str());
  }
  return std::nullopt;
}

}  // namespace nemba
