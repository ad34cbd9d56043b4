// Input variables of the traditional (empirical) model, filled from the working record.
//
// Lengths are in the project's unit (ft or m), angles in radians, the coal
// strength in psf (English) or kPa (Metric), the unit weight in pcf or kN/m3.
// Arrays keep the model's own index ranges; lower elements are unused:
// EntryCentre/RowClearWidth 1..9, GobExtent/AbutmentAngle 2..4 (2 active gob,
// 3 first side gob, 4 second side gob), BarrierWidth/SlabCut/LeaveRowWidth 3..4,
// RowLeft 1..4 (leave rows A..D).
#pragma once

#include <array>

namespace kovra {

// Model loading condition, numbered 1..4 as the model, the case file and the library use it.
enum class ModelLoadCond : int {
  kDevelopment = 1,    // development load, no nearby gob
  kActiveRetreat = 2,  // one active retreat section
  kOneSideGob = 3,     // active section and one side gob
  kTwoSideGobs = 4,    // active section and two side gobs
};

struct ModelInputs {
  double EntryHeight = 0;                  // h
  double DepthCover = 0;                   // H
  double XcutSpacing = 0;                  // Xc
  double XcutAngle = 0;                    // t, radians
  std::array<double, 5> BarrierWidth{};    // Wb(b), b = 3..4
  double UnitWeight = 0;                   // gamma
  double CoalStrength = 0;                 // S1, psf or kPa
  double EntryWidth = 0;                   // We
  double LeaveRowLength = 0;               // Xc - We, length of a row C/D pillar
  double AMZBreadth = 0;                   // B
  int EntryCount = 0;                      // N
  int PillarRowCount = 0;                  // N - 1
  double PanelWidth = 0;                   // Wp, sum of the centre distances
  std::array<double, 10> EntryCentre{};    // c(i), i = 1..9
  std::array<double, 10> RowClearWidth{};  // c(i) - We
  std::array<double, 5> GobExtent{};       // g = 2..4
  std::array<double, 5> SlabCut{};         // b = 3..4
  std::array<double, 5> AbutmentAngle{};   // g = 2..4, radians
  int LoadCond = 0;                        // ModelLoadCond 1..4 (0 before the first set-up)
  std::array<double, 5> RowLeft{};         // 1.0 when leave row A..D (1..4) stays in place
  std::array<double, 5> LeaveRowWidth{};   // rows C (3) and D (4)
  float ArchFactor = 0.0f;                 // Fpa, replaced by RunStabilityCalc before use
  int LoadUnitsOption = 0;                 // copy of the OutputStrGradUnits option (1 = tons)
  int Units = 0;                           // project unit system: 0 English, 1 Metric
};

}  // namespace kovra
