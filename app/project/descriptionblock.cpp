// Reading, writing and reflowing the project description block.
#include "app/project/descriptionblock.h"

#include <vector>

#include "app/project/itemreader.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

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

}  // namespace

std::string WrapProjectDescription(const std::string& description) {
  if (description.empty()) return description;
  std::string result;
  for (const std::string& line : SplitLines(description)) {
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty()) continue;
    std::string piece = line;
    if (TextLength(trimmed) > kDescriptionWrapWidth) WrapLine(piece);
    // A piece of blanks only (the blanks after a line's last word) would be
    // dropped on reading, so that a saved file would not save again the same.
    for (const std::string& wrapped : SplitLines(piece))
      if (!TrimBlanks(wrapped).empty()) result += wrapped + kLineBreak;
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
    if (!TrimBlanks(*line).empty()) description += *line + kLineBreak;
  }
  return std::nullopt;
}

}  // namespace kovra
