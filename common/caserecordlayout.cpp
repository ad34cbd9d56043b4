// The case-file column table and the line splitter and joiner.
#include "common/caserecordlayout.h"

namespace kvnm {

namespace {
// Short aliases, so that each row of the table below fits on one line.
constexpr auto T = CaseColumnKind::Text;
constexpr auto I = CaseColumnKind::Integer;
constexpr auto D = CaseColumnKind::Decimal;
constexpr auto N = CaseColumnUnit::None;
constexpr auto L = CaseColumnUnit::Length;
}  // namespace

// Column 39 is the only stress column and column 40 the only unit-weight column; every other
// numeric column is a length or has no unit.
const std::array<CaseRecordColumn, kCaseRecordColumnCount> kCaseRecordColumns = {{
    {1, "StateName", T, N},
    {2, "MineNumber", I, N},
    {3, "HHCapRk", D, L},
    {4, "H", D, L},
    {5, "WE", D, L},
    {6, "XC", D, L},
    {7, "PHI", D, N},
    {8, "NE", I, N},
    {9, "ECTR1", D, L},
    {10, "ECTR2", D, L},
    {11, "ECTR3", D, L},
    {12, "ECTR4", D, L},
    {13, "ECTR5", D, L},
    {14, "ECTR6", D, L},
    {15, "ECTR7", D, L},
    {16, "ECTR8", D, L},
    {17, "ECTR9", D, L},
    {18, "LCOND", I, N},
    {19, "GEXT2", D, L},
    {20, "GEXT3", D, L},
    {21, "GEXT4", D, L},
    {22, "WBAR3", D, L},
    {23, "WBAR4", D, L},
    {24, "DSLB3", D, L},
    {25, "DSLB4", D, L},
    {26, "CMRR", D, N},
    {27, "RoofStrengthRating", D, N},
    {28, "CaprockThickness", D, L},
    {29, "RegionName", T, N},
    {30, "CaseNumber", I, N},
    {31, "Weight", D, N},
    {32, "W2", D, N},
    {33, "StrengthOfSeam", D, N},
    {34, "HardgroveIndex", D, N},
    {35, "Success", I, N},
    {36, "FailType", D, N},
    {37, "Sort", I, N},
    {38, "Units", I, N},
    {39, "CoalStrength", D, CaseColumnUnit::Stress},
    {40, "UnitWeight", D, CaseColumnUnit::UnitWeight},
    {41, "AMZBreadth", D, L},
    {42, "AbutAngle2", D, N},
    {43, "AbutAngle3", D, N},
    {44, "AbutAngle4", D, N},
    {45, "BP1", I, N},
    {46, "BP2", I, N},
    {47, "BP3", I, N},
    {48, "BP4", I, N},
    {49, "BPWidth3", D, L},
    {50, "BPWidth4", D, L},
    {51, "UserGridFlag", I, N},
    {52, "UserGridSize", D, L},
}};

std::string JoinCaseRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& field = fields[i];
    // An empty last field is quoted, or the reader would take its comma for a trailing one.
    const bool quote =
        field.find_first_of(",\"") != std::string::npos || (field.empty() && i + 1 == fields.size() && i > 0);
    if (!quote) {
      line += field;
      continue;
    }
    line += '"';
    for (char c : field) {
      // Each quote inside is doubled: a"b is written "a""b".
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::vector<std::string> SplitCaseRecord(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::vector<std::string> fields;
  std::size_t i = 0;
  // After the last unquoted field `i` becomes one past its comma, so "a,b," stops at the end with
  // two fields, and "a,,b" gives an empty middle field.
  while (i < line.size()) {
    std::string field;
    if (line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote stands for one quote in the field; scanning goes on past both.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          break;
        }
        // A quoted field with no closing quote runs to the end of the line.
        field += line[i++];
      }
      // This skips whatever follows the closing quote, so text between that quote and the next
      // comma ends up in the next field.
      ++i;  // the character after the closing quote (the comma), whatever it is
    } else {
      const std::size_t comma = line.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      field.assign(line.substr(i, end - i));
      i = end + 1;
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

bool IsBlankCaseLine(std::string_view line) {
  // An empty line is blank too.
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace kvnm
