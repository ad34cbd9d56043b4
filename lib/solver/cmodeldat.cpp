// The library's one model object and its reset between cases.
#include "lib/solver/cmodeldat.h"

namespace nemba {

// Slot 0 is unused, and every record starts value-initialized to zero; only pillar 1 gets a
// location.
std::array<LmsPillar, kMaxLmsPillars + 1> DefaultLmsPillars() {
  std::array<LmsPillar, kMaxLmsPillars + 1> table{};
  table[1].i = 200;
  table[1].j = 158;
  return table;
}

CModelDat& GlobalModelDat() {
  // A function-local static is initialized on the first call only, so every caller of
  // GlobalModelDat shares the one model.
  static CModelDat* const model = new CModelDat();  // never deleted: it lives to process end
  return *model;
}

void FreeModelData() {
  FreeModelData(GlobalModelDat());
}

void FreeModelData(CModelDat& model) {
  // A FreeModelData stage set in model.stages takes over the whole reset; with none set,
  // ClearModelData does it.
  if (model.stages.FreeModelData) {
    model.stages.FreeModelData(model);
  } else {
    ClearModelData(model);
  }
}

void ClearModelData(CModelDat& m) {
  // Both code cubes and every result cube are emptied; paths, result file labels, unit factors and
  // stages are left as they are.
  for (CCube* cube : {&m.codes, &m.previousCodes}) cube->Clear();
  for (DCube* cube :
       {&m.convergence, &m.totalStress, &m.overburdenStressCube, &m.surfaceStress, &m.multiSeamStressA,
        &m.multiSeamStressB, &m.elementStrainSF, &m.pillarStrainSF, &m.pillarStressSF, &m.pillarStrength,
        &m.pillarArea, &m.pillarLoad, &m.offSeamStress, &m.offSeamDisplacement, &m.offSeamXSlope,
        &m.offSeamYSlope, &m.offSeamXStrain, &m.offSeamYStrain}) {
    cube->Clear();
  }
  m.solverData.Clear();
  m.handOver.Clear();
  // Value-initialization sets every summary column and every zone pillar result back to zero.
  m.results = KovraResults{};
  m.startTime = 0;
  m.loadCondition = m.nSteps = m.nEntries = 0;
  m.title.clear();
  m.nSeams = m.unitCode = m.coalSetFlag = m.nMaterials = m.nCoalSets = 0;
  m.E = m.nu = m.t = m.lambda = 0.0;
  m.materials = {};
  m.stressGradient = m.overburdenStress = m.w = 0.0;
  m.nx = m.ny = 0;
  m.seamX = m.seamY = m.seamZ = m.seamThickness = {};
  m.omega = m.convergenceCriterion = 0.0;
  m.maxIterations = m.startingStep = 0;
  m.surfaceEffects = m.topographicStress = m.remoteStrains = m.safetyFactors = 0;
  m.energy = m.roofBending = m.offSeamPlanesSelected = m.offSeamStressPlanes = 0;
  m.nOffSeamBlocks = m.nOffSeamBlocksX = m.nOffSeamBlocksY = 0;
  m.offSeamOriginX = m.offSeamOriginY = m.offSeamBlockWidth = 0.0;
  m.offSeamDepth = {};
  m.offSeamNameLine.clear();
  m.offSeamUnitLine.clear();
  m.fault = m.faultOrientation = m.faultFirstX = m.faultLastX = m.faultFirstY = m.faultLastY = 0;
  m.boundaryNorth = m.boundaryEast = m.boundarySouth = m.boundaryWest = 0;
  m.nLmsPillars = 0;
  // The pillar table goes back to its defaults rather than to zeros, so pillar 1 keeps its
  // location (200, 158) while the count returns to 0.
  m.lmsPillars = DefaultLmsPillars();
  m.profiles = {};
}

}  // namespace nemba
