// Padding, word wrapping, dot-decimal numbers and the version text.
#include "app/shell/texthelpers.h"

#include <algorithm>
#include <vector>

#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// Characters of a UTF-8 text, each kept as its own byte sequence, so wrapping
// never splits a character. A stray byte that starts no valid sequence counts
// as one character.
std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Lead bytes 0xC0–0xDF start two-byte sequences, 0xE0–0xEF three-byte and 0xF0–0xF7 four-byte
    // ones. Any other byte, including a lone continuation byte, is one character.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    // A sequence cut short by the end of the text, or one with a byte that is not a continuation,
    // counts as a single byte. The next byte is then examined on its own.
    if (i + length > text.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

using Chars = std::vector<std::string_view>;

std::string Join(const Chars& chars, std::size_t from, std::size_t count) {
  std::string text;
  // Stops at the end of the character list, so a count reaching past it just yields fewer
  // characters.
  for (std::size_t i = from; i < from + count && i < chars.size(); ++i) text += chars[i];
  return text;
}

std::string Padded(std::string_view text, int width, const char* fill, bool before) {
  // Width is counted in characters, not bytes, so "é" needs one fill character fewer than its two
  // bytes would suggest.
  const int missing = width - TextLength(text);
  if (missing <= 0) return std::string(text);
  std::string padding;
  for (int i = 0; i < missing; ++i) padding += fill;
  return before ? padding + std::string(text) : std::string(text) + padding;
}

}  // namespace

int TextLength(std::string_view text) {
  return static_cast<int>(SplitCharacters(text).size());
}

std::string TextLeft(std::string_view text, int count) {
  const Chars chars = SplitCharacters(text);
  return Join(chars, 0, static_cast<std::size_t>(std::max(0, count)));
}

std::string TextRight(std::string_view text, int count) {
  const Chars chars = SplitCharacters(text);
  // A count above the length keeps the whole text. A negative count keeps nothing.
  const std::size_t keep = std::min(chars.size(), static_cast<std::size_t>(std::max(0, count)));
  return Join(chars, chars.size() - keep, keep);
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The result points into `text`, so the caller must keep that text alive while using it.
std::string_view TrimSpacesAndTabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "a\r\n\nb\n" gives "a", "" and "b": a final line break adds no empty line, and empty input gives
// no lines.
std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string PadLeft(std::string_view text, int width) {
  return Padded(text, width, " ", true);
}
std::string PadRight(std::string_view text, int width) {
  return Padded(text, width, " ", false);
}
std::string PadDots(std::string_view label, int width) {
  return Padded(label, width, ".", false);
}
std::string PadVar(std::string_view text, int width) {
  return Padded(text, width, " ", true);
}
std::string PadVar(double value, int width) {
  return PadVar(FormatGeneral(value), width);
}

std::string ShortenText(std::string_view text, int width) {
  // Below or at the minimum width the text comes back unchanged, without even a final line break.
  if (width <= kShortenTextMinWidth) return std::string(text);
  // One pass over the characters: [from, to) is what remains to be wrapped, so a
  // long text costs time in proportion to its length.
  const Chars chars = SplitCharacters(text);
  std::size_t from = 0;
  std::size_t to = chars.size();
  const auto w = static_cast<std::size_t>(width);
  std::string result;
  while (to - from > w) {
    std::size_t blankAt = 0;  // 1-based within the remainder
    // Searches the first w characters of the remainder from the right for the last blank.
    for (std::size_t p = w; p >= 1 && blankAt == 0; --p)
      if (chars[from + p - 1] == " ") blankAt = p;
    if (blankAt == 0) {
      // With no blank to break at, the rest is replaced by "..." plus its last w−3 characters:
      // w=10 and "abcdefghijklmnop" give "...jklmnop".
      return result + "..." + Join(chars, to - (w - 3), w - 3) + kLineBreak;
    }
    // The line is everything before the blank. With w=10, "hello world again" gives "hello", then
    // "world", then "again".
    result += Join(chars, from, blankAt - 1) + kLineBreak;
    // The rest, its blanks trimmed at both ends.
    from += blankAt - 1;
    while (from < to && chars[from] == " ") ++from;
    while (to > from && chars[to - 1] == " ") --to;
  }
  // If the loop never ran, the text is returned without any blank trimming.
  return result + Join(chars, from, to - from) + kLineBreak;
}

void WrapLine(std::string& line) {
  const Chars chars = SplitCharacters(line);
  const auto IsBlankAt = [&](std::size_t from, int position1) {
    const std::size_t at = from + static_cast<std::size_t>(position1) - 1;
    return at < chars.size() && chars[at] == " ";
  };
  std::string result;
  result.reserve(line.size() + line.size() / 20);
  std::size_t from = 0;
  while (from < chars.size()) {
    int k = 0;
    // A blank exactly at the wrap width ends the piece there (k = 0). Otherwise the last blank at
    // or above the lowest position is used.
    if (!IsBlankAt(from, kDescriptionWrapWidth)) {
      for (int p = kDescriptionWrapWidth - 1; p >= kDescriptionWrapLowest; --p) {
        if (IsBlankAt(from, p)) {
          // A blank at position p gives a piece of p characters, so the blank ends that piece and
          // the next piece starts right after it. With no blank in range, k stays 0 and the line
          // is cut hard at the width.
          k = kDescriptionWrapWidth - p;
          break;
        }
      }
    }
    const auto pieceLength = static_cast<std::size_t>(kDescriptionWrapWidth - k);
    for (std::size_t i = from; i < from + pieceLength && i < chars.size(); ++i) result += chars[i];
    // The last piece gets no trailing line break.
    if (chars.size() - from <= pieceLength) break;
    result += kLineBreak;
    from += pieceLength;
  }
  line = std::move(result);
}

std::string ToDotDecimal(double value) {
  return ToDotDecimal(FormatGeneral(value));
}
std::string ToDotDecimalSingle(float value) {
  return ToDotDecimal(FormatGeneralSingle(value));
}

std::string ToDotDecimal(std::string_view text) {
  std::string result(text);
  const std::size_t comma = result.find(',');
  // Only the first comma is replaced; the rest of the text is left as it was.
  if (comma != std::string::npos) result[comma] = '.';
  return result;
}

std::string VersionString(bool dotted, const ProgramVersion& version) {
  std::string revision = std::to_string(version.revision);
  // Only the revision is padded to two digits: major 5, minor 1, revision 7 give "5.1.07", or
  // "5107" undotted.
  if (revision.size() < 2) revision.insert(0, 1, '0');
  const std::string separator = dotted ? "." : "";
  return std::to_string(version.versionMajor) + separator + std::to_string(version.versionMinor) + separator +
         revision;
}

float MaxSingle(float a, float b) {
  // Equal values, or a NaN in `a`, return `b`.
  return a > b ? a : b;
}
bool ValuesDiffer(double a, double b) {
  // Exact comparison, so NaN always differs, even from itself.
  return a != b;
}

}  // namespace kovra
