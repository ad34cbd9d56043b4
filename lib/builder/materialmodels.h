// MaterialModels: the laminated model parameters of one case and its table of in-seam materials.
//
// Filled once per case by SetNembaDefaults before the model input header is written, in the
// builder's working units (feet and psi); the header writer converts a copy to the file's
// units. Kept with the case: kovra.stageData.Get<MaterialModels>().
#pragma once

#include <array>
#include <functional>
#include <string>

#include "lib/solver/cnemba3nemba2ddoc.h"

namespace nemba {

class CKOVRADat;

inline constexpr int kMaxModelMaterials = 52;
inline constexpr int kMaxYieldZones = 24;

struct MaterialModels {
  // Rock mass and seam.
  double RockModulus = 0.0;  // psi
  double RockPoisson = 0.25;
  double LayerThickness = 0.0;    // ft
  double CoalModulus = 0.0;       // psi
  double StressGradient = 0.0;    // psi per ft of depth
  double SeamDepth = 0.0;         // ft
  double ExtractionHeight = 0.0;  // ft
  double PlasticModulus = 0.0;
  double ElementWidth = 0.0;         // ft
  double CoalStrength = 0.0;         // psi
  std::array<double, 5> GobWidth{};  // [2] active, [3] first side, [4] second side; ft
  double GobInitialModulus = 0.0;
  double GobUpperStress = 0.0;
  double GobHeightFactor = 0.0;
  double CoalPoisson = 0.0;
  double GobPoisson = 0.0;
  // Flow control and switches.
  double Omega = 0.0;
  double Tolerance = 0.0;  // written as is (inches in an English file)
  int MaxIterations = 0;
  int StartingStep = 0;
  int nSteps = 0;
  int SafetyFactors = 0;
  int SurfaceEffects = 0, OffSeamPlanes = 0, TopographicStress = 0, RemoteStrains = 0, Energy = 0, Fault = 0,
      RoofBending = 0;
  int BoundaryNorth = 0, BoundaryEast = 0, BoundarySouth = 0, BoundaryWest = 0;
  // Off-seam and fault blocks (never switched on).
  int OffSeamBlocks = 0, OffSeamBlocksX = 0, OffSeamBlocksY = 0;
  double OffSeamBlockWidth = 0.0, OffSeamOriginX = 0.0, OffSeamOriginY = 0.0, OffSeamOriginZ = 0.0;
  int FaultOrientation = 0;
  std::array<double, 4> FaultValues{};
  // Seams, slots 1..4.
  int nSeams = 0;
  std::array<double, 5> SeamX{}, SeamY{}, SeamDepthOf{}, SeamThickness{};
  int UnitCode = 0;  // 1 inches and psi, 2 metres and pascals (set by the header writer)
  int CoalSetFlag = 0, nCoalSets = 0, nCodeRanges = 0;
  double CodeRangeFirst = 0.0, CodeRangeLast = 0.0;
  // The model summary line of the file (skipped by the reader).
  double SummaryExtractionHeight = 0.0, SummaryCoalModulus = 0.0, SummaryMaxGobWidth = 0.0,
         SummaryCoalStrength = 0.0, SummaryAbutmentExtent1 = 0.0, SummaryAbutmentExtent2 = 0.0,
         SummaryLoadPortion = 0.0, SummaryYieldZone1 = 0.0, SummaryYieldZone2 = 0.0,
         SummaryLaminationThickness = 0.0, SummaryDepth = 0.0;
  int SummaryFlag1 = 0, SummaryFlag2 = 0;
  // Gob calibration results: final moduli by gob number ([2..4]) and load fractions by gob k ([1..3]).
  std::array<double, 5> GobFinalModulus{};
  std::array<double, 4> GobLoadFraction{};
  // Material table: material m at index m - 1.
  int nYZ = 0;
  int nMaterials = 0;
  int nCoalMaterials = 0;
  int nGobMaterials = 0;
  int nRequiredCoal = 0;
  bool MaterialsDefined = false;
  std::array<int, kMaxModelMaterials> Type{};
  std::array<std::array<double, 5>, kMaxModelMaterials> Props{};  // p1..p5 at [0..4]
};

// Runs one gob calibration on a prepared document; returns CalcGobModulus's result.
// Tests replace it to inject a response.
using GobCalibrator = std::function<int(CNemba3Nemba2DDoc&)>;
GobCalibrator DefaultGobCalibrator();

// Fills every parameter and the material table of the case (grid size, layout and
// calibration must be set); calibrates the three gobs. false after a message when the
// coal materials cannot be defined or a gob calibration failed: the case cannot go on.
bool SetNembaDefaults(CKOVRADat& kovra, const GobCalibrator& calibrate = DefaultGobCalibrator());

// Steps of SetNembaDefaults, public for tests.
bool DefineCoalProperties(CKOVRADat& kovra, MaterialModels& model);
bool DefineGobProperties(CKOVRADat& kovra, MaterialModels& model, const GobCalibrator& calibrate);
bool CalcFinalGobModulus(CKOVRADat& kovra, MaterialModels& model, const GobCalibrator& calibrate);
void CountMaterials(MaterialModels& model);
void PoissonToShear(MaterialModels& model);

// Number of yield zones for the largest half pillar dimension, the yield zone width and the
// grid size (all feet): rnd(half / g) when half > yz, else rnd(1.5 yz / g); at most 24.
int YieldZoneCount(double half, double yieldZoneWidth, double gridSize);
// Peak stress of an elastic-plastic yield-zone material at distance x from the rib.
double YieldZonePeakStress(double x, double extractionHeight, double coalStrength);
// Share of the overburden load a gob of width w carries at depth H and abutment angle
// (degrees): (w - d) / w when 2 d < w, else w / (4 d), d = H tan(angle).
double GobLoadFraction(double width, double depth, double abutmentAngleDeg);

}  // namespace nemba
