// Deterministic mutations of a valid input text, for tests that feed damaged files to a reader.
//
// Standard C++ only, so that library and program tests can share it. The same seed always
// gives the same sequence of texts (the generator's raw output is fully specified, and no
// distribution object is used).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kvnm::test {

class InputMutator {
public:
  explicit InputMutator(std::uint32_t seed) : random_(seed) {}

  // `text` with one to three damages: a character flipped, inserted or deleted, a field
  // replaced with an extreme value, a line dropped, duplicated or swapped, the text truncated.
  std::string Mutate(std::string text) {
    const std::size_t nDamages = 1 + Below(3);
    for (std::size_t k = 0; k < nDamages; ++k) Damage(text);
    return text;
  }

  // The values a field is replaced with.
  static const std::vector<std::string>& ExtremeValues() {
    static const std::vector<std::string> values = {"",
                                                    "-1",
                                                    "0",
                                                    "-0",
                                                    "1e308",
                                                    "-1e308",
                                                    "1e-320",
                                                    "nan",
                                                    "NaN",
                                                    "inf",
                                                    "-inf",
                                                    "99999999999",
                                                    "2147483648",
                                                    "-2147483649",
                                                    "32768",
                                                    "-32769",
                                                    "65536",
                                                    "0x1F",
                                                    "1,5",
                                                    "1.5.5",
                                                    "..",
                                                    "-",
                                                    "+",
                                                    "e",
                                                    "1e",
                                                    " ",
                                                    "\"",
                                                    std::string(400, '9'),
                                                    "-" + std::string(60, '9'),
                                                    std::string(5000, 'A'),
                                                    "0." + std::string(300, '0') + "1"};
    return values;
  }

private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

  char AnyCharacter() {
    static const std::string special = std::string(",\n\r\t =[]\"'.-+eE0123456789#;") + '\0' + '\xff';
    return Below(4) == 0 ? static_cast<char>(Below(256)) : special[Below(special.size())];
  }

  void Damage(std::string& text) {
    switch (Below(9)) {
      case 0:
        if (!text.empty()) text[Below(text.size())] = AnyCharacter();
        break;
      case 1:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), AnyCharacter());
        break;
      case 2:
        if (!text.empty()) text.erase(Below(text.size()), 1 + Below(8));
        break;
      case 3:
      case 4:
        ReplaceField(text);
        break;
      case 5:
        EditLines(text, Below(3));
        break;
      case 6:
        text.resize(Below(text.size() + 1));
        break;
      case 7:
        text.insert(Below(text.size() + 1), std::string(1 + Below(3000), AnyCharacter()));
        break;
      default:
        ReplaceField(text);
        EditLines(text, 0);
        break;
    }
  }

  // Replaces the text between two separators (comma, line end, '=') that holds a chosen position.
  void ReplaceField(std::string& text) {
    if (text.empty()) return;
    const auto isSeparator = [](char c) { return c == ',' || c == '\n' || c == '\r' || c == '='; };
    std::size_t at = Below(text.size());
    while (at < text.size() && isSeparator(text[at])) ++at;
    std::size_t start = at;
    while (start > 0 && !isSeparator(text[start - 1])) --start;
    std::size_t end = at;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::vector<std::string>& values = ExtremeValues();
    text.replace(start, end - start, values[Below(values.size())]);
  }

  // 0 drops a line, 1 duplicates one, 2 swaps two.
  void EditLines(std::string& text, std::size_t how) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::size_t next = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(start, next - start));
      start = next;
    }
    if (lines.empty()) return;
    const std::size_t a = Below(lines.size()), b = Below(lines.size());
    if (how == 0) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a));
    } else if (how == 1) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), lines[a]);
    } else {
      std::swap(lines[a], lines[b]);
    }
    text.clear();
    for (const std::string& line : lines) text += line;
  }

  std::mt19937 random_;
};

}  // namespace kvnm::test
