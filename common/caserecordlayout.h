// The case file ".KVNM": one case per line, 52 comma-separated columns, shared by its writer
// (the main program) and its reader (the library).
//
// Numbers use "." as the decimal mark. A field holding a comma or a double quote is enclosed
// in double quotes, a quote inside doubled. Lengths are in feet or metres, strengths in psi or
// MPa, the unit weight in pcf or kN/m3, chosen by column 38 (0 English, 1 metric). Integer
// columns hold whole numbers. Columns, in order:
//
//   1 StateName (text, <= 20 chars)    2 MineNumber (int)       3 mining height (L)
//   4 depth of cover (L)               5 entry width (L)        6 crosscut spacing (L)
//   7 crosscut angle (degrees)         8 number of entries (int, 2..10)
//   9-17 entry centre spacings 1..9 (L; 0 beyond the number of entries)
//  18 loading condition (int, 1..4)   19-21 gob extents: active, first side, second side (L)
//  22-23 barrier widths: first, second side (L)   24-25 slab cut depths: first, second side (L)
//  26 CMRR  27 roof strength rating   28 caprock thickness (L)  29 RegionName (text, <= 20 chars)
//  30 case number (int)  31 weight  32 W2  33 seam strength  34 Hardgrove index
//  35 success (int)      36 fail type  37 Sort number (int)     38 unit system (int, 0 or 1)
//  39 in situ coal strength (S)       40 overburden unit weight (W)   41 AMZ breadth (L)
//  42-44 abutment angles: active, first side, second side (degrees, 0 = default 21)
//  45-48 bleeder rows A..D left in place (int flags 0/1)   49-50 widths of rows C and D (L)
//  51 user-grid flag (int)            52 user grid size (L)
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kvnm {

inline constexpr int kCaseRecordColumnCount = 52;
inline constexpr std::string_view kCaseFileExtension = ".KVNM";
inline constexpr std::size_t kCaseTextMaxLength = 20;

enum class CaseColumnKind { Text, Integer, Decimal };
// The unit a numeric column carries, which a metric case converts.
enum class CaseColumnUnit { None, Length, Stress, UnitWeight };

struct CaseRecordColumn {
  int number;  // from 1
  const char* name;
  CaseColumnKind kind;
  CaseColumnUnit unit;
};

// Every column in order; kCaseRecordColumns[k - 1].number == k.
extern const std::array<CaseRecordColumn, kCaseRecordColumnCount> kCaseRecordColumns;

// Column numbers, as the writer fills them and the reader reads them. A run of
// columns is named by its first: entry spacing k is kFirstEntrySpacing + k - 1.
namespace col {
inline constexpr int kStateName = 1;
inline constexpr int kMineNumber = 2;
inline constexpr int kMiningHeight = 3;
inline constexpr int kDepthCover = 4;
inline constexpr int kEntryWidth = 5;
inline constexpr int kXcutSpacing = 6;
inline constexpr int kXcutAngle = 7;
inline constexpr int kNumberEntries = 8;
inline constexpr int kFirstEntrySpacing = 9;  // 9 columns
inline constexpr int kLoadingCondition = 18;
inline constexpr int kActiveGobExtent = 19;  // then the first and second side's
inline constexpr int kFirstBarrierWidth = 22;
inline constexpr int kSecondBarrierWidth = 23;
inline constexpr int kFirstSlabCut = 24;
inline constexpr int kSecondSlabCut = 25;
inline constexpr int kCMRR = 26;  // 26..37: the case-history columns
inline constexpr int kRoofStrengthRating = 27;
inline constexpr int kCaprockThickness = 28;
inline constexpr int kRegionName = 29;
inline constexpr int kCaseNumber = 30;
inline constexpr int kWeight = 31;
inline constexpr int kW2 = 32;
inline constexpr int kStrengthOfSeam = 33;
inline constexpr int kHardgroveIndex = 34;
inline constexpr int kSuccess = 35;
inline constexpr int kFailType = 36;
inline constexpr int kSort = 37;
inline constexpr int kUnits = 38;
inline constexpr int kCoalStrength = 39;
inline constexpr int kUnitWeight = 40;
inline constexpr int kAMZBreadth = 41;
inline constexpr int kActiveAbutmentAngle = 42;  // then the first and second side's
inline constexpr int kFirstBleederRow = 45;      // rows A..D
inline constexpr int kRowCWidth = 49;
inline constexpr int kRowDWidth = 50;
inline constexpr int kUserGridFlag = 51;
inline constexpr int kUserGridSize = 52;
inline constexpr int kMaxEntrySpacings = 9;
inline constexpr int kBleederRows = 4;
}  // namespace col

// One case line from its fields: comma-separated, a field quoted only when it holds a comma or
// a double quote, or when it is an empty last field (a bare trailing comma adds no field);
// no line end.
std::string JoinCaseRecord(const std::vector<std::string>& fields);

// Splits one line (its line end already removed; a trailing '\r' is dropped) into fields.
// A field starting with a double quote runs to the next lone quote ("" inside stands for one
// quote) and the character after the closing quote is skipped; any other field runs to the
// next comma. An empty line gives no field; a comma at the end of a line adds no empty field;
// two commas in a row give an empty field.
std::vector<std::string> SplitCaseRecord(std::string_view line);

// True when the line holds nothing but blanks, tabs and line ends: such lines are no case.
bool IsBlankCaseLine(std::string_view line);

}  // namespace kvnm
