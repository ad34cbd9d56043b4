// Reader of the sibling multiple-seam program's project files (tag "ZUNDA_103").
//
// Such a file starts like a project file (tag, units, title, description block);
// the panel block follows the first line that is exactly "##KOVRA START##":
//   EntryHeight, DepthCover, XcutAngle, EntryWidth, XcutSpacing; NumberEntries;
//   EntryCenters 1..N-1; CoalStrength, UnitWeight, BreadthAMZ; AutoAMZ;
//   ArchFactor; AutoArch; LoadingCondition; the ten gob values; LeaveRowA..D;
//   WidthRowC, WidthRowD. Anything after that is ignored.
// There is no Spare and no OverburdenModel: they keep the new-project values
// (Spare the caller's).
#pragma once

#include <cstdint>
#include <string_view>

#include "app/project/projectfile.h"

namespace kovra {

inline constexpr const char* kZundaTag = "ZUNDA_103";
inline constexpr const char* kZundaBlockStart = "##KOVRA START##";
// Extension of the sibling program's project files.
inline constexpr const char* kZundaExtension = "ZND";
// The sibling program, as its files are named in the import dialog.
inline constexpr const char* kZundaProductName = "ZUNDA";

// Parses a whole sibling file with the same rules and refusals as ReadProjectFile.
// The document's FileVersion is 50 (the oldest project layout).
ProjectReadResult ReadZundaFile(std::string_view text, std::int16_t spare);

}  // namespace kovra
