// Shared pieces of the fuzz targets: the invariant check and a private scratch folder.
//
// Every target defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer it is a libFuzzer program; built with the normal compiler
// it is linked with replay_main.cpp and replays the checked-in corpus as a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzsupport {

// Ends the process (a finding) when an invariant does not hold.
void Require(bool holds, const char* what, std::string_view detail = {});

// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The whole content of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);

// A folder of this process's own, made on first use, emptied by Fresh() and
// removed when the process ends.
class ScratchFolder {
public:
  static const std::filesystem::path& Fresh();
};

// The names of every file and folder under `folder` other than `inside` and what it holds.
std::string FilesOutside(const std::filesystem::path& folder, const std::filesystem::path& inside);

}  // namespace fuzzsupport

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
