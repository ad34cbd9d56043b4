// The project parameter record: one room-and-pillar panel.
//
// Lengths are in feet (English project) or metres (Metric project), angles in
// degrees, coal strength in psi or MPa, unit weight in pcf or kN/m3. Field order
// is the record order and the backbone of the project file.
#pragma once

#include <array>
#include <cstdint>

namespace kovra {

// Loading condition as the record stores it (0..3). The traditional model, the
// case file and the library number the same conditions 1..4: see ModelLoadingCondition.
enum class LoadingConditionCode : std::int16_t {
  kDevelopment = 0,        // development load, no nearby gob
  kActiveRetreat = 1,      // one active retreat section
  kActiveOneSideGob = 2,   // active section and one side gob
  kActiveTwoSideGobs = 3,  // active section and two side gobs
};

// Overburden model of a project.
enum class OverburdenModelCode : std::int16_t {
  kTraditional = 0,
  kLaminated = 1,
  kLaminatedCompared = 2,
};

// Most entries a panel may have; EntryCenters holds the N-1 centres between them.
constexpr int kMaxNumberEntries = 10;

// The longest length (ft or m) the model's checks take in any field: far beyond any mine, it keeps
// every computed value finite. The laminated refusals search the values they state no further.
inline constexpr double kMaxLength = 100000.0;

struct ProjectParms {
  double EntryHeight = 0;
  double DepthCover = 0;
  double EntryWidth = 0;
  double XcutSpacing = 0;
  double XcutAngle = 90;  // degrees
  std::int16_t NumberEntries = 2;
  std::array<double, kMaxNumberEntries> EntryCenters{};  // index 1..9; element 0 unused
  double CoalStrength = 900;                             // psi / MPa
  double UnitWeight = 162;                               // pcf / kN/m3
  double BreadthAMZ = 0;
  std::int16_t LoadingCondition = 0;  // LoadingConditionCode
  std::int16_t Spare = 0;             // carried by project files only
  std::int16_t AutoAMZ = 1;
  float ArchFactor = 1.0f;
  std::int16_t AutoArch = 1;
  std::int16_t OverburdenModel = 0;  // OverburdenModelCode
  double ExtentActiveGob = 0;
  double AbutmentAngleActiveGob = 21;  // degrees
  double ExtentFirstGob = 0;
  double AbutmentAngleFirstGob = 21;  // degrees
  double BarrierFirstGob = 0;
  double SlabcutFirstGob = 0;
  double ExtentSecondGob = 0;
  double AbutmentAngleSecondGob = 21;  // degrees
  double BarrierSecondGob = 0;
  double SlabcutSecondGob = 0;
  std::int16_t LeaveRowA = 0;
  std::int16_t LeaveRowB = 0;
  std::int16_t LeaveRowC = 0;
  std::int16_t LeaveRowD = 0;
  float WidthRowC = 0;
  float WidthRowD = 0;

  bool operator==(const ProjectParms&) const = default;
};

// The loading condition in the 1..4 numbering of the model, case file and library.
inline int ModelLoadingCondition(const ProjectParms& p) {
  return p.LoadingCondition + 1;
}

}  // namespace kovra
