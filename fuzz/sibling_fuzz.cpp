// Sibling-program project reader: an imported file saves as a project file that
// reopens unchanged and reports no non-finite number.
#include "app/project/textencoding.h"
#include "app/project/zundafile.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/projectinvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kovra::DecodeProjectText(fuzzsupport::AsText(data, size));
  fuzzsupport::RequireAcceptedDocumentHolds(kovra::ReadZundaFile(text, 0));
  return 0;
}
