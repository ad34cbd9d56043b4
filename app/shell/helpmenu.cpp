// The texts and documents the Help menu's commands show.
#include "app/shell/helpmenu.h"

#include <filesystem>

#include "app/shell/messages.h"
#include "app/shell/updaterules.h"

namespace kovra {

// The count of 9 is part of the array type, so a tenth initializer fails to compile until that
// count is raised too.
const std::array<ReferenceDocument, 9>& ReferenceDocuments() {
  static const std::array<ReferenceDocument, 9> documents{{
      {"Sizing the Final Stump", "Final_Stump_Sizing.pdf"},
      {"Pillar Recovery Risk Factors", "Pillar_Recovery_Risk_Factors.pdf"},
      {"Pillar Sizing for Deep Cover", "Deep_Cover_Pillar_Sizing.pdf"},
      {"The KOVRA Stability Method", "KOVRA_Method.pdf"},
      {"In Situ Strength of Coal", "Insitu_Coal_Strength.pdf"},
      {"Mobile Roof Supports", "Mobile_Roof_Supports.pdf"},
      {"KOVRA Tutorial", "KOVRA2010_Tutorial.pdf"},
      {"KOVRA Examples Tutorial", "KOVRA2010_Examples_Tutorial.pdf"},
      {"KOVRA Database", "KOVRAFinalSanitizedN=646.xls"},
  }};
  return documents;
}

namespace {
// The error_code overload of is_regular_file returns false instead of throwing when the path is
// missing or cannot be read. An empty path is rejected before the filesystem is asked.
bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}
}  // namespace

// Reports go through Messages::ShowMessage, so they also reach the history log. The missing-file
// text names kManualFileName, not the path that was passed in.
void OpenManualFile(const std::string& path, Messages& messages, const DocumentOpener& open) {
  if (!IsFile(path)) {
    messages.ShowMessage(std::string("Help file (") + kManualFileName + ") not available");
    return;
  }
  // The opener is only called once the file is known to exist, so its false result gets its own
  // message, separate from the missing-file one.
  if (!open(path)) messages.ShowMessage("Operation Failed");
}

// Reports go straight to the presenter with the caller's title, so they never reach the history.
// The missing-file text quotes the full path.
void OpenReferenceDocument(const std::string& path, MessagePresenter& presenter, const std::string& appTitle,
                           const DocumentOpener& open) {
  if (!IsFile(path))
    presenter.Present("Resource file (" + path + ") not available", MsgStyle::kOk, appTitle);
  else if (!open(path))
    presenter.Present("Operation Failed", MsgStyle::kOk, appTitle);
}

std::string AboutTitle(const std::string& productShortName) {
  return "About the " + productShortName + " Program";
}

// Blocks are joined by "\r\n\n". The text starts with the short name, then "Version: " with the
// dotted version as given, then "Revision Date: " with the text from ReleaseDateText().
std::string AboutText(const std::string& productShortName, const std::string& dottedVersion) {
  const std::string gap = "\r\n\n";
  return productShortName + gap + "Version: " + dottedVersion + gap + "Revision Date: " + ReleaseDateText() +
         gap + "This program was originally created by:\r\n" +
         "    the mine-safety research group that developed the KOVRA method\r\n\r\n" +
         "Development of windows version:\r\n" +
         "    the KOVRA-NEMBA development team, pillar design software group\r\n\r\n" +
         "Development of Nemba2D routines:\r\n" +
         "    the NEMBA laminated-overburden team, rock mechanics laboratory";
}

}  // namespace kovra
