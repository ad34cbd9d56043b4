// ScratchFolder: an empty folder of its own per test, removed afterwards, plus small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nemba::testing_support {

class ScratchFolder {
public:
  // The folder name comes from the running test's suite and test names, so a ScratchFolder has to
  // be constructed while a test is running.
  ScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterized names such as "Grids/FastKernelTest.MatchesThePlainSweepBitForBit/0" contain
    // slashes, and these become underscores so the name stays one path component.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps two runs of the same test at the same time from sharing a folder.
    path_ = std::filesystem::temp_directory_path() / ("kovra-" + std::to_string(::getpid()) + "-" + name);
    // Anything left from an earlier run with the same pid and name is removed, so each test starts
    // with an empty folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copies are deleted so only one object ever removes the folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode stores the text byte for byte, replacing any file already there.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace nemba::testing_support
