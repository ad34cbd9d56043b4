// The text fields of the parameter form: their control names, tab pages and typing limits.
#pragma once

#include <array>
#include <string_view>

namespace kovra {

// Every text box of the parameter form. The entry centres 1..9 are consecutive.
enum class ParmField : int {
  EntryHeight,
  DepthCover,
  XcutAngle,
  EntryWidth,
  XcutSpacing,
  XcutCenters1,
  XcutCenters2,
  XcutCenters3,
  XcutCenters4,
  XcutCenters5,
  XcutCenters6,
  XcutCenters7,
  XcutCenters8,
  XcutCenters9,
  CoalStrength,
  UnitWeight,
  BreadthAMZ,
  ArchFactor,
  ExtentActiveGob,
  AbutmentAngleActiveGob,
  ExtentFirstGob,
  AbutmentAngleFirstGob,
  BarrierFirstGob,
  SlabcutFirstGob,
  ExtentSecondGob,
  AbutmentAngleSecondGob,
  BarrierSecondGob,
  SlabcutSecondGob,
  WidthC,
  WidthD,
};

constexpr int kParmFieldCount = static_cast<int>(ParmField::WidthD) + 1;

// Tab pages of the form.
namespace ParmTab {
constexpr int kStandard = 0;
constexpr int kDefaults = 1;
constexpr int kRetreat = 2;
}  // namespace ParmTab

constexpr int Index(ParmField f) {
  return static_cast<int>(f);
}

// Entry centre field of pillar row i (1..9).
constexpr ParmField CenterField(int i) {
  return static_cast<ParmField>(static_cast<int>(ParmField::XcutCenters1) + i - 1);
}

// Row number 1..9 of a centre field, 0 for any other field.
constexpr int CenterIndex(ParmField f) {
  const int i = Index(f) - Index(ParmField::XcutCenters1) + 1;
  return i >= 1 && i <= 9 ? i : 0;
}

// The control's object name, e.g. "txtEntryHeight", "txtXcutCenters3".
std::string_view FieldName(ParmField f);

// The tab page the field lives on.
int FieldTab(ParmField f);

// How many characters a user may type into the field.
int FieldMaxLength(ParmField f);

}  // namespace kovra
