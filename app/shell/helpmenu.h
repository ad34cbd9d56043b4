// The Help menu's commands and the texts and documents they show, without
// widgets: the main window's Help menu passes its item index here, and the
// program's windows implement HelpMenuTarget.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kovra {

class Messages;
class MessagePresenter;

// The items that open no window of their own (the others name their window in
// the menu's row).
namespace HelpItem {
constexpr int kContents = 0;
constexpr int kIndex = 1;
constexpr int kManual = 2;
constexpr int kAbout = 10;
}  // namespace HelpItem

class HelpMenuTarget {
public:
  virtual ~HelpMenuTarget() = default;
  virtual void ShowHelpContents() = 0;
  virtual void ShowHelpIndex() = 0;
  virtual void OpenManual() = 0;
  virtual void ShowAbout() = 0;
};

// HelpMenuCommand: the items above by the Help menu's numbers; separators and
// any other index do nothing.
void HelpMenuCommand(int index, HelpMenuTarget& target);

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
