// The model input reader: parameter lines, checks, and the split of the code maps into step files.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/numbertext.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/messagebox.h"
#include "lib/solver/offseam.h"
#include "lib/solver/ownedfile.h"

namespace nemba {
namespace {

// The next line without its line end; false at end of file with nothing read.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// The C library's text-to-double rule in the "C" locale: leading blanks skipped, the longest
// numeric prefix taken, anything else 0. Values that are not finite read as 0 as well.
double ToDouble(std::string_view text) {
  text = SkipBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                        text.front() == '.')) {
    return 0.0;
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

// The C library's text-to-integer rule: leading blanks, a sign, digits; saturated to 32 bits.
int ToInt(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = std::min(value * 10 + (c - '0'), 2147483648LL);
  }
  value = negative ? -value : std::min(value, 2147483647LL);
  return static_cast<int>(value);
}

double FieldDouble(const std::string& line, int k) {
  return ToDouble(GetCsvField(line, k));
}
int FieldInt(const std::string& line, int k) {
  return ToInt(GetCsvField(line, k));
}

// One code character, then any white space after it; EOF when none is left.
int ReadCode(std::FILE* file) {
  const int code = std::fgetc(file);
  if (code == EOF) return EOF;
  int next = 0;
  while ((next = std::fgetc(file)) != EOF && std::isspace(next)) {
  }
  if (next != EOF) std::ungetc(next, file);
  return code;
}

}  // namespace

std::string GetCsvField(std::string_view line, int k) {
  std::size_t start = 0;
  for (int comma = 0; comma < k; ++comma) {
    const std::size_t found = line.find(',', start);
    if (found == std::string_view::npos) return {};
    start = found + 1;
  }
  const std::size_t end = line.find(',', start);
  return std::string(
      line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::filesystem::path CModelDat::GetStepCodeFileName(int step) const {
  std::string name = inputPath.filename().string();
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".INP") == 0) name.resize(name.size() - 4);
  return inputPath.parent_path() / kvnm::CaseFolderFileName(name, kvnm::CaseFolderFile::kStepCodes, step);
}

std::filesystem::path CModelDat::CaseFolderPath(kvnm::CaseFolderFile file, int number) const {
  return caseFolder / kvnm::CaseFolderFileName(baseName, file, number);
}

void CModelDat::WriteErrorToOut(std::string_view text) {
  caseFolder = inputPath.parent_path();
  const std::filesystem::path path = CaseFolderPath(kvnm::CaseFolderFile::kReport);
  OwnedFile file(std::fopen(path.c_str(), "w"));
  if (!file) {
    ShowMessageBox("Error in opening OUT File - RL_PETF01\n");
    return;
  }
  std::fwrite(text.data(), 1, text.size(), file.get());
  std::fputc('\n', file.get());
}

namespace {

// Reads the parameter lines after the title; 0 or the failed check's number.
class ModelInputReader {
public:
  ModelInputReader(CModelDat& model, std::FILE* file) : m_(model), file_(file) {}

  int ReadParameters() {
    for (auto part : {&ModelInputReader::ReadRockMass, &ModelInputReader::ReadMaterials,
                      &ModelInputReader::ReadGrid, &ModelInputReader::ReadFlowControl,
                      &ModelInputReader::ReadBoundaries, &ModelInputReader::ReadOffSeamAndFault}) {
      if (const int result = (this->*part)(); result != 0) return result;
    }
    return 0;
  }

private:
  std::string Next() {
    std::string line;
    ReadLine(file_, line);
    return line;
  }
  int Fail(std::string_view message, int result) {
    m_.WriteErrorToOut(message);
    return result;
  }

  int ReadRockMass() {
    const std::string line = Next();
    m_.nu = FieldDouble(line, 0);
    m_.E = FieldDouble(line, 1);
    m_.t = FieldDouble(line, 2);
    m_.nSeams = FieldInt(line, 3);
    m_.unitCode = FieldInt(line, 4);
    m_.coalSetFlag = FieldInt(line, 5);
    if (m_.nSeams >= 5) return Fail("Can Only Specify up to 4 Different Seams - RI2b\n", 2);
    // No seam at all would leave every array without a seam to index.
    if (m_.nSeams < 1) return Fail("The Number of Seams Must Be Between 1 and 4 - RI2d\n", 2);
    if (m_.unitCode >= 4) return Fail("Can Only Specify a Unit Number up to 4 - RI2c\n", 2);
    m_.stages.SetUnits(m_);
    if (m_.coalSetFlag == 1) Next();
    return 0;
  }

