// State of the traditional overburden model and its two-pass stability calculation.
//
// One TraditionalModel lives as long as the program and is passed to every
// routine of the model. A set-up (PrepareModelInputs) overwrites only Inputs;
// results keep their values between calculations except those RunStabilityCalc
// clears, so a caller (the graph runner) may change one input and run again.
//
// Units: as ModelInputs. Loads are lbs (English) or kN (Metric), stresses psf
// or kPa, until ConvertOutputUnits converts English values for the pages.
// Indexes: pass p = 1 Development, 2 Retreat; gob 2..4; barrier b = 3..4;
// leave rows 1..4 (A..D); pillar rows 1..9. Lower elements are unused.
#pragma once

#include <array>
#include <string>

#include "app/engine/modelinputs.h"
#include "app/project/projectparms.h"

namespace kovra {

// Per pass (1..2) and index (1..4): AMZLoad(p, k), PerPass[p][b] for barriers.
using PerPass = std::array<std::array<double, 5>, 3>;
using PerRow = std::array<double, 10>;
using PerIndex = std::array<double, 5>;

constexpr int kDevelopmentPass = 1;
constexpr int kRetreatPass = 2;

struct TraditionalModel {
  ModelInputs Inputs;

  // Pillar rows within the AMZ.
  double AMZArea = 0;
  double AMZPillarArea = 0;
  double ExtractionRatio = 0;  // fraction
  double PillarSpanSquare = 0;
  PerRow PillarSpanAlongXcut{};
  PerRow PillarArea{};
  PerRow PillarMinDim{};
  PerRow PillarMaxDim{};
  PerRow PillarStrength{};
  PerRow PillarLoadCapacity{};
  double TotalLBC = 0;

  // Effective AMZ (less leave rows A and B).
  double EffAMZWidth = 0;
  double EffAMZArea = 0;
  double EffAMZLBC = 0;

  // Leave rows C (3) and D (4).
  PerIndex LeaveRowStrength{};
  PerIndex LeaveRowLBC{};
  PerIndex LeaveRowTribLoad{};
  PerIndex LeaveRowExcess{};

  // Barriers.
  PerIndex BarrierStrength{};
  PerIndex BarrierLBC{};

  // Loads on the AMZ.
  double TribLoad = 0;
  double AbutExtent = 0;  // D, project length unit
  double FrontRFactor = 0;
  PerIndex SideRFactor{};
  PerIndex AbutmentLoad{};  // per unit length of gob 2..4
  double FrontAbutWidth = 0;
  double RemnantLength = 0;
  PerPass AMZLoad{};
  PerPass LTRANSBAR{};
  PerPass LTRANSREM{};
  PerPass TOTAL{};

  // Barrier loads per pass and barrier.
  PerPass BarrierTribLoad{};
  PerPass BarrierFrontLoad{};
  PerPass BarrierSideLoad{};
  PerPass BarrierArchLoad{};
  PerPass BarrierSlabLoad{};
  PerPass BarrierTotalLoad{};
  PerPass BarrierSF{};
  PerPass LFBAR{};

  // Remnant barriers between gobs.
  PerIndex RemnantWidth{};
  PerIndex RemnantStrength{};
  PerIndex RemnantOwnLBC{};
  PerIndex RemnantLBC{};
  PerPass RemnantLoad{};
  PerIndex RemnantSF{};  // of the last pass run

  std::string LoadUnitLabel;
  std::string StressUnitLabel;

  // AMZ stability factor per pass (1..2); not cleared between calculations.
  std::array<double, 3> KovraSF{};
  int CalcPass = 0;
};

// Runs pass 1 "Development" (no active gob, no slab cuts) and pass 2 "Retreat"
// (the active gob extent and slab cuts of `calcParms`) on the model's current
// inputs. Clears the pass-indexed results first and sets Inputs.ArchFactor from
// CalcPressureArchFactor. Afterwards everything without a pass index holds pass
// 2's value. Expects inputs that passed ValidateModelInputs.
void RunStabilityCalc(TraditionalModel& model, const ProjectParms& calcParms);

}  // namespace kovra
