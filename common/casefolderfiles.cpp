// The names of the library's files in a case folder.
#include "common/casefolderfiles.h"

#include <array>
#include <cctype>

namespace kvnm {

namespace {

// What follows the base: a fixed suffix, or a number between two texts.
struct FileNamePattern {
  // The kind of file this row names; the table holds one row for each value of the enum, in the
  // enum's order.
  CaseFolderFile file;
  std::string_view beforeNumber;
  // When false, `beforeNumber` is the whole suffix after the base and `afterNumber` is empty; when
  // true, a printed number goes between the two texts.
  bool numbered;
  std::string_view afterNumber;
};

// Both the name builder and the name test read only this table, so a new kind of file needs a row
// here.
constexpr std::array<FileNamePattern, 9> kPatterns = {{
    {CaseFolderFile::kModelInput, ".INP", false, ""},
    {CaseFolderFile::kReport, ".OUT", false, ""},
    {CaseFolderFile::kDrawing, ".DXF", false, ""},
    {CaseFolderFile::kOffSeamStresses, ".sms", false, ""},
    {CaseFolderFile::kSeamResults, ".f", true, ""},
    {CaseFolderFile::kOffSeamDisplacements, ".of", true, ""},
    {CaseFolderFile::kStepCodes, "_Step", true, ".chr"},
    {CaseFolderFile::kCalibrationLog, "Nemba3Nemba2D.out", false, ""},
    {CaseFolderFile::kCalibrationErrors, "Nemba3Nemba2D.err", false, ""},
}};

const FileNamePattern& PatternOf(CaseFolderFile file) {
  for (const FileNamePattern& pattern : kPatterns)
    if (pattern.file == file) return pattern;
  // Only a value outside the enum gets here; it falls back to the first row, the ".INP" name.
  return kPatterns.front();
}

// A number as the library prints it ("%i" of a count from 1).
bool IsPrintedNumber(std::string_view text) {
  // Rejecting a leading '0' turns away "0", "01" and the like, which a count from 1 never prints,
  // so "base.f01" is not taken for seam 1.
  if (text.empty() || text.front() == '0') return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Matches(const FileNamePattern& pattern, std::string_view rest) {
  if (!pattern.numbered) return rest == pattern.beforeNumber;
  if (!rest.starts_with(pattern.beforeNumber) || !rest.ends_with(pattern.afterNumber)) return false;
  const std::size_t fixedLength = pattern.beforeNumber.size() + pattern.afterNumber.size();
  // Keeps the unsigned subtraction below from wrapping when the rest is shorter than the two fixed
  // texts together.
  if (rest.size() < fixedLength) return false;
  const std::size_t length = rest.size() - fixedLength;
  // For "_Step12.chr" the middle is "12", between "_Step" and ".chr".
  return IsPrintedNumber(rest.substr(pattern.beforeNumber.size(), length));
}

}  // namespace

std::string CaseFolderFileName(std::string_view base, CaseFolderFile file, int number) {
  const FileNamePattern& pattern = PatternOf(file);
  std::string name(base);
  name += pattern.beforeNumber;
  // `std::to_string` writes the same digits as "%i", so any number from 1 gives a name the test
  // below accepts.
  if (pattern.numbered) name += std::to_string(number);
  name += pattern.afterNumber;
  return name;
}

bool IsCaseFolderFileName(std::string_view base, std::string_view name) {
  // An empty base would make every name begin with it, so it matches nothing.
  if (base.empty() || !name.starts_with(base)) return false;
  const std::string_view rest = name.substr(base.size());
  // "basement.txt" for base "base" leaves "ment.txt", which no row matches.
  for (const FileNamePattern& pattern : kPatterns)
    if (Matches(pattern, rest)) return true;
  return false;
}

}  // namespace kvnm
