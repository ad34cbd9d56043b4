// The texts and documents the Help menu's commands show, without widgets.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kovra {

class Messages;
class MessagePresenter;

struct ReferenceDocument {
  const char* title;
  const char* file;
};
// The nine documents of the Resource Files window, in button order.
const std::array<ReferenceDocument, 9>& ReferenceDocuments();
inline constexpr const char* kManualFileName = "KOVRA-NEMBA.PDF";
// Sub-folder of the shipped data that holds the manual and the documents.
inline constexpr const char* kDocumentFolder = "docs";

// Opens a document with the desktop's viewer; false when the desktop could not.
using DocumentOpener = std::function<bool(const std::string& absolutePath)>;

// The manual: opened, "Operation Failed", or "Help file (KOVRA-NEMBA.PDF) not
// available" (shown through ShowMessage, so logged).
void OpenManualFile(const std::string& path, Messages& messages, const DocumentOpener& open);
// A reference document: opened, "Operation Failed", or "Resource file (PATH)
// not available"; these boxes are not logged.
void OpenReferenceDocument(const std::string& path, MessagePresenter& presenter, const std::string& appTitle,
                           const DocumentOpener& open);

// The About box: "About the KOVRA-NEMBA Program" and its text.
std::string AboutTitle(const std::string& productShortName);
std::string AboutText(const std::string& productShortName, const std::string& dottedVersion);

}  // namespace kovra
