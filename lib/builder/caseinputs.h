// The inputs of one case as the builder works with them: a parsed case-file line plus derived sizes.
//
// After a successful parse every length is in feet, every strength in psi and the
// overburden unit weight in psi per foot of depth, whatever unit system the case file
// used; only CaseUnits remembers that a case came in metric (it decides the units of
// the drawing, the model input file and the results summary). WorkUnits is always 0
// after a successful parse. Arrays are indexed as the panel is numbered: entries and
// pillars from 1, gob sides 2 (active, front), 3 (first side) and 4 (second side),
// bleeder rows 1..4 for rows A..D; the unused low indices stay 0.
#pragma once

#include <array>
#include <string>

namespace nemba {

// The largest number of entries a panel may have, and so of entry spacings (9).
inline constexpr int kMaxEntries = 10;
inline constexpr int kMaxEntrySpacings = kMaxEntries - 1;
// Sizes that the grid-size search tries to match: WP[1..9], WE, PillarRibLength.
inline constexpr int kGridItemCount = 11;

struct CaseInputs {
  // Case-file columns, in column order.
  std::string StateName;                   // col 1, at most 20 characters
  int MineNumber = 0;                      // col 2
  double HHCapRk = 0.0;                    // col 3, mining (entry) height, ft
  double H = 0.0;                          // col 4, depth of cover, ft
  double WE = 0.0;                         // col 5, entry width, ft
  double XC = 0.0;                         // col 6, crosscut spacing centre to centre, ft
  double PHI = 0.0;                        // col 7, crosscut angle, degrees (30..90)
  int NE = 0;                              // col 8, number of entries (2..10)
  std::array<double, kMaxEntries> ECTR{};  // cols 9-17 -> [1..9], entry centre spacings, ft;
                                           // [NE..9] are 0 after parsing
  int LCOND = 0;                           // col 18, loading condition 1..4
  std::array<double, 5> GEXT{};            // cols 19-21 -> [2], [3], [4], gob extents, ft
  std::array<double, 5> WBAR{};            // cols 22-23 -> [3], [4], barrier pillar widths, ft
  std::array<double, 5> DSLB{};            // cols 24-25 -> [3], [4], slab cut depths, ft
  double CMRR = 0.0;                       // col 26
  double RoofStrengthRating = 0.0;         // col 27
  double CaprockThickness = 0.0;           // col 28, ft
  std::string RegionName;                  // col 29, at most 20 characters (kept as read, blanks too)
  int CaseNumber = 0;                      // col 30
  double Weight = 0.0;                     // col 31
  double W2 = 0.0;                         // col 32
  double StrengthOfSeam = 0.0;             // col 33
  double HardgroveIndex = 0.0;             // col 34
  int Success = 0;                         // col 35
  double FailType = 0.0;                   // col 36
  int Sort = 0;                            // col 37, names the case folder of a several-case file
  int CaseUnits = 0;                       // col 38, 0 English, 1 metric (as read)
  int WorkUnits = 0;                       // col 38, 0 after a successful parse
  double CoalStrength = 0.0;               // col 39, in situ coal strength, psi
  double UnitWeight = 0.0;                 // col 40, overburden unit weight, psi per ft of depth
  double AMZBreadth = 0.0;                 // col 41, ft
  std::array<double, 5> AbutAngle{};       // cols 42-44 -> [2], [3], [4], degrees; 0 read as 21
  std::array<int, 5> BP{};                 // cols 45-48 -> [1..4], rows A..D left in place (1) or not (0)
  std::array<double, 5> BPWidth{};         // cols 49-50 -> [3], [4] (rows C, D); [1], [2] derived; ft
  int UserGridFlag = 0;                    // col 51, 1: the grid size is the user's
  double UserGridSize = 0.0;               // col 52, ft, rounded to 2 decimals when the flag is 1

  // Derived sizes (feet).
  std::array<double, kMaxEntries> WP{};  // [1..NE-1] pillar width rib to rib: ECTR[k] - WE; others 0
  double WT = 0.0;                       // panel width: ECTR[1] + ... + ECTR[9]
  double CrosscutSpan = 0.0;             // WE / sin(PHI): crosscut opening measured along the entries
  double PillarRibLength = 0.0;          // XC - CrosscutSpan: pillar length rib to rib
  double AbutmentExtent = 0.0;           // 5 * sqrt(H)
  std::array<double, kGridItemCount + 1> GridItemSize{};  // [1..9] WP[1..9], [10] WE, [11] PillarRibLength
};

}  // namespace nemba
