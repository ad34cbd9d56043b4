// Reading, writing and reflowing the project description block.
#include "app/project/descriptionblock.h"

#include <string_view>
#include <vector>

#include "app/project/itemreader.h"

namespace kovra {

namespace {

constexpr const char* kLineBreak = "\r\n";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits on CR LF, a lone LF or a lone CR, as reading a text file line by line does.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Length of the next piece of `line`: 60, or shorter so that it ends with a blank
// found in columns 59 down to 40 (1-based) when column 60 is not a blank.
std::size_t NextPieceLength(const std::string& line) {
  const std::size_t width = kDescriptionWrapWidth;
  if (line.size() >= width && line[width - 1] == ' ') return width;
  for (std::size_t column = width - 1; column >= 40; --column)
    if (column <= line.size() && line[column - 1] == ' ') return column;
  return width;
}

}  // namespace

std::string WrapLine(const std::string& line) {
  std::string rest = line;
  std::string result;
  while (!rest.empty()) {
    const std::size_t piece = NextPieceLength(rest);
    result += rest.substr(0, piece);
    if (rest.size() <= piece) {
      rest.clear();
    } else {
      rest.erase(0, piece);
      result += kLineBreak;
    }
  }
  return result;
}

std::string WrapProjectDescription(const std::string& description) {
  if (description.empty()) return description;
  std::string result;
  for (const std::string& line : SplitLines(description)) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    result += trimmed.size() > static_cast<std::size_t>(kDescriptionWrapWidth) ? WrapLine(line) : line;
    result += kLineBreak;
  }
  if (!result.empty()) result.erase(result.size() - 2);
  return result;
}

void WriteDescriptionBlock(std::string& out, const std::string& wrappedDescription) {
  out += kDescriptionStart;
  out += kLineBreak;
  const std::vector<std::string> lines = SplitLines(wrappedDescription);
  if (lines.empty()) out += kLineBreak;
  for (const std::string& line : lines) {
    out += line;
    if (line == kDescriptionEnd) out += ' ';
    out += kLineBreak;
  }
  out += kDescriptionEnd;
  out += kLineBreak;
}

std::optional<std::string> ReadProjectDescription(ItemReader& reader) {
  std::string description;
  auto line = reader.ReadLine();
  if (line && *line == kDescriptionStart) line = reader.ReadLine();
  for (; line; line = reader.ReadLine()) {
    if (*line == kDescriptionEnd) return description;
    if (!Trim(*line).empty()) description += *line + kLineBreak;
  }
  return std::nullopt;
}

}  // namespace kovra
