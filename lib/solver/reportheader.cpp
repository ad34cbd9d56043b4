// The solver's report header: banner, Sort number and the echo of the model input in the case ".OUT".
#include <cmath>
#include <cstdio>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/ownedfile.h"

namespace nemba {
namespace {

// This influence level sets the distance factor: ln(1e-6) is about -13.82, so -4 * lambda *
// ln(threshold) is about 55.26 * lambda.
constexpr double kInfluenceThreshold = 1.0e-6;
constexpr double kPi = 3.141592653589793;

struct DistanceFactor {
  double z, factor, angle, radius;
};

// The factor is sqrt(55.26 * lambda / z), the angle of draw is atan(factor) in degrees, and the
// radius is z * factor. Example: lambda=10 and z=100 give a factor of about 2.351, an angle of
// about 66.96 and a radius of about 235.1. A smaller z gives a larger factor.
DistanceFactor MakeDistanceFactor(double lambda, double z) {
  const double factor = std::sqrt(-4.0 * lambda * std::log(kInfluenceThreshold) / z);
  return {z, factor, std::atan(factor) * 180.0 / kPi, z * factor};
}

void WriteRockMass(std::FILE* f, const CModelDat& m) {
  std::fprintf(f, "  IN THE FOLLOWING X,Y,Z REFER TO GLOBAL AXES OR COORDINATES\n");
  std::fprintf(f, "  AND X1,X2,X3 OR 1,2,3 REFER TO LOCAL AXES OR COORDINATES\n\n");
  std::fprintf(f, "  ROCK MASS PROPERTIES\n\n");
  std::fprintf(f, "  POISSON'S RATIO       -- %f\n", m.nu);
  std::fprintf(f, "  MODULUS OF ELASTICITY -- %f\n", m.E);
  std::fprintf(f, "  LAYER THICKNESS       -- %f\n", m.t);
  std::fprintf(f, "  STRESS GRADIENT       -- %f\n", m.stressGradient);
  std::fprintf(f, "  NO. OF SEAMS          -- %i\n", m.nSeams);
  std::fprintf(f, "  NO. OF MATERIALS      -- %i\n", m.nMaterials);
  std::fprintf(f, "  NO. OF COAL SETS      -- %i\n", m.nCoalSets);
  std::fprintf(f, "  SYSTEM OF UNITS       -- %i\n", m.unitCode);
  std::fprintf(f, "\n");
}

void WriteUnitBlock(std::FILE* f, const CModelDat& m) {
  // The unit text tables are indexed by unitCode 0..3. For codes 1 and 3 the values are listed in
  // converted units, feet as inches and MegaPascals as Pascals, which is why their text reads
  // "but".
  static const char* const kInputUnits[] = {
      "  - inches and psi,\n  and are listed in this output as consistent units of: \n",
      "  - feet and psi,\n  but are listed in this output as consistent units of: \n",
      "  - meters and Pascals,\n  and are listed in this output as consistent units of: \n",
      "  - meters and MegaPascals,\n  but are listed in this output as consistent units of: \n",
  };
  static const char* const kListedUnits[] = {
      "  - inches and psi. \n\n",
      "  - inches and psi. \n\n",
      "  - meters and Pascals. \n\n",
      "  - meters and Pascals. \n\n",
  };
  std::fprintf(f, "  The units system integer is: - %i\n", m.unitCode);
  std::fprintf(f, "  This means that the parameter values were input to the pre-processor in: \n");
  // A code outside 0..3 prints only the two leading lines and no unit text.
  if (m.unitCode >= 0 && m.unitCode <= 3) {
    std::fputs(kInputUnits[m.unitCode], f);
    std::fputs(kListedUnits[m.unitCode], f);
  }
}

// Prints the model line and property lines of one material; false for an unknown type.
bool WriteMaterial(std::FILE* f, const Material& mat) {
  // Properties are read from p[1] upward, and each type prints a different count: 2, 5, 4, 5, 5
  // and 3 for types 1 to 6.
  const auto& p = mat.p;
  switch (mat.type) {
    case 1:
      std::fprintf(f, "  Linear Elastic Coal\n");
      std::fprintf(f, "  Elastic Modulus     -- %12g\n", p[1]);
      std::fprintf(f, "  Shear Modulus       -- %12g\n", p[2]);
      return true;
    case 2:
      std::fprintf(f, "  Strain Softening Coal\n");
      std::fprintf(f, "  Peak Stress         -- %12g\n", p[1]);
      std::fprintf(f, "  Peak Strain         -- %12g\n", p[2]);
      std::fprintf(f, "  Residual Stress     -- %12g\n", p[3]);
      std::fprintf(f, "  Residual Strain     -- %12g\n", p[4]);
      std::fprintf(f, "  Poisson's Ratio     -- %12g\n", p[5]);
      return true;
    case 3:
      std::fprintf(f, "  Elastic-Plastic Coal\n");
      std::fprintf(f, "  Peak Stress         -- %12g\n", p[1]);
      std::fprintf(f, "  Peak Strain         -- %12g\n", p[2]);
      std::fprintf(f, "  Plastic Modulus     -- %12g\n", p[3]);
      std::fprintf(f, "  Poisson's Ratio     -- %12g\n", p[4]);
      return true;
    case 4:
      std::fprintf(f, "  Bi-Linear Hardening Gob\n");
      std::fprintf(f, "  Initial Stress      -- %12g\n", p[1]);
      std::fprintf(f, "  Initial Strain      -- %12g\n", p[2]);
      std::fprintf(f, "  Hardening Modulus   -- %12g\n", p[3]);
      std::fprintf(f, "  Gob Height Factor   -- %12g\n", p[4]);
      std::fprintf(f, "  Poisson's Ratio     -- %12g\n", p[5]);
      return true;
    case 5:
      std::fprintf(f, "  Strain Hardening Gob\n");
      std::fprintf(f, "  Initial Modulus at Zero Stress -- %12g\n", p[1]);
      std::fprintf(f, "  Final Modulus at Peak Stress   -- %12g\n", p[2]);
      std::fprintf(f, "  Peak Stress                    -- %12g\n", p[3]);
      std::fprintf(f, "  Gob Height Factor              -- %12g\n", p[4]);
      std::fprintf(f, "  Poisson's Ratio                -- %12g\n", p[5]);
      return true;
    case 6:
      std::fprintf(f, "  Linear Elastic Gob\n");
      std::fprintf(f, "  Elastic Modulus     -- %12g\n", p[1]);
      std::fprintf(f, "  Shear Modulus       -- %12g\n", p[2]);
      std::fprintf(f, "  Gob Height Factor   -- %12g\n", p[3]);
      return true;
    default:
      return false;
  }
}

void WriteMaterials(std::FILE* f, CModelDat& m) {
  std::fprintf(f, "  IN_SEAM MATERIAL PROPERTIES\n\n");
  // Material numbers print from 1, but the materials vector is read 0-based. An invalid type
  // writes the error and the loop still goes on to the next material.
  for (int k = 1; k <= m.nMaterials; ++k) {
    std::fprintf(f, "  Material Number     -- %i\n", k);
    if (!WriteMaterial(f, m.materials[static_cast<std::size_t>(k - 1)])) {
      // The error writer empties the report; our handle appends after that point.
      std::fflush(f);
      m.WriteErrorToOut("Invalid Material Type - Must Be Between 1 and 6 - PI3\n");
    }
    std::fprintf(f, "\n");
  }
}

void WriteGeometry(std::FILE* f, const CModelDat& m) {
  std::fprintf(f, "  GENERAL MODEL DATA\n\n");
  std::fprintf(f, "  NO. OF PARALLEL SEAMS           -- %i\n", m.nSeams);
  std::fprintf(f, "  WIDTH OF ELEMENTS               -- %f\n", m.w);
  std::fprintf(f, "  NO. OF ELEMENTS ALONG X AXIS    -- %i\n", m.nx);
  std::fprintf(f, "  NO. OF ELEMENTS ALONG Y AXIS    -- %i\n", m.ny);
  std::fprintf(f, "\n");
  std::fprintf(f, "  GLOBAL COORDINATES OF LOCAL ORIGINS AND SEAM THICKNESSES\n");
  std::fprintf(f, "  SEAM NO.         X           Y           Z     THICKNESS\n");
  // The seam coordinate and thickness arrays are indexed from 1 to nSeams.
  for (int s = 1; s <= m.nSeams; ++s) {
    std::fprintf(f, "%8i%12.2f%12.2f%12.2f%12.2f\n", s, m.seamX[s], m.seamY[s], m.seamZ[s],
                 m.seamThickness[s]);
  }
  std::fprintf(f, "\n");
}

void WriteFactorRow(std::FILE* f, const char* format, int a, int b, const DistanceFactor& d) {
  std::fprintf(f, format, a, b, d.z, d.factor, d.angle, d.radius);
}

void WriteDistanceFactors(std::FILE* f, const CModelDat& m) {
  // lambda = sqrt(t^2 / (12 (1 - nu^2))). Example: t=10 and nu=0.25 give sqrt(100 / 11.25), about
  // 2.981.
  const double lambda = std::sqrt(m.t * m.t / (12.0 * (1.0 - m.nu * m.nu)));
  const int n = m.nSeams;
  if (m.surfaceEffects == 1) {
    std::fprintf(f, "  DISTANCE FACTOR FOR MIRROR-SEAM\n");
    std::fprintf(f,
                 "  MIRROR-SEAM #     TO     SEAM #         Z-DISTANCE         DISTANCE FACTOR         ANGLE "
                 "OF DRAW         RADIUS OF INFLUENCE\n");
    for (int mi = 1; mi <= n; ++mi) {
      for (int s = 1; s <= n; ++s) {
        // A mirror seam sits at -z, so its distance to a seam is |-z_mi - z_s|. The pair mi == s
        // is kept here and gives 2|z|.
        WriteFactorRow(f, "%9i%21i%22.2f%24.2f%22.2f%28.2f\n", mi, s,
                       MakeDistanceFactor(lambda, std::fabs(-m.seamZ[mi] - m.seamZ[s])));
      }
    }
    std::fprintf(f, "\n");
  }
  // Off-seam tables need at least one plane and at least one block, and they print no more than
  // four planes. offSeamDepth is read 0-based, as p - 1.
  if (m.offSeamStressPlanes >= 1 && m.nOffSeamBlocks > 0) {
    const int nPlanes = std::min(m.offSeamStressPlanes, 4);
    std::fprintf(f, "  DISTANCE FACTOR FOR OFF-SEAM PLANE - PART #1\n");
    std::fprintf(f,
                 "  OFF-SEAM #     TO     SEAM #         Z-DISTANCE         DISTANCE FACTOR         ANGLE OF "
                 "DRAW         RADIUS OF INFLUENCE\n");
    for (int p = 1; p <= nPlanes; ++p) {
      for (int s = 1; s <= n; ++s) {
        WriteFactorRow(f, "%7i%21i%22.2f%24.2f%22.2f%28.2f\n", p, s,
                       MakeDistanceFactor(lambda, std::fabs(m.seamZ[s] - m.offSeamDepth[p - 1])));
      }
    }
    std::fprintf(f, "\n");
    // Part 2 measures each off-seam plane against the mirror image -z_s of every seam, so it only
    // appears when surface effects are on.
    if (m.surfaceEffects == 1) {
      std::fprintf(f, "  DISTANCE FACTOR FOR OFF-SEAM PLANE - PART #2\n");
      std::fprintf(f,
                   "  OFF-SEAM #     TO     MIRROR-SEAM #         Z-DISTANCE         DISTANCE FACTOR         "
                   "ANGLE OF DRAW         RADIUS OF INFLUENCE\n");
      for (int p = 1; p <= nPlanes; ++p) {
        for (int s = 1; s <= n; ++s) {
          WriteFactorRow(f, "%7i%24i%25.2f%24.2f%22.2f%28.2f\n", p, s,
                         MakeDistanceFactor(lambda, std::fabs(-m.seamZ[s] - m.offSeamDepth[p - 1])));
        }
      }
      std::fprintf(f, "\n");
    }
  }
  if (n >= 2) {
    std::fprintf(f, "  DISTANCE FACTOR FOR MULTIPLE-SEAM\n");
    std::fprintf(
        f,
        "  SEAM #     TO     SEAM #         Z-DISTANCE         DISTANCE FACTOR         ANGLE OF DRAW  "
        "       RADIUS OF INFLUENCE\n");
    for (int mi = 1; mi <= n; ++mi) {
      for (int s = 1; s <= n; ++s) {
        // A seam is skipped against itself, since its z-distance would be 0.
        if (mi == s) continue;
        WriteFactorRow(f, "%5i%18i%22.2f%24.2f%22.2f%28.2f\n", mi, s,
                       MakeDistanceFactor(lambda, std::fabs(m.seamZ[mi] - m.seamZ[s])));
      }
    }
    std::fprintf(f, "\n");
  }
}

void WriteFlowControl(std::FILE* f, const CModelDat& m) {
  std::fprintf(f, "  PROGRAM FLOW CONTROL PARAMETERS\n\n");
  std::fprintf(f, "  OVER RELAXATION FACTOR          -- %f\n", m.omega);
  std::fprintf(f, "  STRESS CONVERGENCE CRITERION    -- %f\n", m.convergenceCriterion);
  std::fprintf(f, "  MAXIMUM NO. OF ITERATIONS       -- %i\n", m.maxIterations);
  std::fprintf(f, "  STARTING MINING STEP NUMBER     -- %i\n", m.startingStep);
  std::fprintf(f, "  NUMBER OF NEW STEPS             -- %i\n", m.nSteps);
  std::fprintf(f, "  INCLUDE SURFACE EFFECTS         -- %i\n", m.surfaceEffects);
  std::fprintf(f, "  NO. OF OFF SEAM PLANES SELECTED -- %i\n", m.offSeamPlanesSelected);
  std::fprintf(f, "  CALCULATE TOPOGRAPHIC STRESS    -- %i\n", m.topographicStress);
  std::fprintf(f, "  CALCULATE SAFETY FACTORS        -- %i\n", m.safetyFactors);
  std::fprintf(f, "  CALCULATE REMOTE STRAINS        -- %i\n", m.remoteStrains);
  std::fprintf(f, "  CALCULATE ENERGY VALUES         -- %i\n", m.energy);
  std::fprintf(f, "  INCLUDE FAULT CALCULATION       -- %i\n", m.fault);
  std::fprintf(f, "  CALCULATE ROOF BENDING STRESSES -- %i\n", m.roofBending);
  std::fprintf(f, "\n");
  std::fprintf(f, "  BOUNDARY CONDITION VALUES\n\n");
  std::fprintf(f, "  THE NORTH BOUNDARY CONDITION -- %i\n", m.boundaryNorth);
  std::fprintf(f, "  THE EAST BOUNDARY CONDITION  -- %i\n", m.boundaryEast);
  std::fprintf(f, "  THE SOUTH BOUNDARY CONDITION -- %i\n", m.boundarySouth);
  std::fprintf(f, "  THE WEST BOUNDARY CONDITION  -- %i\n", m.boundaryWest);
  std::fprintf(f, "\n");
  // Fault details print only when fault == 1. Orientation 0 means parallel to X, and any other
  // value means parallel to Y; the Y case prints the X grid lines first.
  if (m.fault == 1) {
    std::fprintf(f, "  FAULT CALCULATION DETAILS\n\n");
    if (m.faultOrientation == 0) {
      std::fprintf(f, "  FAULT IS PARALLEL TO THE X AXIS \n");
      std::fprintf(f, "  BETWEEN Y GRID LINES %i and %i \n", m.faultFirstY, m.faultLastY);
      std::fprintf(f, "  AND EXTENDS FROM X GRID LINE %i to %i \n", m.faultFirstX, m.faultLastX);
    } else {
      std::fprintf(f, "  FAULT IS PARALLEL TO THE Y AXIS \n");
      std::fprintf(f, "  BETWEEN X GRID LINES %i and %i \n", m.faultFirstX, m.faultLastX);
      std::fprintf(f, "  AND EXTENDS FROM Y GRID LINE %i to %i \n", m.faultFirstY, m.faultLastY);
    }
    std::fprintf(f, "\n");
  }
}

// One code character, then any white space after it; EOF when none is left.
int ReadCode(std::FILE* file) {
  // Leading white space is not skipped, so only white space that follows a code is passed over.
  // The first character that is not white space is pushed back for the next call.
  const int code = std::fgetc(file);
  if (code == EOF) return EOF;
  int next = 0;
  while ((next = std::fgetc(file)) != EOF &&
         (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\v' || next == '\f')) {
  }
  if (next != EOF) std::ungetc(next, file);
  return code;
}

// Prints the code maps of every step, read back from the step code files; 0 or 4.
int WriteFineMeshes(std::FILE* f, CModelDat& m) {
  // Each step file holds, for every seam in turn, nx * ny codes with the top row (j = ny) first.
  // The codes are stored into m.codes and then printed in the same order, so after the loop
  // m.codes holds the last step's codes. A failure returns 4 with the earlier steps already
  // printed.
  for (int step = 1; step <= m.nSteps; ++step) {
    OwnedFile stepFile(std::fopen(m.GetStepCodeFileName(step).c_str(), "r"));
    if (!stepFile) {
      std::fflush(f);  // what this handle buffers must not land after the message
      m.WriteErrorToOut("Could Not Open Temporary File with Seam Codes - PI4");
      return 4;
    }
    for (int seam = 1; seam <= m.nSeams; ++seam) {
      std::fprintf(f, "     FINE MESH, STEP = %i, SEAM = %i\n\n", step, seam);
      for (int j = m.ny; j >= 1; --j) {
        for (int i = 1; i <= m.nx; ++i) {
          const int code = ReadCode(stepFile.get());
          if (code == EOF) {
            std::fflush(f);
            m.WriteErrorToOut("Error reading the fine mesh codes - PI4\n");
            return 4;
          }
          m.codes(seam, i, j) = static_cast<char>(code);
        }
      }
      for (int j = m.ny; j >= 1; --j) {
        for (int i = 1; i <= m.nx; ++i) std::fprintf(f, "%c", m.codes(seam, i, j));
        std::fprintf(f, "\n");
      }
      std::fprintf(f, "\n");
    }
  }
  return 0;
}

}  // namespace

int CModelDat::WriteOutputHeader() {
  // caseFolder must be set before CaseFolderPath is used to build the report path.
  caseFolder = inputPath.parent_path();
  reportPath = CaseFolderPath(kvnm::CaseFolderFile::kReport);
  // The report opens in append mode, so whatever it already holds is kept and the header follows
  // it.
  OwnedFile report(std::fopen(reportPath.c_str(), "a"));
  if (!report) {
    WriteErrorToOut("Error in Opening Output File - PI1\n");
    return 1;
  }
  std::FILE* f = report.get();
  std::fprintf(f,
               "====================================== NEMBAFORM OUTPUT "
               "======================================\n\n");
  // The title line is the only write whose result is checked. The handle is released before the
  // error writer runs, the same reason the other error paths flush first.
  if (std::fprintf(f, "  Case Sort No.  --  %s\n", title.c_str()) < 0) {
    report.reset();
    WriteErrorToOut("Trouble Printing Input File - PI2\n");
    return 2;
  }
  WriteRockMass(f, *this);
  WriteUnitBlock(f, *this);
  // A material of unknown type does not stop the header. Only the report-open failure, the title
  // write and the fine-mesh reading return early, with codes 1, 2 and 4.
  WriteMaterials(f, *this);
  WriteGeometry(f, *this);
  WriteDistanceFactors(f, *this);
  WriteFlowControl(f, *this);
  // A fine-mesh failure returns without the trailing blank line.
  if (const int result = WriteFineMeshes(f, *this); result != 0) return result;
  std::fprintf(f, "\n");
  return 0;
}

}  // namespace nemba
