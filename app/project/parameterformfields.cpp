// Control names, tab pages and typing limits of the parameter form's text fields.
#include "app/project/parameterformfields.h"

namespace kovra {

namespace {
// The names follow the enumerators of ParmField one for one, because FieldName indexes this array
// with Index(f). A list shorter than kParmFieldCount still compiles and leaves the last names
// empty.
constexpr std::array<std::string_view, kParmFieldCount> kNames = {
    "txtEntryHeight",      "txtDepthCover",
    "txtXcutAngle",        "txtEntryWidth",
    "txtXcutSpacing",      "txtXcutCenters1",
    "txtXcutCenters2",     "txtXcutCenters3",
    "txtXcutCenters4",     "txtXcutCenters5",
    "txtXcutCenters6",     "txtXcutCenters7",
    "txtXcutCenters8",     "txtXcutCenters9",
    "txtCoalStrength",     "txtUnitWeight",
    "txtBreadthAMZ",       "txtArchFactor",
    "txtExtentActiveGob",  "txtAbutmentAngleActiveGob",
    "txtExtentFirstGob",   "txtAbutmentAngleFirstGob",
    "txtBarrierFirstGob",  "txtSlabcutFirstGob",
    "txtExtentSecondGob",  "txtAbutmentAngleSecondGob",
    "txtBarrierSecondGob", "txtSlabcutSecondGob",
    "txtWidthC",           "txtWidthD",
};
}  // namespace

std::string_view FieldName(ParmField f) {
  return kNames[Index(f)];
}

int FieldTab(ParmField f) {
  // This relies on the enum order. Fields up to XcutCenters9 are on the Standard page,
  // CoalStrength through ArchFactor on Defaults, and the gob fields and row widths on Retreat.
  if (Index(f) <= Index(ParmField::XcutCenters9)) return ParmTab::kStandard;
  if (Index(f) <= Index(ParmField::ArchFactor)) return ParmTab::kDefaults;
  return ParmTab::kRetreat;
}

int FieldMaxLength(ParmField f) {
  // DepthCover and XcutSpacing take 10 characters, the three default-property fields take 6, and
  // every other field takes 5.
  switch (f) {
    case ParmField::DepthCover:
    case ParmField::XcutSpacing:
      return 10;
    case ParmField::CoalStrength:
    case ParmField::UnitWeight:
    case ParmField::BreadthAMZ:
      return 6;
    default:
      return 5;
  }
}

}  // namespace kovra
