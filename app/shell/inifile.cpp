// Profile-file reading and writing with an atomic save.
#include "app/shell/inifile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>

#include "app/shell/filehelpers.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = TrimSpacesAndTabs(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimSpacesAndTabs(trimmed.substr(1, close - 1));
}

// A value as the reader sees it: blanks at either end dropped, then one pair
// of matching quotes around it.
std::string_view DecodedValue(std::string_view raw) {
  std::string_view value = TrimSpacesAndTabs(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

// The text to write for a value so that the reader gives the very value back:
// one the reader would change (blanks at an end, quotes around it, a carriage
// return at its end) goes inside double quotes.
std::string StoredValue(std::string_view value) {
  const bool readsBack = DecodedValue(value) == value && (value.empty() || value.back() != '\r');
  return readsBack ? std::string(value) : "\"" + std::string(value) + "\"";
}

}  // namespace

IniFile::IniFile(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  if (text.find("\r\n") != std::string_view::npos) lineEnd_ = "\r\n";
  lines_ = TextLines(text);
  // A line ending in carriage returns of its own ("x\r\r") would be written
  // back as "x\r" plus the line end, and a file without CR LF would turn into
  // one with it on the next save: keep no carriage return at a line's end.
  for (std::string& line : lines_)
    while (!line.empty() && line.back() == '\r') line.pop_back();
}

bool IniFile::Load(const std::string& path) {
  *this = IniFile();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;  // missing is fine, unreachable is not
  if (!S_ISREG(info.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;
  }
  if (in.bad()) return false;
  *this = IniFile(text);
  return true;
}

bool IniFile::Save(const std::string& path) const {
  return SaveFileReplacing(path, Text(), 0644) == 0;
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (!name || !EqualNoCase(*name, TrimSpacesAndTabs(section))) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const std::size_t equals = lines_[i].find('=');
    if (equals == std::string::npos) continue;
    if (EqualNoCase(TrimSpacesAndTabs(std::string_view(lines_[i]).substr(0, equals)), TrimSpacesAndTabs(key)))
      return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  const std::string& line = lines_[*index];
  return std::string(DecodedValue(std::string_view(line).substr(line.find('=') + 1)));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const auto value = Read(section, key);
  return value && !value->empty() ? *value : std::string(fallback);
}

bool IniFile::CanBeWritten(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (!CanBeWritten(section) || !CanBeWritten(key) || !CanBeWritten(value)) return false;
  const std::string line = std::string(TrimSpacesAndTabs(key)) + "=" + StoredValue(value);
  const auto range = FindSection(section);
  if (!range) {
    lines_.push_back("[" + std::string(TrimSpacesAndTabs(section)) + "]");
    lines_.push_back(line);
    return true;
  }
  if (const auto index = FindKey(*range, key)) {
    lines_[*index] = line;
    return true;
  }
  std::size_t insertAt = range->end;  // after the section's last non-blank line
  while (insertAt > range->header + 1 && TrimSpacesAndTabs(lines_[insertAt - 1]).empty()) --insertAt;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
  return true;
}

std::string IniFile::Text() const {
  std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (const std::string& line : lines_) text += line + lineEnd_;
  return text;
}

}  // namespace kovra
