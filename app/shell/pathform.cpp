// The folder dialog's rules.
#include "app/shell/pathform.h"

#include <filesystem>

namespace kovra {

namespace fs = std::filesystem;

std::string FolderShownFor(std::string_view wanted) {
  if (wanted.empty()) return "";
  std::error_code ec;
  // Climbs from the normalised path to the nearest existing folder; a failed check counts as
  // missing. A path ending in "/" has no filename, so one extra step skips its last name:
  // "/home/u/gone/" shows "/home/u". The trailing "/" is dropped except on the root.
  fs::path folder = fs::path(wanted).lexically_normal();
  while (true) {
    if (fs::is_directory(folder, ec)) {
      std::string shown = folder.string();
      if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
      return shown;
    }
    if (!folder.has_relative_path() || folder.parent_path() == folder) return "";
    folder = folder.has_filename() ? folder.parent_path() : folder.parent_path().parent_path();
  }
}

std::string ChosenFolder(std::string_view listPath) {
  std::string folder(listPath);
  // An empty path gives "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace kovra
