// The per-case model object: its error writer, reset and the build pipeline with its step codes.
#include "lib/builder/ckovradat.h"

#include "common/numbertext.h"
#include "lib/builder/caseparser.h"
#include "lib/solver/messagebox.h"

namespace nemba {

// Joins the case folder with the name that CaseFolderFileName gives for baseName and the chosen
// file kind.
std::filesystem::path CKOVRADat::CaseFile(kvnm::CaseFolderFile file) const {
  return caseFolder / kvnm::CaseFolderFileName(baseName, file);
}

std::filesystem::path CKOVRADat::CaseFilePrefix() const {
  return caseFolder / baseName;
}

// With no case folder yet (the run loop's first parse), the message is dropped. Otherwise the
// report path becomes currentOutputPath, and a failed write falls back to a message box.
void CKOVRADat::WriteErrorToOut(std::string_view message) {
  if (caseFolder.empty()) return;
  currentOutputPath = CaseFile(kvnm::CaseFolderFile::kReport);
  if (!caseOut_.Write(currentOutputPath, message))
    ShowMessageBox("Error in opening OUT File - KOVRA_PETF01\n");
}

// Only a nonzero parse code sends its message on; the code is returned unchanged.
int CKOVRADat::ReadRecord() {
  const CaseParseResult result = ParseCaseRecord(fields, *this);
  if (result.code != 0) WriteErrorToOut(result.message);
  return result.code;
}

int CKOVRADat::InitVariables() {
  // Assigning a fresh CaseInputs to the base resets every parsed input, while the identity
  // members, paths and fields stay, so ReadRecord can parse the same line again.
  static_cast<CaseInputs&>(*this) = CaseInputs{};
  caseOut_.Clear();
  GridSize = 0.0;
  nx = 0;
  ny = 0;
  MiningStep = 0;
  stageData.Clear();
  return 0;
}

int CKOVRADat::GenerateGrid(const CaseBuildStages& stages) {
  if (!stages.CalcGridSize(*this)) {
    WriteErrorToOut("Error in calculation of Grid Size, KOVRA_N_RIg_a\n");
    return 1;
  }
  if (!stages.GenerateCoordsAndDxf(*this)) {
    WriteErrorToOut("Could not Creat the DXF file - KOVRA_N_DCs_1a!\n");
    return 2;
  }
  return 0;
}

int CKOVRADat::WriteInp(const CaseBuildStages& stages) {
  if (!stages.WriteInpHeader(*this)) {
    WriteErrorToOut("Could not Generate the header of the .INP file - KOVRA_N_LIH_1a");
    return 1;
  }
  if (!WriteStepGrids(stages)) {
    WriteErrorToOut("Could not Generate the header of the .INP file - KOVRA_N_IM_1a");
    return 2;
  }
  return 0;
}

// With LCOND 1 only step 1 is written. Otherwise step 1 and then step LCOND are written; for LCOND
// 3 that is steps 1 and 3. MiningStep is left at the last step tried.
bool CKOVRADat::WriteStepGrids(const CaseBuildStages& stages) {
  if (LCOND == 1) {
    MiningStep = 1;
    if (!stages.WriteInpGrid(*this)) {
      WriteErrorToOut("Could not write the grid to file - KOVRA_N_LMSs_LM2\n");
      return false;
    }
    return true;
  }
  for (int step : {1, LCOND}) {
    MiningStep = step;
    if (!stages.WriteInpGrid(*this)) {
      WriteErrorToOut("Could not write the grid to file - KOVRA_N_LMSs_LM1\n");
      return false;
    }
  }
  return true;
}

int CKOVRADat::FreeData(const CaseBuildStages& stages) {
  // FreeWorkingData is optional in the stage table and is called only when set.
  if (stages.FreeWorkingData) stages.FreeWorkingData(*this);
  return 0;
}

void CKOVRADat::Reset() {
  stageData.Clear();
  caseOut_.Clear();
  LCOND = 0;
  Sort = 0;
  WorkUnits = 0;
  lineNumber = 0;
  fields.clear();
}

// Each failed step has already written its own message; a second, more general line follows here.
// Codes run 2..5, the result of InitVariables is not checked, and FreeData runs only when every
// step succeeded.
int CKOVRADat::RunCase(const CaseBuildStages& stages) {
  InitVariables();
  if (ReadRecord() != 0) {
    WriteErrorToOut(kvnm::FormatC("Line %d was not the Correct Format_a - KOVRA_N_CSV_OFO1", lineNumber));
    return 2;
  }
  if (GenerateGrid(stages) != 0) {
    WriteErrorToOut("Could not Write the Text File_a - KOVRA_LGG_F1");
    return 3;
  }
  if (WriteInp(stages) != 0) {
    WriteErrorToOut("Could not Generate the header of the .INP file - KOVRA_N_LIH_1a");
    return 4;
  }
  if (stages.WriteCheckReport(*this) != 0) {
    WriteErrorToOut("Could not Write the Text File_a - KOVRA_N_TEXT_OFO2");
    return 5;
  }
  FreeData(stages);
  return 0;
}

}  // namespace nemba
