// A whole case build: any text as one ".KVNM" case line, built into its model
// files as the library builds it. Every build ends; what the builder writes the
// solver's reader reads; nothing is written outside the case's own folder.
#include <string>

#include "common/caserecordlayout.h"
#include "fuzz/fuzzsupport.h"
#include "lib/builder/ckovradat.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/resultfiles.h"

namespace {

// Small enough that a fuzzed grid size cannot make a run of minutes: rasters of
// more than about four hundred thousand cells are refused as if memory were short.
constexpr std::int64_t kFuzzMemoryBytes = 40 * 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(fuzzsupport::AsText(data, size));
  if (line.find('\n') != std::string::npos) return 0;  // one case per input
  const std::filesystem::path root = fuzzsupport::ScratchFolder::Fresh();
  nemba::CKOVRADat kovra;
  kovra.casePath = root / "case.KVNM";
  kovra.caseFileName = "case.KVNM";
  kovra.baseName = "case";
  kovra.caseFolder = root / "case";
  std::filesystem::create_directory(kovra.caseFolder);
  kovra.lineNumber = 1;
  kovra.fields = kvnm::SplitCaseRecord(line);
  kovra.resources.freeMemory = [] { return std::optional<std::int64_t>(kFuzzMemoryBytes); };
  const int built = kovra.RunCase();
  fuzzsupport::Require(fuzzsupport::FilesOutside(root, kovra.caseFolder).empty(),
                       "the build writes nothing outside the case folder",
                       fuzzsupport::FilesOutside(root, kovra.caseFolder));
  if (built != 0) return 0;

  nemba::CModelDat model;
  model.inputPath = kovra.CaseFile(kvnm::CaseFolderFile::kModelInput);
  model.inputFileName = "case.INP";
  model.baseName = "case";
  const int read = model.ReadInputFile();
  fuzzsupport::Require(read == 0, "the solver reads the model input the builder wrote", std::to_string(read));
  fuzzsupport::Require(model.nx == kovra.nx && model.ny == kovra.ny, "the solver reads the builder's grid");
  return 0;
}
