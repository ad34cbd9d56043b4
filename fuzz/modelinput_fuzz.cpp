// Model input reader: any bytes as a case's ".INP". Reading ends (no count from
// the file may outlast the file), refuses with one of its check numbers or
// reads, and writes nothing outside the case folder.
#include <fstream>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/resultfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path root = fuzzsupport::ScratchFolder::Fresh();
  const std::filesystem::path folder = root / "case";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "case.INP", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  nemba::CModelDat model;
  model.inputPath = folder / "case.INP";
  model.inputFileName = "case.INP";
  model.baseName = "case";
  // A unit code outside 0..3 ends the process by design (PU1, exit code 1); the
  // reading around it is what is fuzzed here.
  model.stages.SetUnits = [](nemba::CModelDat& m) {
    if (m.unitCode >= 0 && m.unitCode <= 3) nemba::SetUnits(m);
  };
  const int result = model.ReadInputFile();
  fuzzsupport::Require(result == 0 || (result >= 1 && result <= 11), "the reader returns a check number",
                       std::to_string(result));
  fuzzsupport::Require(fuzzsupport::FilesOutside(root, folder).empty(),
                       "nothing is written outside the case folder", fuzzsupport::FilesOutside(root, folder));
  return 0;
}
