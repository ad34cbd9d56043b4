// The project file: its text layout, the writer (always the newest tag) and the
// reader of all five version tags.
//
// Layout as written ("KOVRA_603"), one value per line, CR LF line ends:
//   tag; Units (integer form); title; description block (see descriptionblock.h);
//   EntryHeight, DepthCover, XcutAngle, EntryWidth, XcutSpacing (decimal);
//   NumberEntries (integer); EntryCenters 1..N-1 (decimal);
//   CoalStrength, UnitWeight, BreadthAMZ (decimal);
//   AutoAMZ, AutoArch, LoadingCondition, Spare (integer);
//   ArchFactor (printed single); OverburdenModel (integer);
//   ExtentActiveGob, AbutmentAngleActiveGob, ExtentFirstGob, AbutmentAngleFirstGob,
//   BarrierFirstGob, SlabcutFirstGob, ExtentSecondGob, AbutmentAngleSecondGob,
//   BarrierSecondGob, SlabcutSecondGob (decimal);
//   LeaveRowA..LeaveRowD (integer); WidthRowC, WidthRowD (decimal, 7 digits).
// Decimal form: the general number format, "." as decimal mark always. Integer
// form: " 12 ", "-3 ". Printed single: " 0.85 ".
//
// Older tags lack fields, which keep the values of a new project:
//   "KOVRA_500" (50): no AutoArch, Spare, ArchFactor, OverburdenModel, rows, widths;
//   "KOVRA_501" (51): adds Spare;  "KOVRA_601" (52): adds ArchFactor;
//   "KOVRA_602" (53): adds AutoArch, the rows and widths;  "KOVRA_603" (54): adds OverburdenModel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/project/projectparms.h"

namespace kovra {

inline constexpr std::array<const char*, 5> kProjectVersionTags = {"KOVRA_500", "KOVRA_501", "KOVRA_601",
                                                                   "KOVRA_602", "KOVRA_603"};
// Version code of tag index i (0-based) is kFirstFileVersion + i.
constexpr int kFirstFileVersion = 50;
constexpr int kCurrentFileVersion = 54;

// What a project file carries besides the file name.
struct ProjectDocument {
  int Units = 0;
  std::string ProjectTitle;
  std::string ProjectDescription;  // lines joined by CR LF
  ProjectParms Parms;
  int FileVersion = kCurrentFileVersion;
};

// Why a file was refused: the 1-based line where reading stopped and a short reason.
struct FileFormatError {
  int Line = 0;
  std::string Reason;
};

struct ProjectReadResult {
  std::optional<ProjectDocument> Document;  // set when the whole file was read
  FileFormatError Error;                    // set otherwise
};

// Version code (50..54) of a first item; 0 when it is no tag (compared exactly).
int ProjectFileVersion(std::string_view firstItem);

// The whole file text. The description is reflowed to 60 columns on the way;
// line breaks in the title become blanks (a title is one line).
std::string WriteProjectFile(const ProjectDocument& document);

// Parses a whole file. Fields the file's version lacks take the values of a new
// project; `spare` is what Spare keeps when the file has none. Units outside 0..1
// read as 0 and an entry count of 0 as 1. Refused: an unknown tag, a missing or
// non-numeric value, a fraction where an integer belongs, an entry count outside
// 1..10, a loading condition outside 0..3. Other odd codes and switches are kept.
ProjectReadResult ReadProjectFile(std::string_view text, std::int16_t spare);

// The checks every file-read record must pass; the reason of the first failure.
std::optional<std::string> CheckRecordFromFile(const ProjectParms& parms);

// The number forms of the file.
std::string DecimalForm(double value);
std::string DecimalForm(float value);
std::string IntegerForm(int value);
std::string PrintedSingleForm(float value);

}  // namespace kovra
