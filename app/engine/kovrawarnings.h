// The warnings and advisory notes of the stability-factor page: when each holds and its texts.
//
// Warnings 1 to 7 compare the panel's stability factors with the levels the
// case-history data base links to a higher risk of pillar failure at its depth;
// notes 8 to 14 tell when inputs differ from those the data base was analysed
// with. All quantities are singles; depths and widths are judged in feet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/engine/traditionalmodel.h"
#include "app/project/projectparms.h"

namespace kovra {

// The singles the warning rules compare.
struct WarningQuantities {
  std::array<float, 3> SF{};  // printed AMZ factor of pass 1..2 (RoundSF)
  float DepthFt = 0;          // H in feet
  float PanelWidthFt = 0;     // Wp in feet
  float WidthToHeight = 0;    // mean pillar width over entry height
  float SlidingLimit = 0;     // RoundSF(1.5 - 0.2 (H - 650) / 350), the warning-B limit
  float BSFmin = 10000;       // smallest barrier factor printed on the page
  int LoadCond = 1;           // model loading condition 1..4
};

// The quantities of a calculation: `bsfMin` as the page computed it.
WarningQuantities ComputeWarningQuantities(const TraditionalModel& model, const ProjectParms& calcParms,
                                           int roundKOVRASF, float bsfMin);

struct KovraWarning {
  int Number = 0;        // 1..14, the order of the page
  std::string PageText;  // written on page 1, wrapped
  std::string Message;   // the warnings text of warnings 1..7; empty for notes
};

// Every warning and note that holds, in page order. `units` is the project's
// unit system; `archFactorUsed` the pressure-arch factor of the calculation.
std::vector<KovraWarning> KovraWarnings(const WarningQuantities& q, const ProjectParms& calcParms, int units,
                                        float archFactorUsed);

}  // namespace kovra
