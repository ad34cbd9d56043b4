// Material models of a case: model parameters, coal and yield-zone materials, calibrated gob materials.
#include "lib/builder/materialmodels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/numbertext.h"
#include "lib/builder/cellraster.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/gobcalibrationfailure.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/builder/planegeometry.h"

namespace nemba {
namespace {

constexpr double kRockModulusPsi = 3000000.0;
constexpr double kCoalModulusPsi = 300000.0;
constexpr double kMinGobWidthFt = 50.0;
constexpr double kDegToRad = 0.017453292519943278;
// The abutment angles the program takes for a gob, and how many angles a failed calibration
// tries (each a whole calibration) for the one it names.
constexpr double kLeastAbutmentAngleDeg = 10.0;
constexpr double kGreatestAbutmentAngleDeg = 90.0;
constexpr int kAngleTries = 10;

void SetMaterial(MaterialModels& m, int material, int type, std::array<double, 5> props) {
  m.Type[static_cast<std::size_t>(material - 1)] = type;
  m.Props[static_cast<std::size_t>(material - 1)] = props;
}

void DeleteScratchFiles(const CNemba3Nemba2DDoc& doc) {
  std::error_code ignored;
  std::filesystem::remove(doc.LogPath(), ignored);
  std::filesystem::remove(doc.ErrorPath(), ignored);
}

// The one-row model of gob `gob` (2..4) of the case, aiming at `goalStress` (psi).
std::unique_ptr<CNemba3Nemba2DDoc> CalibrationDoc(const CKOVRADat& kovra, const MaterialModels& m, int gob,
                                                  double goalStress) {
  auto doc = std::make_unique<CNemba3Nemba2DDoc>();
  doc->unitCode = 0;
  // The scratch files belong to this case alone: in its own folder, never beside the
  // case file where every case of the file would share them.
  doc->prefix = kovra.CaseFilePrefix().string();
  doc->E = m.RockModulus;
  doc->nu = 0.25;
  doc->t = m.LayerThickness;
  doc->gradient = m.StressGradient;
  doc->H = m.SeamDepth;
  doc->h = m.ExtractionHeight;
  doc->sigma0 = m.SeamDepth * m.StressGradient;
  doc->coalModulus = m.CoalModulus;
  doc->coalPlasticModulus = m.PlasticModulus;
  doc->elementWidth = m.ElementWidth;
  doc->coalStrength = m.CoalStrength;
  doc->gobWidth = m.GobWidth[gob];
  doc->gobInitialModulus = m.GobInitialModulus;
  doc->gobPeakStress = m.GobUpperStress;
  doc->gobHeightFactor = m.GobHeightFactor;
  doc->goalStress = goalStress;
  return doc;
}

// One calibration run; its scratch files are removed whatever came of it.
int Calibrate(CNemba3Nemba2DDoc& doc, const GobCalibrator& calibrate) {
  const int result = calibrate(doc);
  doc.CloseFiles();
  DeleteScratchFiles(doc);
  return result;
}

GobCalibrationLoad LoadOf(const CKOVRADat& kovra, const MaterialModels& m, int gob) {
  return {gob, m.GobWidth[gob], kovra.H, m.StressGradient, kovra.AbutAngle[gob], gob <= kovra.LCOND};
}

double TypedAngle(double degrees) {
  return std::round(degrees * 100.0) / 100.0;
}

// The abutment angle nearest the case's own, to two decimals, at which the gob's goal comes
// within `boundStress`, the stress of the softest or stiffest gob the calibration reached, and
// the calibration then computes (tried, for the search settles near the bound less surely).
std::optional<double> AngleThatComputes(const CKOVRADat& kovra, const MaterialModels& m, int gob,
                                        bool belowSoftest, double boundStress,
                                        const GobCalibrator& calibrate) {
  const GobCalibrationLoad load = LoadOf(kovra, m, gob);
  const std::optional<double> exact = AbutmentAngleForGoal(load, boundStress);
  if (!exact) return std::nullopt;
  // A larger angle leaves the gob less load.
  double angle = belowSoftest ? std::floor(*exact * 100.0) / 100.0 : std::ceil(*exact * 100.0) / 100.0;
  for (int tried = 0; tried < kAngleTries; ++tried) {
    angle = TypedAngle(angle);
    if (angle < kLeastAbutmentAngleDeg || angle > kGreatestAbutmentAngleDeg) return std::nullopt;
    const std::unique_ptr<CNemba3Nemba2DDoc> doc = CalibrationDoc(kovra, m, gob, load.GoalStressAt(angle));
    if (Calibrate(*doc, calibrate) >= 0) return angle;
    angle += belowSoftest ? -0.01 : 0.01;
  }
  return std::nullopt;
}

// What the calibration of gob `gob`, whose goal lay out of reach (its document `doc`), asks of
// the gob's abutment angle.
std::string OutOfReachCauseOf(const CKOVRADat& kovra, const MaterialModels& m, int gob,
                              const CNemba3Nemba2DDoc& doc, const GobCalibrator& calibrate) {
  const bool belowSoftest = doc.goalStress < doc.boundStress;
  return OutOfReachCause(LoadOf(kovra, m, gob), belowSoftest,
                         AngleThatComputes(kovra, m, gob, belowSoftest, doc.boundStress, calibrate));
}

}  // namespace

int YieldZoneCount(double half, double yieldZoneWidth, double gridSize) {
  const double zones = half > yieldZoneWidth ? half / gridSize : 1.5 * yieldZoneWidth / gridSize;
  return static_cast<int>(std::min<double>(RoundDecimal(0, zones), kMaxYieldZones));
}

double YieldZonePeakStress(double x, double extractionHeight, double coalStrength) {
  return (0.64 + 2.16 * x / extractionHeight) * coalStrength;
}

double GobLoadFraction(double width, double depth, double abutmentAngleDeg) {
  const double d = depth * std::tan(abutmentAngleDeg * kDegToRad);
  return 2.0 * d < width ? (width - d) / width : width / (4.0 * d);
}

GobCalibrator DefaultGobCalibrator() {
  return [](CNemba3Nemba2DDoc& doc) { return doc.CalcGobModulus(); };
}

void CountMaterials(MaterialModels& m) {
  m.nMaterials = 2 * m.nYZ + 4;
  m.nRequiredCoal = 2 * m.nYZ + 1;
  m.nCoalMaterials = 0;
  m.nGobMaterials = 0;
  int k = 0;
  for (; k < m.nMaterials && m.Type[k] >= 1 && m.Type[k] <= 3; ++k) {
    if (m.Props[k][0] != 0.0) ++m.nCoalMaterials;
  }
  for (; k < m.nMaterials && m.Type[k] >= 4 && m.Type[k] <= 6; ++k) {
    if (m.Props[k][0] != 0.0) ++m.nGobMaterials;
  }
  m.MaterialsDefined = m.nCoalMaterials > 0 || m.nGobMaterials > 0;
}

void PoissonToShear(MaterialModels& m) {
  for (int k = 0; k < kMaxModelMaterials; ++k) {
    if (m.Type[k] == 1 || m.Type[k] == 6) m.Props[k][1] = m.Props[k][0] / ((m.Props[k][1] + 1.0) * 2.0);
  }
}

bool DefineCoalProperties(CKOVRADat& kovra, MaterialModels& m) {
  const GridSizeData& grid = kovra.stageData.Get<PanelModel>().grid;
  m.nCoalSets = 1;
  double half = std::max(0.0, kovra.XC / 2.0);
  for (int k = 1; k <= kovra.NE - 1; ++k) half = std::max(half, kovra.ECTR[k] / 2.0);
  if (kovra.LCOND >= 3) half = std::max(half, kovra.WBAR[3] / 2.0);
  if (kovra.LCOND == 4) half = std::max(half, kovra.WBAR[4] / 2.0);
  m.nYZ = m.ElementWidth > 0.0 ? YieldZoneCount(half, grid.YieldZoneWidth, m.ElementWidth) : 0;
  CountMaterials(m);
  if (!(m.ExtractionHeight > 0.0)) {
    kovra.WriteErrorToOut("Extraction Thickness should be greater than 0 - KN_DCP_1a");
    return false;
  }
  if (!(m.ElementWidth > 0.0)) {
    kovra.WriteErrorToOut("Element Width should be greater than 0 - KN_DCP_2a");
    return false;
  }
  if (m.PlasticModulus < 0.0) {
    kovra.WriteErrorToOut("Coal Plastic Modulus should be greater than 0 - KN_DCP_3a");
    return false;
  }
  m.nCodeRanges = 1;
  m.CodeRangeFirst = 1.0;
  m.CodeRangeLast = 2.0 * m.nYZ + 1.0;
  SetMaterial(m, 1, 1, {m.CoalModulus, m.CoalPoisson, 0.0, 0.0, 0.0});
  const double w = m.ElementWidth;
  for (int z = 0; z < m.nYZ; ++z) {
    const double x1 = (2 * m.nYZ - 1 - 2 * z) * 0.5 * w;
    const double x2 = (3 * m.nYZ - 2 - 3 * z) / 3.0 * w;
    const double s1 = YieldZonePeakStress(x1, m.ExtractionHeight, m.CoalStrength);
    const double s2 = YieldZonePeakStress(x2, m.ExtractionHeight, m.CoalStrength);
    SetMaterial(m, 2 * z + 2, 3, {s1, s1 / m.CoalModulus, m.PlasticModulus, m.CoalPoisson, 0.0});
    SetMaterial(m, 2 * z + 3, 3, {s2, s2 / m.CoalModulus, m.PlasticModulus, m.CoalPoisson, 0.0});
  }
  m.MaterialsDefined = true;
  PoissonToShear(m);
  CountMaterials(m);
  return true;
}

bool CalcFinalGobModulus(CKOVRADat& kovra, MaterialModels& m, const GobCalibrator& calibrate) {
  const GridSizeData& grid = kovra.stageData.Get<PanelModel>().grid;
  CountMaterials(m);
  const double widest = grid.CalibGobWidth;
  // A gob that the loading condition does not have is calibrated with the widest gob.
  for (int gob = 2; gob <= 4; ++gob) {
    if (gob > kovra.LCOND) m.GobWidth[gob] = widest;
    m.GobWidth[gob] = std::max(m.GobWidth[gob], kMinGobWidthFt);
  }
  std::vector<std::string> causes;  // one for each gob out of reach, then one for all unsettled
  std::vector<int> unsettled;
  for (int k = 1; k <= 3; ++k) {
    const int gob = k + 1;
    const double fraction = GobLoadFraction(m.GobWidth[gob], kovra.H, kovra.AbutAngle[gob]);
    m.GobLoadFraction[k] = fraction;
    // Once a gob has failed, a gob the panel does not have would only be named in the
    // message, for inputs its user never sees.
    const bool failedBefore = !causes.empty() || !unsettled.empty();
    if (failedBefore && gob > kovra.LCOND) continue;
    const std::unique_ptr<CNemba3Nemba2DDoc> doc =
        CalibrationDoc(kovra, m, gob, kovra.H * m.StressGradient * fraction);
    const int result = Calibrate(*doc, calibrate);
    if (result < 0 && !IsInputFailure(result)) {
      kovra.WriteErrorToOut(InternalFailureMessage(result));
      return false;
    }
    if (result == kGobBracketLimit) causes.push_back(OutOfReachCauseOf(kovra, m, gob, *doc, calibrate));
    if (result < 0 && result != kGobBracketLimit) unsettled.push_back(gob);
    // After a failed gob the later gobs are calibrated only for the message, which names the
    // inputs of every gob that fails; their moduli stay 0.
    if (result < 0 || failedBefore) continue;
    m.GobFinalModulus[gob] = doc->resultModulus;
    if (!(m.GobFinalModulus[gob] > 0.0)) {
      kovra.WriteErrorToOut("Gob material fail to be defined");
      return false;
    }
  }
  if (causes.empty() && unsettled.empty()) return true;
  if (!unsettled.empty()) {
    std::vector<int> named;
    for (const int gob : unsettled)
      if (gob <= kovra.LCOND) named.push_back(gob);
    causes.push_back(UnsettledCause(named, m.LayerThickness, kovra.CaseUnits == 1));
  }
  kovra.WriteErrorToOut(FailedCalibrationMessage(causes));
  return false;
}

bool DefineGobProperties(CKOVRADat& kovra, MaterialModels& m, const GobCalibrator& calibrate) {
  const bool calibrated = CalcFinalGobModulus(kovra, m, calibrate);
  m.nGobMaterials = 3;
  for (int k = 1; k <= 3; ++k) {
    SetMaterial(
        m, m.nCoalMaterials + k, 5,
        {m.GobInitialModulus, m.GobFinalModulus[k + 1], m.GobUpperStress, m.GobHeightFactor, m.GobPoisson});
  }
  CountMaterials(m);
  return calibrated;
}

bool SetNembaDefaults(CKOVRADat& kovra, const GobCalibrator& calibrate) {
  if (!SetRasterDimensions(kovra)) return false;
  const GridSizeData& grid = kovra.stageData.Get<PanelModel>().grid;
  MaterialModels& m = kovra.stageData.Get<MaterialModels>();
  m = MaterialModels{};
  m.GobHeightFactor = 1.0;
  m.GobPoisson = 0.33;
  for (int gob = 2; gob <= 4; ++gob)
    m.GobWidth[gob] = grid.GobMaterialWidth[gob] == 0.0 ? grid.CalibGobWidth : grid.GobMaterialWidth[gob];

  m.RockModulus = kRockModulusPsi;
  m.LayerThickness = grid.LayerThickness;
  m.CoalModulus = kCoalModulusPsi;
  m.StressGradient = kovra.UnitWeight;
  m.SeamDepth = kovra.H;
  m.ExtractionHeight = kovra.HHCapRk;
  m.PlasticModulus = 0.0;
  m.ElementWidth = kovra.GridSize;
  m.CoalStrength = kovra.CoalStrength;
  m.GobInitialModulus = 100.0;
  m.GobUpperStress = 4000.0;
  m.CoalPoisson = 0.33;
  m.Omega = 1.65;
  m.Tolerance = 1e-5;
  m.MaxIterations = 2000000;
  m.StartingStep = 1;
  m.nSteps = kovra.LCOND == 1 ? 1 : 2;
  m.SafetyFactors = 1;
  m.BoundaryNorth = m.BoundaryEast = m.BoundarySouth = m.BoundaryWest = 1;
  m.FaultOrientation = 1;
  m.nSeams = 1;
  m.SeamDepthOf[1] = kovra.H;
  m.SeamThickness[1] = kovra.HHCapRk;
  m.UnitCode = 1;
  m.CoalSetFlag = 1;
  m.nCoalSets = 1;
  m.nCodeRanges = 1;
  m.SummaryExtractionHeight = kovra.HHCapRk;
  m.SummaryCoalModulus = m.CoalModulus;
  m.SummaryMaxGobWidth = grid.CalibGobWidth;
  m.SummaryCoalStrength = kovra.CoalStrength;
  m.SummaryAbutmentExtent1 = m.SummaryAbutmentExtent2 = grid.AbutmentLoadExtent;
  m.SummaryLoadPortion = 0.9;
  m.SummaryYieldZone1 = m.SummaryYieldZone2 = grid.YieldZoneWidth;
  m.SummaryLaminationThickness = grid.LayerThickness;
  m.SummaryFlag1 = m.SummaryFlag2 = 1;
  m.SummaryDepth = kovra.H;

  if (!DefineCoalProperties(kovra, m)) return false;
  m.GobFinalModulus = {};
  return DefineGobProperties(kovra, m, calibrate);
}

}  // namespace nemba
