// CKOVRADat: the model builder's object for one case of a case file, and its build pipeline.
//
// The run loop makes one per case line: it sets the identity (paths, line number), fills
// `fields` with the line's 52 text fields, parses them (ReadRecord) to learn the Sort
// number, sets the case folder and calls RunCase, which resets, parses again and builds
// the model files of the case. The solver then takes over what it needs; Reset and the
// destructor free the rest. The object is never reused for a second case.
//
// The parsed inputs are the CaseInputs base (feet, psi). Each later build stage keeps its
// own data in a record type of its own header, reached through StageData<T>(); InitVariables
// and Reset drop all of them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "lib/builder/casebuildstages.h"
#include "lib/builder/caseinputs.h"

namespace nemba {

class CKOVRADat : public CaseInputs {
public:
  CKOVRADat() = default;
  ~CKOVRADat() = default;
  CKOVRADat(const CKOVRADat&) = delete;
  CKOVRADat& operator=(const CKOVRADat&) = delete;

  // Case identity, set by the run loop.
  int lineNumber = 0;                       // the case's line in the case file, from 1
  std::filesystem::path casePath;           // the case file
  std::string caseFileName;                 // its file name
  std::string baseName;                     // its file name without ".KVNM"
  std::filesystem::path caseFolder;         // the folder of this case's files
  std::filesystem::path currentOutputPath;  // the file a writer of the case opened last
  std::vector<std::string> fields;          // the text fields of the case line

  // Grid, set by the grid-size search and the model input writer.
  double GridSize = 0.0;  // element size, ft
  int nx = 0;             // elements across the panel as written to the ".INP"
  int ny = 0;             // elements along the panel as written to the ".INP"
  int MiningStep = 0;     // the step being rasterised: 1, or LCOND for the retreat step

  // caseFolder / (baseName + extension), e.g. CaseFile(".OUT").
  std::filesystem::path CaseFile(std::string_view extension) const;

  // Builds the case's model files; 0 on success, else the failed step's code (2..5).
  int RunCase(const CaseBuildStages& stages);
  int RunCase() { return RunCase(DefaultCaseBuildStages()); }

  // Parses `fields` into the CaseInputs base; 0 on success, else the failed check's code.
  // Its message goes to the case ".OUT" when the case folder is set, else nowhere.
  int ReadRecord();

  // Replaces the case ".OUT" with `message` and one line break. When the file cannot be
  // opened, shows "Error in opening OUT File - KOVRA_PETF01\n". Before the run loop has set
  // the case folder (the first parse) there is no case ".OUT" and the message is dropped:
  // the run loop's own line records the failure.
  void WriteErrorToOut(std::string_view message);

  // Pipeline steps, public so that tests and stages can run them one by one.
  int InitVariables();
  int GenerateGrid(const CaseBuildStages& stages);
  int WriteInp(const CaseBuildStages& stages);
  bool WriteStepGrids(const CaseBuildStages& stages);
  int FreeData(const CaseBuildStages& stages);
  // Drops every stage record and clears the identity counters and the field array.
  void Reset();

  // The record of type T that a build stage keeps with the case, made (value-initialised)
  // on first use.
  template <typename T>
  T& StageData();
  template <typename T>
  T* FindStageData();
  template <typename T>
  const T* FindStageData() const;

private:
  struct StageRecord {
    std::type_index type;
    std::shared_ptr<void> data;
  };
  const StageRecord* FindRecord(std::type_index type) const;
  std::vector<StageRecord> stageData_;
};

template <typename T>
T& CKOVRADat::StageData() {
  if (T* found = FindStageData<T>()) return *found;
  auto made = std::make_shared<T>();
  T& result = *made;
  stageData_.push_back(StageRecord{std::type_index(typeid(T)), std::move(made)});
  return result;
}

template <typename T>
T* CKOVRADat::FindStageData() {
  const StageRecord* record = FindRecord(std::type_index(typeid(T)));
  return record ? static_cast<T*>(record->data.get()) : nullptr;
}

template <typename T>
const T* CKOVRADat::FindStageData() const {
  const StageRecord* record = FindRecord(std::type_index(typeid(T)));
  return record ? static_cast<const T*>(record->data.get()) : nullptr;
}

}  // namespace nemba