  int ReadMaterials() {
    const std::string line = Next();
    m_.nMaterials = FieldInt(line, 0);
    m_.nCoalSets = FieldInt(line, 1);
    if (m_.nMaterials < 1 || m_.nMaterials > kMaxMaterials) {
      return Fail("The Number of In Seam Materials Must Be Between 1 and 52 - RI3b\n", 3);
    }
    m_.materials = {};
    bool allTypesValid = true;
    for (int k = 0; k < m_.nMaterials; ++k) {
      const std::string materialLine = Next();
      Material& material = m_.materials[static_cast<std::size_t>(k)];
      material.type = FieldInt(materialLine, 0);
      for (int p = 1; p <= 5; ++p) material.p[static_cast<std::size_t>(p)] = FieldDouble(materialLine, p);
      if (material.type < 1 || material.type > 6) allTypesValid = false;
    }
    if (!allTypesValid) return Fail("The Material Type Number Must Be Between 1 and 6 - RI4b\n", 4);
    if (m_.coalSetFlag == 1) {
      // The count comes from the file: a lying one must not outlast the file itself.
      std::string skipped;
      for (int k = 0; k < m_.nCoalSets && ReadLine(file_, skipped); ++k) {
      }
    }
    return 0;
  }

  int ReadGrid() {
    const std::string line = Next();
    m_.w = FieldDouble(line, 0);
    m_.nx = FieldInt(line, 1);
    m_.ny = FieldInt(line, 2);
    m_.stressGradient = FieldDouble(line, 3);
    // Negative sizes are refused with the same messages: no array can have them.
    if (m_.w <= 0) return Fail("Element width must be non-zero - RI5c\n", 5);
    if (m_.nx <= 0) return Fail("The number of X elements must be non-zero - RI5d\n", 5);
    if (m_.ny <= 0) return Fail("The number of Y elements must be non-zero - RI5e\n", 5);
    for (int s = 1; s <= m_.nSeams; ++s) {
      const std::string seamLine = Next();
      m_.seamX[s] = FieldDouble(seamLine, 0);
      m_.seamY[s] = FieldDouble(seamLine, 1);
      m_.seamZ[s] = FieldDouble(seamLine, 2);
      m_.seamThickness[s] = FieldDouble(seamLine, 3);
    }
    return 0;
  }

  int ReadFlowControl() {
    const std::string line = Next();
    m_.omega = FieldDouble(line, 0);
    m_.convergenceCriterion = FieldDouble(line, 1);
    m_.maxIterations = FieldInt(line, 2);
    m_.startingStep = FieldInt(line, 3);
    m_.nSteps = FieldInt(line, 4);
    m_.surfaceEffects = FieldInt(line, 5);
    m_.offSeamPlanesSelected = FieldInt(line, 6);
    m_.topographicStress = FieldInt(line, 7);
    m_.safetyFactors = FieldInt(line, 8);
    m_.remoteStrains = FieldInt(line, 9);
    m_.energy = FieldInt(line, 10);
    m_.fault = FieldInt(line, 11);
    m_.roofBending = FieldInt(line, 12);
    if (m_.nSteps > kMaxSteps) {
      return Fail(kvnm::FormatC("The Number of Steps Must be Less Than %i - RI7b\n", kMaxSteps), 7);
    }
    if (m_.nSteps < 1) return Fail("The Number of Steps Must be at Least 1 - RI7c\n", 7);
    // The switches the influence calculations act on: any other value would be read as "off".
    if (m_.offSeamPlanesSelected < 0 || m_.offSeamPlanesSelected > kMaxOffSeamPlanes)
      return Fail("The Number of Off-Seam Planes Must Be Between 0 and 4 - RI7d\n", 7);
    if (m_.surfaceEffects != 0 && m_.surfaceEffects != 1)
      return Fail("The Surface Effects Switch must be either a '0' or a '1' - RI7e\n", 7);
    return 0;
  }

  int ReadBoundaries() {
    const std::string line = Next();
    m_.boundaryNorth = FieldInt(line, 0);
    m_.boundaryEast = FieldInt(line, 1);
    m_.boundarySouth = FieldInt(line, 2);
    m_.boundaryWest = FieldInt(line, 3);
    for (int flag : {m_.boundaryNorth, m_.boundaryEast, m_.boundarySouth, m_.boundaryWest}) {
      if (flag != 0 && flag != 1) {
        return Fail("The Boundary Conditions must be either a '0' or a '1' - RI8b\n", 8);
      }
    }
    return 0;
  }

  int ReadOffSeamAndFault() {
    if (m_.offSeamPlanesSelected > 0) {
      const std::string line = Next();
      m_.nOffSeamBlocks = FieldInt(line, 0);
      m_.offSeamBlockWidth = FieldDouble(line, 1);
      m_.nOffSeamBlocksX = FieldInt(line, 2);
      m_.nOffSeamBlocksY = FieldInt(line, 3);
      m_.offSeamOriginX = FieldDouble(line, 4);
      m_.offSeamOriginY = FieldDouble(line, 5);
      if (static_cast<long long>(m_.nOffSeamBlocksX) * m_.nOffSeamBlocksY != m_.nOffSeamBlocks) {
        return Fail("Inconsistent Data in the Offseam Input Line - RI9b\n", 9);
      }
      // Whatever number of planes the file asks for, the solver calculates the
      // stress on two planes at fixed depths and no displacement plane; the
      // first fixed depth stands in for the grid's origin Z (field 6).
      m_.offSeamPlanesSelected = 0;
      m_.offSeamStressPlanes = 2;
      m_.offSeamDepth = {-3600.0, -6960.0, -8400.0, -3600.0};
      if (const std::string problem = OffSeamGridProblem(m_); !problem.empty()) return Fail(problem, 9);
    }
    if (m_.fault == 1) {
      const std::string line = Next();
      m_.faultOrientation = FieldInt(line, 0);
      m_.faultLastX = FieldInt(line, 1);
      m_.faultLastY = FieldInt(line, 2);
      m_.faultFirstX = FieldInt(line, 3);
      m_.faultFirstY = FieldInt(line, 4);
    }
    return 0;
  }

