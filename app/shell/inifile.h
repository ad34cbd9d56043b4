// A profile file ("name=value" lines under "[section]" lines) read and written
// with the rules the settings rely on.
//
// Section and key names match without regard to ASCII case, blanks around a key
// name do not count, values are read with their surrounding blanks and one pair
// of surrounding quotes removed, and are never cut. A write replaces the value
// in place, or adds the key after the last entry of its section, or adds the
// section at the end of the file; every other line (comments, unknown keys and
// sections) stays as it was. Of duplicate sections or keys the first counts.
// A section, key or value holding a line break (CR or LF) or a NUL is never
// written: it would become lines of its own (a forged section or key) or be
// cut on the next read.
// Save() writes a hidden temporary file beside the target, renames it over it
// and flushes the folder; temporaries that an interrupted save of the same
// file left behind are removed first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

class IniFile {
public:
  IniFile() = default;
  // The text of a file; CR LF or LF line ends, an optional UTF-8 byte order mark.
  explicit IniFile(std::string_view text);

  // Reads a file; a missing file gives an empty one. False when the file
  // exists but cannot be read.
  bool Load(const std::string& path);
  // Writes the whole text atomically. False (and the old file untouched) on any failure.
  bool Save(const std::string& path) const;

  // The value, or nullopt when the section or key is missing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // The value, or `fallback` when it is missing or empty.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = "") const;
  // False, and nothing changed, when the section, key or value cannot be
  // written as one line (see CanBeWritten).
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  // True when the text holds no CR, LF or NUL.
  static bool CanBeWritten(std::string_view text);

  std::string Text() const;

private:
  struct Range {
    std::size_t header;  // index of the "[section]" line
    std::size_t end;     // one past its last line
  };
  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
};

}  // namespace kovra
