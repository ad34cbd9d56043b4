// Case line reader: any text as one ".KVNM" line. An accepted line's grid-size
// search ends, and a size it chooses is positive and finite.
#include <cmath>
#include <string>

#include "common/caserecordlayout.h"
#include "fuzz/fuzzsupport.h"
#include "lib/builder/caseinputs.h"
#include "lib/builder/caseparser.h"
#include "lib/builder/gridsize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(fuzzsupport::AsText(data, size));
  nemba::CaseInputs inputs;
  if (nemba::ParseCaseRecord(kvnm::SplitCaseRecord(line), inputs).code != 0) return 0;
  nemba::GridSizeData grid;
  std::string lastMessage;
  const nemba::ErrorSink errors = [&](const std::string& message) { lastMessage = message; };
  if (!nemba::CalcGridSize(inputs, grid, errors)) return 0;
  fuzzsupport::Require(grid.GridSize > 0 && std::isfinite(grid.GridSize),
                       "a chosen grid size is positive and finite", std::to_string(grid.GridSize));
  return 0;
}
