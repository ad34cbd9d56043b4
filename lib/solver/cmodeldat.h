// CModelDat: everything the laminated solver knows about one case, and the library's one instance.
//
// The run loop fills the paths, then the case goes through ReadInputFile (the ".INP"),
// WriteOutputHeader (the input echo in the case ".OUT"), the hand-over from the panel model,
// the solution, the summary line, and FreeModelData, which returns the model to its empty
// state so that the next case starts clean. Units are those of the model input
// (unit code 1: feet and psi in the file, inches and psi inside the solver; 2: metres and
// pascals). Seam arrays are indexed 1..nSeams, materials by material number - 1.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/casefolderfiles.h"
#include "lib/solver/arrays.h"
#include "lib/solver/materialcount.h"
#include "lib/solver/recordstore.h"
#include "lib/solver/solverstages.h"

namespace nemba {

inline constexpr int kMaxSeams = 4;
inline constexpr int kMaxSteps = 200;
inline constexpr std::size_t kMaxTitleLength = 2000;
inline constexpr int kDetailLevels = 4;

// One row of the material table: the type 1..6 and its properties p[1]..p[5]
// (their meaning by type: 1 linear elastic coal, 2 strain-softening coal, 3 elastic-plastic
// coal, 4 bi-linear hardening gob, 5 strain-hardening gob, 6 linear elastic gob).
struct Material {
  int type = 0;
  std::array<double, 6> p{};  // p[0] unused
};

// Run times and counts of one seam's current step (records 1..4) or of the whole run (0).
struct SolverProfile {
  double topographicSeconds = 0.0;
  std::int64_t offSeamSeconds = 0;
  std::array<int, kDetailLevels> solutionLoops{};
  std::array<int, kDetailLevels> sorIterations{};
  std::array<std::int64_t, kDetailLevels> sorSeconds{};
  std::array<std::int64_t, kDetailLevels> surfaceSeconds{};
  std::array<std::int64_t, kDetailLevels> interseamSeconds{};
};

// Strength, area and loads of a barrier or remnant zone pillar.
struct ZonePillarResult {
  double Strength = 0.0;
  double Area = 0.0;
  double Load_Dev = 0.0;
  double Load_Ret = 0.0;
};

// The results that go into a case's summary line, named after its columns; 0 where the
// loading condition produces none.
struct KovraResults {
  double AMZ_SF_Dev = 0.0, AMZ_SF_Ret = 0.0;
  double BP3_SF_Dev = 0.0, BP3_SF_Ret = 0.0;
  double BP4_SF_Dev = 0.0, BP4_SF_Ret = 0.0;
  double RP3_SF_Dev = 0.0, RP3_SF_Ret = 0.0;
  double RP4_SF_Dev = 0.0, RP4_SF_Ret = 0.0;
  std::array<double, 10> PillarStrength{};  // [1..9]: Pillar1_Strength .. Pillar9_Strength
  ZonePillarResult BP3, BP4, RP3, RP4;
  double LP3_Strength = 0.0, LP4_Strength = 0.0;
};

inline constexpr int kMaxLmsPillars = 5;

// A local mine stiffness pillar: the pillar of seam 1 that holds element (i, j),
// and what mining it out does (stress unit, length unit).
struct LmsPillar {
  int i = 0, j = 0;
  double initialStress = 0.0, initialDisplacement = 0.0;  // mean sigma and u before it is mined
  double finalStress = 0.0, finalDisplacement = 0.0;      // the same over its elements once mined out
  double mineStiffness = 0.0;                             // stress change over displacement change
  double pillarStiffness = 0.0;  // steepest slope of its mean stress-strain curve over seam 1's thickness
};

// The table of [1..5] with every record zero and pillar 1 at the solver's
// default location, element (200, 158).
std::array<LmsPillar, kMaxLmsPillars + 1> DefaultLmsPillars();

class CModelDat {
public:
  CModelDat() = default;
  CModelDat(const CModelDat&) = delete;
  CModelDat& operator=(const CModelDat&) = delete;

  // --- Run bookkeeping.
  std::int64_t startTime = 0;  // seconds since the epoch, stored just before Solve
  int loadCondition = 0;       // 1..4, from the panel model
  int nSteps = 0;              // mining steps ("NUMBER OF NEW STEPS"), at most 200
  int nEntries = 0;            // entries of the panel, from the panel model

  // --- Results and the hand-over from the panel model. The hand-over tables (pillar
  // sites, zone cell lists, entry and zone end cells) are records of their own in `handOver`.
  KovraResults results;
  RecordStore handOver;

  // --- Paths. The run loop sets inputPath, inputFileName and baseName.
  std::filesystem::path caseFolder;         // folder of the case's files
  std::filesystem::path inputPath;          // the ".INP"
  std::string inputFileName;                // base name and ".INP"
  std::string baseName;                     // the case's base name
  std::filesystem::path reportPath;         // caseFolder / base ".OUT"
  std::filesystem::path elementResultPath;  // caseFolder / base ".f1"
  std::string offSeamDisplacementFile;      // base ".of" and the grid number
  std::string offSeamStressFile;            // base ".sms"

  // --- Title: the first line of the model input with its line end (the case's Sort number).
  std::string title;

  // --- Rock mass and sizes.
  int nSeams = 0;       // 1..4
  int unitCode = 0;     // 0 in/psi, 1 ft/psi, 2 m/Pa, 3 m/MPa
  int coalSetFlag = 0;  // 1: the input holds coal-set lines, which are skipped
  int nMaterials = 0;   // 1..52
  int nCoalSets = 0;
  double E = 0.0;       // rock mass modulus of elasticity
  double nu = 0.0;      // rock mass Poisson's ratio
  double t = 0.0;       // lamination (layer) thickness
  double lambda = 0.0;  // sqrt(t^2 / (12 (1 - nu^2))), stored rounded to single precision

