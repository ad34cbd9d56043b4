// Project file reader: any bytes, decoded as the program decodes them. An
// accepted file saves and reopens unchanged and reports no non-finite number.
#include "app/project/projectfile.h"
#include "app/project/textencoding.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/projectinvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kovra::DecodeProjectText(fuzzsupport::AsText(data, size));
  fuzzsupport::RequireAcceptedDocumentHolds(kovra::ReadProjectFile(text, 0));
  return 0;
}