  CModelDat& m_;
  std::FILE* file_;
};

// Reads one seam's nx * ny codes, rows ny down to 1, i = 1..nx within a row.
bool ReadSeamCodes(std::FILE* file, CModelDat& m, int seam) {
  for (int j = m.ny; j >= 1; --j) {
    for (int i = 1; i <= m.nx; ++i) {
      const int code = ReadCode(file);
      if (code == EOF) return false;
      m.codes(seam, i, j) = static_cast<char>(code);
    }
  }
  return true;
}

// True when the rest of `file` has room for `nSeams` grids of nx * ny codes, one character
// each at least. Unknown when the file cannot be measured: then the reading finds out.
bool HasRoomForCodes(std::FILE* file, int nSeams, int nx, int ny) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return true;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  if (end < here) return true;
  // nx * ny * nSeams <= rest, without a product that could overflow.
  return nx <= (end - here) / nSeams / ny;
}

bool WriteSeamCodes(std::FILE* file, const CModelDat& m, int seam) {
  for (int j = m.ny; j >= 1; --j) {
    for (int i = 1; i <= m.nx; ++i) {
      if (std::fputc(m.codes(seam, i, j), file) == EOF) return false;
    }
    if (std::fputc('\n', file) == EOF) return false;
  }
  return true;
}

}  // namespace

int CModelDat::ReadInputFile() {
  OwnedFile file(std::fopen(inputPath.c_str(), "r"));
  if (!file) {
    WriteErrorToOut("Error in Opening Input File - RI1a\n");
    return 1;
  }
  std::string line;
  if (!ReadLine(file.get(), line)) {
    WriteErrorToOut("Error in Reading Title - RI1b\n");
    return 1;
  }
  if (line.size() > kMaxTitleLength) line.resize(kMaxTitleLength);
  title = line + "\n";

  ModelInputReader reader(*this, file.get());
  if (const int result = reader.ReadParameters(); result != 0) return result;

  // A grid the file cannot fill is refused before its arrays are made: they could take more
  // memory than the machine has.
  if (!HasRoomForCodes(file.get(), nSeams, nx, ny)) {
    WriteErrorToOut("Error reading the fine mesh codes - RI11b\n");
    return 11;
  }
  codes = ccubix(nSeams, nx, ny);
  for (int step = 1; step <= nSteps; ++step) {
    OwnedFile stepFile(std::fopen(GetStepCodeFileName(step).c_str(), "w"));
    if (!stepFile) {
      WriteErrorToOut("Could Not Open Temporary File for Seam Codes- RI11a");
      return 11;
    }
    for (int seam = 1; seam <= nSeams; ++seam) {
      if (!ReadSeamCodes(file.get(), *this, seam)) {
        WriteErrorToOut("Error reading the fine mesh codes - RI11b\n");
        return 11;
      }
      if (!WriteSeamCodes(stepFile.get(), *this, seam)) {
        WriteErrorToOut("Error writing the fine mesh codes - RI11c\n");
        return 11;
      }
    }
    if (std::fclose(stepFile.release()) != 0) {
      WriteErrorToOut("Error writing the fine mesh codes - RI11c\n");
      return 11;
    }
  }
  file.reset();
  stages.SetUnits(*this);
  return 0;
}

int CModelDat::ReadStepCodes(CCube& previous, CCube& codesCube, int step, std::FILE* report) {
  OwnedFile file(std::fopen(GetStepCodeFileName(step).c_str(), "r"));
  if (!file) {
    WriteErrorToOut("Could Not Open Temporary File with Seam Codes - RC1");
    std::exit(1);
  }
  if (energy == 1 && step > 1) {
    for (int seam = 1; seam <= nSeams; ++seam) {
      for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) previous(seam, i, j) = codesCube(seam, i, j);
      }
    }
  }
  for (int seam = 1; seam <= nSeams; ++seam) {
    if (report) std::fprintf(report, "Reading in material codes for Step %i, Seam %i\n\n", step, seam);
    for (int j = ny; j >= 1; --j) {
      for (int i = 1; i <= nx; ++i) {
        const int code = ReadCode(file.get());
        if (code == EOF) {
          std::string message = kvnm::FormatC(
              "Error reading the fine mesh codes, step=%i, seam %i, X=%i, Y=%i - RC2\n", step, seam, i, j);
          if (message.size() > 80) message.resize(80);
          WriteErrorToOut(message);
          std::exit(2);
        }
        codesCube(seam, i, j) = static_cast<char>(code);
      }
    }
  }
  return 0;
}

}  // namespace nemba
