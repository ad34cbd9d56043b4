// Element result files, unit labels and profile tables.
#include "lib/solver/resultfiles.h"

#include <cstdlib>
#include <string>

#include "lib/solver/cmodeldat.h"
#include "lib/solver/elementcode.h"

namespace nemba {
namespace {

// The formatted text is cut at 511 characters, because snprintf truncates to the buffer.
std::string Printf(const char* format, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

std::string Padded(const std::string& label) {
  // Labels are right-aligned in 25 columns, and a longer label is not cut.
  return Printf("%25s", label.c_str());
}

// Each value takes 12 columns (%12.5g). Values are separated by ", ", and the first one gets a
// bare "," only when it continues a line. Example: {1, 2} with a leading comma gives "," then 1 in
// 12 columns, then ", " then 2 in 12 columns.
void AppendValues(std::string& line, bool leadingComma, const double* values, int n) {
  char buffer[32];
  for (int k = 0; k < n; ++k) {
    const char* separator = k == 0 ? (leadingComma ? "," : "") : ", ";
    std::snprintf(buffer, sizeof buffer, "%s%12.5g", separator, values[k]);
    line += buffer;
  }
}

constexpr const char* kProfileSeparator =
    "-----------------------------------------------------------------------\n";
constexpr const char* kProfileHeader =
    "|  Detail | Solution|   SOR   |   SOR   | Surface |InterSeam|  Total  |\n"
    "|  Level  |  Loops  |  Iters. |  Secs.  |  Secs.  |  Secs.  |  Secs.  |\n";

void PrintProfileTable(const SolverProfile& p, std::FILE* report) {
  std::fputs(kProfileSeparator, report);
  std::fputs(kProfileHeader, report);
  std::fputs(kProfileSeparator, report);
  long long loops = 0, iterations = 0, sor = 0, surface = 0, interseam = 0, total = 0;
  // Rows run from the highest detail level down to 0. Each row's total is its SOR, surface and
  // interseam seconds added together, and the last line sums every column.
  for (int level = kDetailLevels - 1; level >= 0; --level) {
    const long long levelTotal =
        static_cast<long long>(p.sorSeconds[level]) + p.surfaceSeconds[level] + p.interseamSeconds[level];
    std::fprintf(report, "|   %2i    |  %5i  | %7i | %7lld | %7lld | %7lld | %7lld |\n", level,
                 p.solutionLoops[level], p.sorIterations[level], static_cast<long long>(p.sorSeconds[level]),
                 static_cast<long long>(p.surfaceSeconds[level]),
                 static_cast<long long>(p.interseamSeconds[level]), levelTotal);
    loops += p.solutionLoops[level];
    iterations += p.sorIterations[level];
    sor += p.sorSeconds[level];
    surface += p.surfaceSeconds[level];
    interseam += p.interseamSeconds[level];
    total += levelTotal;
  }
  std::fputs(kProfileSeparator, report);
  std::fprintf(report, "             %5lld    %7lld   %7lld   %7lld   %7lld   %7lld  \n\n\n", loops,
               iterations, sor, surface, interseam, total);
}

void WriteBlock(const CModelDat& m, int seam, std::FILE* file) {
  std::string line;
  // Elements are written one per line with i outer and j inner. The optional groups appear in the
  // same order, and under the same flags, as the names SetUnits builds, so the column count in the
  // header stays true.
  for (int i = 1; i <= m.nx; ++i) {
    for (int j = 1; j <= m.ny; ++j) {
      line.clear();
      // Lengths and stresses are scaled into the listed units, while safety factors are written
      // unscaled.
      const double always[] = {m.convergence(seam, i, j) * m.lengthFactor,
                               m.totalStress(seam, i, j) * m.stressFactor,
                               m.overburdenStressCube(seam, i, j) * m.stressFactor};
      AppendValues(line, false, always, 3);
      if (m.surfaceEffects == 1) {
        const double surface = m.surfaceStress(seam, i, j) * m.stressFactor;
        AppendValues(line, true, &surface, 1);
      }
      if (m.nSeams >= 2) {
        const double multiSeam =
            (m.multiSeamStressA(seam, i, j) + m.multiSeamStressB(seam, i, j)) * m.stressFactor;
        AppendValues(line, true, &multiSeam, 1);
      }
      if (m.safetyFactors == 1) {
        const double factors[] = {m.elementStrainSF(seam, i, j), m.pillarStressSF(seam, i, j),
                                  m.pillarStrainSF(seam, i, j)};
        AppendValues(line, true, factors, 3);
      }
      // Nothing in this solver computes remote strains, energies or roof
      // stresses: their columns keep the layout and hold zeros.
      static constexpr double kZeros[6] = {};
      if (m.remoteStrains == 1) AppendValues(line, true, kZeros, 3);
      if (m.energy == 1) AppendValues(line, true, kZeros, 6);
      if (m.roofBending == 1) AppendValues(line, true, kZeros, 5);
      line += '\n';
      std::fputs(line.c_str(), file);
    }
  }
}

}  // namespace

void SetUnits(CModelDat& m) {
  // An out-of-range unit code is reported to both stdout and the report, and then the process
  // exits with status 1.
  if (m.unitCode < 0 || m.unitCode > 3) {
    std::fputs("Unit Code Out of Range in Input File - PU1\n", stdout);
    std::fflush(stdout);
    m.WriteErrorToOut("Unit Code Out of Range in Input File - PU1\n");
    std::exit(1);
  }
  SetUnitLabels(m);
  const std::string length = Padded(m.lengthUnit), stress = Padded(m.stressUnit),
                    energy = Padded(m.energyUnit);
  std::string names = "Seam Convergence         ,Total Vertical Stress    ,Overburden Stress        ";
  std::string units = length + "," + stress + "," + stress;
  int nColumns = 3;
  if (m.surfaceEffects == 1) {
    names += ",Surface Effect Stress    ";
    units += "," + stress;
    nColumns += 1;
  }
  if (m.nSeams >= 2) {
    names += ",Multiple Seam Stress     ";
    units += "," + stress;
    nColumns += 1;
  }
  if (m.safetyFactors == 1) {
    names += ",Element Strain SF        ,Pillar Stress SF         ,Pillar Strain SF         ";
    units += ",Strain Safety Factor     ,Stress Safety Factor     ,Strain Safety Factor     ";
    nColumns += 3;
  }
  if (m.remoteStrains == 1) {
    names += ",Remote Displacement      ,X Strain                 ,Y Strain                 ";
    units += "," + length + ",Strain                   ,Strain                   ";
    nColumns += 3;
  }
  if (m.energy == 1) {
    names +=
        ",Stored Elastic Energy    ,Dissipated Energy        ,Total Input Energy       ,Stored Energy "
        "Released   "
        ",Kinetic Energy Released  ,Total Energy Released    ";
    for (int k = 0; k < 6; ++k) units += "," + energy;
    nColumns += 6;
  }
  if (m.roofBending == 1) {
    names +=
        ",Roof X Stress            ,Roof Y Stress            ,Maximum Roof Compression ,Maximum Roof Tension "
        "    "
        ",Maximum Roof Stress      ";
    for (int k = 0; k < 5; ++k) units += "," + stress;
    nColumns += 5;
  }
  // The column count leads both header lines. Example: one seam with every flag off gives "  3,",
  // and every group on gives 3 + 1 + 1 + 3 + 3 + 6 + 5 = 22.
  const std::string prefix = Printf("%3i,", nColumns);
  m.elementNameLine = prefix + names + "\n";
  m.elementUnitLine = prefix + units + "\n";
}

int WriteElementResults(CModelDat& m, int selector) {
  for (int seam = 1; seam <= m.nSeams; ++seam) {
    const std::filesystem::path path = m.CaseFolderPath(kvnm::CaseFolderFile::kSeamResults, seam);
    // Selector 1 recreates each seam file and writes its header lines; any other value appends one
    // more block of values.
    std::FILE* file = std::fopen(path.c_str(), selector == 1 ? "w" : "a");
    // An open failure returns 1, leaving the files of the earlier seams already written.
    if (!file) {
      m.WriteErrorToOut("Error in Opening Output File - PES1\n");
      return 1;
    }
    if (selector == 1) {
      // One block is counted per step, or per step times (LMS pillars + 1) when there are LMS
      // pillars. Example: 3 steps and 2 pillars give 9.
      const int nBlocks = m.nLmsPillars > 0 ? m.nSteps * (m.nLmsPillars + 1) : m.nSteps;
      std::fprintf(file, "%3i, %7i, %12.5g, %3i, %3i, %12.5g, %12.5g\n", nBlocks, m.nx * m.ny, m.w, m.nx,
                   m.ny, m.seamX[seam], m.seamY[seam]);
      std::fputs(m.elementNameLine.c_str(), file);
      std::fputs(m.elementUnitLine.c_str(), file);
    }
    WriteBlock(m, seam, file);
    std::fclose(file);
  }
  return 0;
}

void PrintStepProfile(CModelDat& m, int step, std::FILE* report) {
  std::fprintf(report, "Profile Information for Step %i\n\n", step);
  // profiles[0] collects the running totals: each seam's counts and seconds are added in, so the
  // totals grow with every step. topographicSeconds is not added here.
  SolverProfile& total = m.profiles[0];
  for (int seam = 1; seam <= m.nSeams; ++seam) {
    const SolverProfile& p = m.profiles[seam];
    std::fprintf(report, "For Seam #%i --\n", seam);
    PrintProfileTable(p, report);
    for (int level = 0; level < kDetailLevels; ++level) {
      total.solutionLoops[level] += p.solutionLoops[level];
      total.sorIterations[level] += p.sorIterations[level];
      total.sorSeconds[level] += p.sorSeconds[level];
      total.surfaceSeconds[level] += p.surfaceSeconds[level];
      total.interseamSeconds[level] += p.interseamSeconds[level];
    }
  }
}

void PrintTotalProfile(const CModelDat& m, std::FILE* report) {
  // The topographic time line prints only when topographicStress == 1, and it reads profiles[0],
  // the totals that PrintStepProfile collects.
  if (m.topographicStress == 1)
    std::fprintf(report, "Total Time for Topographic Stress Calculations was %g secs.\n\n",
                 m.profiles[0].topographicSeconds);
  std::fputs("Final Cumulative Profile Information for all Steps and Seams.\n", report);
  PrintProfileTable(m.profiles[0], report);
}

}  // namespace nemba
