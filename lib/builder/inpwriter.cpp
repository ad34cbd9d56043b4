// The model input file writer: header lines, unit conversions and the code grid of each mining step.
#include "lib/builder/inpwriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/numbertext.h"
#include "lib/builder/cellraster.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/elementcounts.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/builder/rastermodel.h"
#include "lib/solver/ownedfile.h"

namespace nemba {
namespace {

// The counts of the case's raster, cut short of its measured pillars; counts set without
// a raster of the case's layout are cut as they stand.
ElementCounts ModelFileCounts(const CKOVRADat& kovra) {
  // Writes the model input file. WriteInpHeader creates the file with "w" and writes
  // FormatInpHeader's text, built from a copy of the material table converted to file units; each
  // WriteInpGrid call then appends one mining step's code grid from RasterizeStep, so the header
  // must be written first. ConvertUnitsForInp turns feet into inches, and EnglishToSI then
  // converts to metres and pascals when CaseUnits is 1; SIToEnglish applies the inverse factors.
  // The nx and ny written in the header come from ModelFileCounts and are stored back into the
  // case, so later grids are formatted at the same size.
  const PanelModel* panel = kovra.stageData.Find<PanelModel>();
  const RasterModel* raster = kovra.stageData.Find<RasterModel>();
  // Raster counts are used only when the stored raster has exactly the case's nx by ny.
  if (panel && panel->layout && raster && raster->dimensions.Columns() == kovra.nx &&
      raster->dimensions.Rows() == kovra.ny)
    return WrittenElementCounts(raster->dimensions, kovra, *panel->layout);
  return CutElementCounts(kovra.nx, kovra.ny);
}

bool WriteText(std::FILE* file, const std::string& text) {
  // A short write counts as failure.
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

constexpr double P = kPascalPerPsi;
constexpr double L = kInchesPerMetre;

// Scales every stress and modulus property of the material table by `factor`.
void ScaleMaterialStresses(MaterialModels& m, double factor) {
  // Bounded by both nMaterials and the table's capacity.
  for (int k = 0; k < m.nMaterials && k < kMaxModelMaterials; ++k) {
    auto& p = m.Props[static_cast<std::size_t>(k)];
    // Type 1 scales properties 0 and 1, type 3 properties 0 and 2, type 5 properties 0 to 2; other
    // types are unchanged.
    switch (m.Type[static_cast<std::size_t>(k)]) {
      case 1:
        p[0] *= factor;
        p[1] *= factor;
        break;
      case 3:
        p[0] *= factor;
        p[2] *= factor;
        break;
      case 5:
        p[0] *= factor;
        p[1] *= factor;
        p[2] *= factor;
        break;
      default:
        break;
    }
  }
}

// EnglishToSI with lengths scaled by `length` and stresses by `stress` (inverse: 1/L, 1/P).
void ScaleToFileUnits(MaterialModels& m, double length, double stress) {
  m.RockModulus *= stress;
  m.LayerThickness *= length;
  for (double* v :
       {&m.SummaryExtractionHeight, &m.SummaryMaxGobWidth, &m.SummaryYieldZone1, &m.SummaryYieldZone2,
        &m.SummaryLaminationThickness, &m.SummaryDepth, &m.SummaryLoadPortion})
    *v *= length;
  m.SummaryCoalModulus *= stress;
  m.SummaryCoalStrength *= stress;
  ScaleMaterialStresses(m, stress);
  m.ElementWidth *= length;
  // The gradient is stress per length, so it takes stress / length.
  m.StressGradient *= stress / length;
  // At most four seams are converted.
  for (int s = 1; s <= m.nSeams && s <= 4; ++s) {
    m.SeamX[s] *= length;
    m.SeamY[s] *= length;
    m.SeamDepthOf[s] *= length;
    m.SeamThickness[s] *= length;
  }
  m.Tolerance *= length;
}

}  // namespace

void ConvertUnitsForInp(MaterialModels& m) {
  // Feet to inches; the stress gradient per foot becomes per inch by dividing by 12.
  m.ElementWidth *= 12.0;
  for (int s = 1; s <= m.nSeams && s <= 4; ++s) {
    m.SeamX[s] *= 12.0;
    m.SeamY[s] *= 12.0;
    m.SeamDepthOf[s] *= 12.0;
    m.SeamThickness[s] *= 12.0;
  }
  m.LayerThickness *= 12.0;
  m.StressGradient /= 12.0;
  // Summary lengths and fault values are converted only with CoalSetFlag 1, which WriteInpHeader
  // sets before this call.
  if (m.CoalSetFlag == 1) {
    for (double* v : {&m.SummaryExtractionHeight, &m.SummaryMaxGobWidth, &m.SummaryAbutmentExtent1,
                      &m.SummaryAbutmentExtent2, &m.SummaryYieldZone1, &m.SummaryYieldZone2,
                      &m.SummaryLaminationThickness, &m.SummaryDepth})
      *v *= 12.0;
    for (double& v : m.FaultValues) v *= 12.0;
  }
  m.OffSeamBlockWidth *= 12.0;
  m.OffSeamOriginX *= 12.0;
  m.OffSeamOriginY *= 12.0;
  m.OffSeamOriginZ *= 12.0;
}

void EnglishToSI(MaterialModels& m) {
  m.UnitCode = 2;
  // Lengths are already in inches here, so dividing by kInchesPerMetre gives metres; stresses go
  // from psi to pascals.
  ScaleToFileUnits(m, 1.0 / L, P);
}

void SIToEnglish(MaterialModels& m) {
  ScaleToFileUnits(m, L, 1.0 / P);
  m.UnitCode = 1;
}

std::string FormatInpHeader(const MaterialModels& m, int sort, int nx, int ny) {
  using kvnm::FormatC;
  // The first line holds only the sort value.
  std::string text = FormatC("%d\n", sort);
  text += FormatC("%12g, %12g, %12g, %3i, %3i, %3i\n", m.RockPoisson, m.RockModulus, m.LayerThickness,
                  m.nSeams, m.UnitCode, m.CoalSetFlag);
  text += FormatC("%12lf, %12lf, %12lf, %12lf, %12lf, %12lf, %12lf, %12lf, %12lf, %12lf, %3i, %3i, %12lf\n",
                  m.SummaryExtractionHeight, m.SummaryCoalModulus, m.SummaryMaxGobWidth,
                  m.SummaryCoalStrength, m.SummaryAbutmentExtent1, m.SummaryAbutmentExtent2,
                  m.SummaryLoadPortion, m.SummaryYieldZone1, m.SummaryYieldZone2,
                  m.SummaryLaminationThickness, m.SummaryFlag1, m.SummaryFlag2, m.SummaryDepth);
  text += FormatC("%3i, %3i\n", m.nMaterials, m.nCoalSets);
  for (int k = 0; k < m.nMaterials && k < kMaxModelMaterials; ++k) {
    const auto& p = m.Props[static_cast<std::size_t>(k)];
    text += FormatC("%3i, %12g, %12g, %12g, %12g, %12g\n", m.Type[static_cast<std::size_t>(k)], p[0], p[1],
                    p[2], p[3], p[4]);
  }
  // The one code range is written once for each coal set.
  for (int k = 0; k < m.nCoalSets; ++k) text += FormatC("%12g, %12g\n", m.CodeRangeFirst, m.CodeRangeLast);
  text += FormatC("%12g, %3i, %3i, %12g\n", m.ElementWidth, nx, ny, m.StressGradient);
  for (int s = 1; s <= m.nSeams && s <= 4; ++s)
    text += FormatC("%18.12g, %18.12g, %18.12g, %18.12g\n", m.SeamX[s], m.SeamY[s], -m.SeamDepthOf[s],
                    m.SeamThickness[s]);
  text += FormatC("%12g, %12g, %7i, %3i, %3i, %3i, %3i, %3i, %3i, %3i, %3i, %3i, %3i\n", m.Omega, m.Tolerance,
                  m.MaxIterations, m.StartingStep, m.nSteps, m.SurfaceEffects, m.OffSeamPlanes,
                  m.TopographicStress, m.SafetyFactors, m.RemoteStrains, m.Energy, m.Fault, m.RoofBending);
  text += FormatC("%3i, %3i, %3i, %3i\n", m.BoundaryNorth, m.BoundaryEast, m.BoundarySouth, m.BoundaryWest);
  // The off-seam and fault lines appear only when their flags are 1.
  if (m.OffSeamPlanes == 1)
    text += FormatC("%7i, %12g, %3i, %3i, %lf, %lf, %lf\n", m.OffSeamBlocks, m.OffSeamBlockWidth,
                    m.OffSeamBlocksX, m.OffSeamBlocksY, m.OffSeamOriginX, m.OffSeamOriginY, m.OffSeamOriginZ);
  if (m.Fault == 1)
    text += FormatC("%3i, %12g, %12g, %12g, %12g\n", m.FaultOrientation, m.FaultValues[0], m.FaultValues[1],
                    m.FaultValues[2], m.FaultValues[3]);
  return text;
}

bool WriteInpHeader(CKOVRADat& kovra, const GobCalibrator& calibrate) {
  const std::filesystem::path path = kovra.CaseFile(kvnm::CaseFolderFile::kModelInput);
  kovra.currentOutputPath = path;
  // Opening with "w" truncates any earlier file.
  OwnedFile file(std::fopen(path.c_str(), "w"));
  if (!file) {
    kovra.WriteErrorToOut("Error in Opening INP File - KOVRA_INP_L1a\n");
    return false;
  }
  if (!SetNembaDefaults(kovra, calibrate)) {
    // The case stops here; a header without its materials must not be left for a reader.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
  }
  // A copy is converted, so the stage data keeps its input units.
  MaterialModels fileModel = kovra.stageData.Get<MaterialModels>();
  fileModel.CoalSetFlag = 1;
  ConvertUnitsForInp(fileModel);
  if (kovra.CaseUnits == 1) EnglishToSI(fileModel);
  const ElementCounts counts = ModelFileCounts(kovra);
  kovra.nx = counts.nx;
  kovra.ny = counts.ny;
  const std::string text = FormatInpHeader(fileModel, kovra.Sort, kovra.nx, kovra.ny);
  // Line 1 is the one whose write is checked; a failure there is reported and the writer goes on.
  const std::size_t firstLineEnd = text.find('\n') + 1;
  if (!WriteText(file.get(), text.substr(0, firstLineEnd)))
    kovra.WriteErrorToOut("Trouble Saving this File - ASF1b\n");
  const bool written = WriteText(file.get(), text.substr(firstLineEnd));
  // release hands the pointer to fclose so OwnedFile does not close it again.
  if (std::fclose(file.release()) != 0 || !written) {
    kovra.WriteErrorToOut("Error in Opening INP File - KOVRA_INP_L1a\n");
    return false;
  }
  return true;
}

RasterMaterials RasterMaterialsOf(const MaterialModels& m) {
  RasterMaterials r;
  r.materialCount = m.nMaterials;
  r.nYZ = m.nYZ;
  // Types past nMaterials are 0; the loop stops at the smaller of both capacities.
  for (int k = 0; k < kMaxModelMaterials && k < kMaxMaterials; ++k)
    r.types[static_cast<std::size_t>(k)] = k < m.nMaterials ? m.Type[static_cast<std::size_t>(k)] : 0;
  r.coalMaterialCount = m.nCoalMaterials;
  // Without defined materials and a code range, coalFirst and coalLast keep RasterMaterials'
  // defaults.
  if (m.MaterialsDefined && m.nCodeRanges > 0) {
    r.coalFirst = static_cast<int>(m.CodeRangeFirst);
    r.coalLast = static_cast<int>(m.CodeRangeLast);
  }
  return r;
}

std::string FormatStepGrid(const CMatrix& codes, int nx, int ny) {
  std::string text;
  // nx codes plus a newline per row.
  text.reserve(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny));
  for (int r = 1; r <= ny; ++r) {
    for (int c = 1; c <= nx; ++c) {
      const char code = codes[r][c];
      // Nul codes are skipped, so such a row comes out shorter than nx.
      if (code != '\0') text += code;
    }
    text += '\n';
  }
  return text;
}

bool WriteInpGrid(CKOVRADat& kovra) {
  const MaterialModels& model = kovra.stageData.Get<MaterialModels>();
  CMatrix codes;
  const RasterStepResult result = RasterizeStep(kovra, RasterMaterialsOf(model), codes);
  if (result == RasterStepResult::kRasterFailed) {
    kovra.WriteErrorToOut("Could not Creat the cell system with material code - KOVRA_N_ACRs_1a\n");
    FreeRaster(kovra);
    return false;
  }
  // Other failures return without a message; every exit path frees the raster.
  if (result != RasterStepResult::kOk) {
    FreeRaster(kovra);
    return false;
  }
  const std::filesystem::path path = kovra.CaseFile(kvnm::CaseFolderFile::kModelInput);
  kovra.currentOutputPath = path;
  // Appends after the header and any earlier step grids.
  OwnedFile file(std::fopen(path.c_str(), "a"));
  if (!file) {
    FreeRaster(kovra);
    kovra.WriteErrorToOut("Error in Opening INP File - KOVRA_INP_L1b\n");
    return false;
  }
  std::string text = FormatStepGrid(codes, kovra.nx, kovra.ny);
  // The grid of step LCOND is followed by one blank line.
  if (kovra.MiningStep == kovra.LCOND) text += '\n';
  const bool written = WriteText(file.get(), text);
  // The raster is freed before the close result is checked.
  FreeRaster(kovra);
  if (std::fclose(file.release()) != 0 || !written) {
    kovra.WriteErrorToOut("Error in Opening INP File - KOVRA_INP_L1b\n");
    return false;
  }
  return true;
}

}  // namespace nemba
