// Converts English results to the report units and rounds stability factors for printing.
#include "app/engine/outputunits.h"

#include <cmath>
#include <string>

#include "app/project/unitfactors.h"
#include "app/shell/labeltables.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// Pounds in a short ton: with tons chosen, a load of 50000 lb is divided down to 25.
constexpr double kLbsPerTon = 2000;
// One 144th, so multiplying a strength of 144000 psf by it gives 1000 psi.
constexpr double kPsiPerPsf = 0.006944444444444444;
constexpr int kLoadUnitsTons = 1;
constexpr int kStressUnitsPsi = 0;

// Divides every load of the model in place, across passes p 1..2, the four k entries and sides b
// 3..4, as the model indexes them. Lower indexes are left as they are.
void DivideLoads(TraditionalModel& m, double divisor) {
  auto divide = [divisor](double& v) { v /= divisor; };
  divide(m.TribLoad);
  divide(m.TotalLBC);
  for (int g = 2; g <= 4; ++g) divide(m.AbutmentLoad[g]);
  for (int p = 1; p <= 2; ++p) {
    for (int k = 1; k <= 4; ++k) {
      divide(m.LTRANSBAR[p][k]);
      divide(m.LTRANSREM[p][k]);
      divide(m.AMZLoad[p][k]);
      divide(m.TOTAL[p][k]);
    }
    for (int b = 3; b <= 4; ++b) {
      for (PerPass* loads : {&m.BarrierSlabLoad, &m.BarrierArchLoad, &m.BarrierTribLoad, &m.BarrierFrontLoad,
                             &m.BarrierSideLoad, &m.BarrierTotalLoad, &m.LFBAR, &m.RemnantLoad})
        divide((*loads)[p][b]);
    }
  }
  for (int b = 3; b <= 4; ++b) {
    for (PerIndex* loads :
         {&m.BarrierLBC, &m.LeaveRowLBC, &m.LeaveRowTribLoad, &m.LeaveRowExcess, &m.RemnantLBC})
      divide((*loads)[b]);
  }
  // Rows stop at 9, the most the row tables hold. A row count of 0 or less divides no pillar
  // capacity.
  for (int i = 1; i <= m.Inputs.PillarRowCount && i <= 9; ++i) divide(m.PillarLoadCapacity[i]);
}

// Strengths are multiplied rather than divided, so the factor passed must already be the
// psf-to-psi ratio.
void ScaleStrengths(TraditionalModel& m, double factor) {
  for (int i = 1; i <= m.Inputs.PillarRowCount && i <= 9; ++i) m.PillarStrength[i] *= factor;
  for (int b = 3; b <= 4; ++b) {
    m.BarrierStrength[b] *= factor;
    m.LeaveRowStrength[b] *= factor;
  }
}

}  // namespace

int ConvertOutputUnits(TraditionalModel& model, int outputStrUnits) {
  const auto& labels = UnitLabels[UnitSystem::kEnglish];
  // Metric results keep their computed values; only the two labels change, and no conversion runs.
  if (model.Inputs.Units != UnitSystem::kEnglish) {
    model.LoadUnitLabel = std::string(UnitLabels[UnitSystem::kMetric][UnitQuantity::kLoad]);
    model.StressUnitLabel = std::string(UnitLabels[UnitSystem::kMetric][UnitQuantity::kStressSmall]);
    return 0;
  }
  if (model.Inputs.LoadUnitsOption == kLoadUnitsTons) {
    model.LoadUnitLabel = std::string(labels[UnitQuantity::kLoadTons]);
    DivideLoads(model, kLbsPerTon);
  } else {
    model.LoadUnitLabel = std::string(labels[UnitQuantity::kLoad]);
  }
  // Any value other than 0 keeps the strengths as computed and only chooses the other label.
  if (outputStrUnits == kStressUnitsPsi) {
    model.StressUnitLabel = std::string(labels[UnitQuantity::kStrength]);
    ScaleStrengths(model, kPsiPerPsf);
  } else {
    model.StressUnitLabel = std::string(labels[UnitQuantity::kStressSmall]);
  }
  return 0;
}

float RoundSF(double value, int roundKOVRASF) {
  const float v = static_cast<float>(value);
  // The double is first narrowed to a float, so it is rounded as the float value, not the original
  // double.
  if (roundKOVRASF == SFRounding::kRoundTwoDecimals) return static_cast<float>(RoundHalfEven(v, 2));
  if (roundKOVRASF == SFRounding::kTruncateTwoDecimals) {
    // The product is a float, as the factor is: 1.15 truncates to 1.15, not 1.14.
    const float hundredths = std::trunc(v * 100.0f);
    // std::trunc cuts toward zero, so -1.239 gives -1.23, not -1.24. The division is done in
    // double before narrowing back to float.
    return static_cast<float>(hundredths / 100.0);
  }
  return v;
}

}  // namespace kovra
