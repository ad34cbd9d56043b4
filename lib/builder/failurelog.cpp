// FailureLog: the first message replaces the error file, later ones follow it, none twice.
#include "lib/builder/failurelog.h"

#include <algorithm>
#include <cstdio>

namespace nemba {
namespace {

// "text\n" and "text" are one message: writers differ in whether they end theirs.
std::string_view WithoutLineBreaks(std::string_view message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.remove_suffix(1);
  return message;
}

}  // namespace

bool FailureLog::Write(const std::filesystem::path& path, std::string_view message) {
  const std::string_view text = WithoutLineBreaks(message);
  if (started_ && std::find(written_.begin(), written_.end(), text) != written_.end()) return true;
  std::FILE* file = std::fopen(path.c_str(), started_ ? "a" : "w");
  started_ = true;
  if (!file) return false;
  written_.emplace_back(text);
  std::fwrite(message.data(), 1, message.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
  return true;
}

void FailureLog::Clear() {
  started_ = false;
  written_.clear();
}

}  // namespace nemba
