// The invariant check and the scratch folder of the fuzz targets.
#include "fuzz/fuzzsupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fuzzsupport {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Binary mode and istreambuf_iterator keep every byte, line endings included, so saved files
  // compare byte for byte; a file that fails to open gives an empty range.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Require(bool holds, const char* what, std::string_view detail) {
  if (holds) return;
  // The %.*s form prints exactly detail.size() characters, since a string_view need not end in a
  // NUL.
  std::fprintf(stderr, "invariant broken: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
  // abort rather than exit, so libFuzzer counts it as a crash and keeps the input.
  std::abort();
}

namespace {

struct Folder {
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kovra-fuzz-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable NUL-ended copy of the pattern;
    // an unset or empty TMPDIR falls back to /tmp.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Require(::mkdtemp(buffer.data()) != nullptr, "a scratch folder can be made");
    path = buffer.data();
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchFolder::Fresh() {
  // Made on the first call only and kept for the process; its destructor runs at normal exit but
  // not after abort.
  static Folder folder;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return folder.path;
}

std::string FilesOutside(const std::filesystem::path& folder, const std::filesystem::path& inside) {
  std::string names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    if (entry.path() != inside) names += entry.path().filename().string() + "\n";
  return names;
}

}  // namespace fuzzsupport
