// CKOVRADat: the model builder's object for one case of a case file, and its build pipeline.
//
// The run loop makes one per case line: it sets the identity (paths, line number), fills
// `fields` with the line's 52 text fields, parses them (ReadRecord) to learn the Sort
// number, sets the case folder and calls RunCase, which resets, parses again and builds
// the model files of the case. The solver then takes over what it needs; Reset and the
// destructor free the rest. The object is never reused for a second case.
//
// The parsed inputs are the CaseInputs base (feet, psi). Each later build stage keeps its
// own data in a record type of its own header, reached through stageData.Get<T>().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/casefolderfiles.h"
#include "lib/builder/casebuildstages.h"
#include "lib/builder/caseinputs.h"
#include "lib/builder/failurelog.h"
#include "lib/builder/runresources.h"
#include "lib/solver/recordstore.h"

namespace nemba {

class CKOVRADat : public CaseInputs {
public:
  CKOVRADat() = default;
  ~CKOVRADat() = default;
  CKOVRADat(const CKOVRADat&) = delete;
  CKOVRADat& operator=(const CKOVRADat&) = delete;

  // Case identity, set by the run loop.
  int lineNumber = 0;                               // the case's line in the case file, from 1
  std::filesystem::path casePath;                   // the case file
  std::string caseFileName;                         // its file name
  std::string baseName;                             // its file name without ".KVNM"
  std::filesystem::path caseFolder;                 // the folder of this case's files
  std::filesystem::path currentOutputPath;          // the file a writer of the case opened last
  std::vector<std::string> fields;                  // the text fields of the case line
  ResourceProbe resources = SystemResourceProbe();  // free memory and disk, asked before the raster is made

  // Grid, set by the grid-size search and the model input writer.
  double GridSize = 0.0;  // element size, ft
  int nx = 0;             // elements across the panel as written to the ".INP"
  int ny = 0;             // elements along the panel as written to the ".INP"
  int MiningStep = 0;     // the step being rasterised: 1, or LCOND for the retreat step

  // caseFolder / the name of `file` for baseName, e.g. CaseFile(kvnm::CaseFolderFile::kReport).
  std::filesystem::path CaseFile(kvnm::CaseFolderFile file) const;
  // caseFolder / baseName: what the names of the calibration's scratch files begin with.
  std::filesystem::path CaseFilePrefix() const;

  // Builds the case's model files; 0 on success, else the failed step's code (2..5).
  int RunCase(const CaseBuildStages& stages);
  int RunCase() { return RunCase(DefaultCaseBuildStages()); }

  // Parses `fields` into the CaseInputs base; 0 on success, else the failed check's code.
  // Its message goes to the case ".OUT" when the case folder is set, else nowhere (the run
  // loop's first parse writes the message to the run's ".OUT" itself).
  int ReadRecord();

  // Writes `message` and one line break to the case ".OUT": the first message of the case
  // replaces the file, each later one is added after it, so that a failure that passes up
  // through several steps keeps its first reason on the first line; a message the file
  // already holds is not written again. When the file cannot be opened, shows
  // "Error in opening OUT File - KOVRA_PETF01\n". Before the run loop has set the case
  // folder (the first parse) there is no case ".OUT" and the message is dropped.
  void WriteErrorToOut(std::string_view message);

  // Pipeline steps, public so that tests and stages can run them one by one.
  int InitVariables();
  int GenerateGrid(const CaseBuildStages& stages);
  int WriteInp(const CaseBuildStages& stages);
  bool WriteStepGrids(const CaseBuildStages& stages);
  int FreeData(const CaseBuildStages& stages);
  // Drops every stage record and clears the identity counters and the field array.
  void Reset();

  // The records that later build stages keep with the case, each of its own type and
  // header: kovra.stageData.Get<GridSizeData>(). InitVariables and Reset drop them all.
  RecordStore stageData;

private:
  FailureLog caseOut_;  // the failure messages in the case ".OUT"
};

}  // namespace nemba