  // --- Material table, by material number - 1.
  std::array<Material, kMaxMaterials> materials{};

  // --- Grid and seams.
  double stressGradient = 0.0;    // vertical stress per unit depth
  double overburdenStress = 0.0;  // working value -(gradient * Z) of the seam being set up
  int nx = 0;                     // elements along X
  int ny = 0;                     // elements along Y
  double w = 0.0;                 // element width (square elements)
  std::array<double, kMaxSeams + 1> seamX{}, seamY{}, seamZ{}, seamThickness{};  // [1..4]

  // --- Flow control and switches.
  double omega = 0.0;                 // over-relaxation factor
  double convergenceCriterion = 0.0;  // displacement tolerance of the SOR solver
  int maxIterations = 0;
  int startingStep = 0;  // echoed only
  int surfaceEffects = 0;
  int topographicStress = 0;
  int remoteStrains = 0;
  int safetyFactors = 0;
  int energy = 0;
  int roofBending = 0;
  int offSeamPlanesSelected = 0;
  int offSeamStressPlanes = 0;
  std::string offSeamNameLine, offSeamUnitLine;
  double offSeamOriginX = 0.0, offSeamOriginY = 0.0;
  std::array<double, 4> offSeamDepth{};
  double offSeamBlockWidth = 0.0;
  int nOffSeamBlocks = 0, nOffSeamBlocksX = 0, nOffSeamBlocksY = 0;
  int fault = 0;
  int faultOrientation = 0;  // 0 parallel to the X axis, else parallel to Y
  int faultFirstX = 0, faultLastX = 0, faultFirstY = 0, faultLastY = 0;

  // --- Boundary flags: 1 the ghost line copies the edge, 0 it stays zero.
  int boundaryNorth = 0, boundaryEast = 0, boundarySouth = 0, boundaryWest = 0;

  // --- Result file labels and factors (SetUnits).
  std::string elementNameLine, elementUnitLine;
  std::string lengthUnit, stressUnit, energyUnit;
  double lengthFactor = 0.0, stressFactor = 0.0, energyFactor = 0.0;

  // --- Per-case arrays ([seam][i][j], i = 1..nx, j = 1..ny unless stated).
  CCube codes;          // material code characters, made by the reader
  CCube previousCodes;  // the previous step's codes (energy switch)
  DCube convergence;    // [seam][0..nx+1][0..ny+1]
  DCube totalStress, overburdenStressCube, surfaceStress, multiSeamStressA, multiSeamStressB;
  DCube elementStrainSF, pillarStrainSF, pillarStressSF;
  DCube pillarStrength, pillarArea, pillarLoad;
  // Off-seam planes [plane 1..4][1..Gx][1..Gy]: the stress of each stress
  // plane; the displacement, slopes and strains of each displacement plane.
  DCube offSeamStress, offSeamDisplacement, offSeamXSlope, offSeamYSlope, offSeamXStrain, offSeamYStrain;
  // Solver working records beyond these (pillar grid, seam states) live in `solverData`.
  RecordStore solverData;

  // --- Local mine stiffness: pillars whose mining the solver measures after
  // each step's passes. No input of the program sets them (the count stays 0);
  // a caller of the solver sets the count (0..5) and locations [1..count]
  // between reading the model input and solving.
  int nLmsPillars = 0;
  std::array<LmsPillar, kMaxLmsPillars + 1> lmsPillars = DefaultLmsPillars();

  // --- Profiles: [0] the whole run, [1..4] the current step of seams 1..4.
  std::array<SolverProfile, 5> profiles{};

  // Reads the model input file; 0 when read, else the failed check's number
  // (1, 2, 3, 4, 5, 7, 8, 9 or 11) after its message went to the case ".OUT".
  int ReadInputFile();
  // Reads step `step`'s codes back from its step code file into `codesCube`, first copying
  // them into `previous` (energy switch, step > 1). Ends the process on failure (RC1, RC2).
  int ReadStepCodes(CCube& previous, CCube& codesCube, int step, std::FILE* report);
  // Replaces the case ".OUT" with `text` and one line break (message box when it cannot).
  void WriteErrorToOut(std::string_view text);
  // The model input path without every ".INP", then "_Step<step>.chr".
  std::filesystem::path GetStepCodeFileName(int step) const;
  // caseFolder / the name of `file` for baseName (`number`: its seam, plane or step).
  std::filesystem::path CaseFolderPath(kvnm::CaseFolderFile file, int number = 0) const;
  // Appends the banner and input echo to the case ".OUT"; 0, or 1, 2 or 4 on failure.
  int WriteOutputHeader();

  // The solver stages this model runs (unit labels, solution, clean-up); see SolverStages.
  SolverStages stages = DefaultSolverStages();
};

// The library's one model, alive from first use to process end and reused for every case.
CModelDat& GlobalModelDat();

// Runs the model's FreeModelData stage on `model` (the global model when none is given).
void FreeModelData(CModelDat& model);
void FreeModelData();

// Frees every per-case array and clears sizes, counts, switches, results, hand-over and
// profiles, so that nothing of a case survives into the next one. Paths and stages stay.
void ClearModelData(CModelDat& model);

// Field k (from 0) of a comma-separated line: the text after the k-th comma up to the next
// one; empty when the line has fewer fields. No quoting, no trimming.
std::string GetCsvField(std::string_view line, int k);

}  // namespace nemba
