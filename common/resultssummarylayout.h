// The results summary "<base>_KVNM.csv" beside the case file: written by the library, read by the program.
//
// A header line, then one line per case that ran, 47 columns:
//   1 Serial (int, the case's line number from 1)   2 Sort (int; 0 for a one-case file)
//   3 Unit (int, 0 English, 1 metric)   4 Load_Cond (int, 1..4)   5 Total_Step (int, 1 or 2)
//   6 Grid_Size_Option (int)            7 Grid_Size (%.2f; feet, or metres for a metric case)
//   8 X_Grid, 9 Y_Grid (int, element counts)
//  10-19 stability factors, development and retreat: AMZ, BP3, BP4, RP3, RP4
//  20-28 Pillar1_Strength .. Pillar9_Strength
//  29-44 Strength, Area, Load_Dev, Load_Ret of BP3, BP4, RP3, RP4
//  45-46 LP3_Strength, LP4_Strength      47 Time(s) (int, whole seconds of the case)
// Columns 10 to 46 print with "%f" in the solver's units (inches and psi, or metres and
// pascals); columns 11, 21, 31 and 41 follow ", " and all others a bare ",". "." is the
// decimal mark whatever the locale.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvnm {

inline constexpr int kResultsSummaryColumnCount = 47;

// The exact header line, line break included.
extern const char* const kResultsSummaryHeader;

// Column names in order; kResultsSummaryColumnNames[c - 1] names column c.
extern const std::array<const char*, kResultsSummaryColumnCount> kResultsSummaryColumnNames;

// Column numbers (from 1).
namespace sumcol {
inline constexpr int kSerial = 1, kSort = 2, kUnit = 3, kLoadCond = 4, kTotalStep = 5, kGridSizeOption = 6,
                     kGridSize = 7, kXGrid = 8, kYGrid = 9;
inline constexpr int kAMZ_SF_Dev = 10, kAMZ_SF_Ret = 11, kBP3_SF_Dev = 12, kBP3_SF_Ret = 13, kBP4_SF_Dev = 14,
                     kBP4_SF_Ret = 15, kRP3_SF_Dev = 16, kRP3_SF_Ret = 17, kRP4_SF_Dev = 18, kRP4_SF_Ret = 19;
inline constexpr int kPillar1_Strength = 20;  // .. 28 for pillar 9
inline constexpr int kBP3_Strength = 29, kBP4_Strength = 33, kRP3_Strength = 37, kRP4_Strength = 41;
// Offsets from a zone's Strength column.
inline constexpr int kAreaOffset = 1, kLoadDevOffset = 2, kLoadRetOffset = 3;
inline constexpr int kLP3_Strength = 45, kLP4_Strength = 46, kTime = 47;
}  // namespace sumcol

// True for the columns printed with "%i".
bool IsIntegerSummaryColumn(int column);

// One data line; every column held as a double, index = column number (index 0 unused).
struct ResultsSummaryRow {
  std::array<double, kResultsSummaryColumnCount + 1> column{};
  double& operator[](int c) { return column[static_cast<std::size_t>(c)]; }
  double operator[](int c) const { return column[static_cast<std::size_t>(c)]; }
};

// The data line, line break included. Integer columns are truncated toward zero.
std::string FormatResultsSummaryLine(const ResultsSummaryRow& row);

// Reads one data line (blanks around fields and a line end allowed); nothing when it does
// not hold exactly 47 numbers.
std::optional<ResultsSummaryRow> ParseResultsSummaryLine(std::string_view line);

// folder / (base + "_KVNM.csv")
std::filesystem::path ResultsSummaryPath(const std::filesystem::path& folder, std::string_view base);

}  // namespace kvnm
