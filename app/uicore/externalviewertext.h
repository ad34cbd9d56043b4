// What the program says when the external viewer of View Source Files could
// not open its file.
#pragma once

#include <string>

namespace kovra {

// `reason`: the viewer's own last words, or how it ended. The file it was
// handed is the browser's temporary copy, whose name would only puzzle: the
// window still shows which file was chosen.
inline std::string ExternalViewerFailedText(const std::string& reason) {
  return "The external viewer could not open the file.\r\n" + reason;
}

}  // namespace kovra
