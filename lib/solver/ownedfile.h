// A C stream that closes itself when its owner goes, on every return path.
#pragma once

#include <cstdio>
#include <memory>

namespace nemba {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace nemba
