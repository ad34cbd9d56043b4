// The file names of a laminated run.
#include "app/engine/nembapaths.h"

#include "app/shell/filehelpers.h"
#include "app/shell/userfolders.h"
#include "common/casefolderfiles.h"
#include "common/caserecordlayout.h"
#include "common/resultssummarylayout.h"

namespace kovra {

namespace fs = std::filesystem;

fs::path NembaOptionFolder(int iOptDir, const UserFolders& folders) {
  switch (iOptDir) {
    case NembaFolderOption::kProgramFolder:
      return folders.AppFolder;
    case NembaFolderOption::kPrivateTemp:
      return TempFolderPath(folders.UserRootFolder);
    case NembaFolderOption::kHome:
      return StandardFolderBases().home;
    default:
      return folders.ProductTempFolder;
  }
}

bool NembaOwnSubfolder(int iOptDir) {
  return iOptDir >= NembaFolderOption::kProgramFolder && iOptDir <= NembaFolderOption::kHome;
}

NembaPaths NembaInputFileName(const std::string& projectPath, int iOptDir, const fs::path& optionFolder) {
  NembaPaths paths;
  paths.Base = FileTitle(projectPath, true);
  // The library refuses such a base; a path built from it would leave its folder.
  if (paths.Base.empty() || paths.Base == "." || paths.Base == "..") {
    paths.Base.clear();
    return paths;
  }
  const fs::path folder = NembaOwnSubfolder(iOptDir) ? optionFolder / paths.Base : optionFolder;
  paths.CaseFile = folder / (paths.Base + std::string(kvnm::kCaseFileExtension));
  paths.CsvFile = kvnm::ResultsSummaryPath(folder, paths.Base);
  paths.RunOutFile = folder / (paths.Base + ".OUT");
  paths.CaseOutFile =
      folder / paths.Base / kvnm::CaseFolderFileName(paths.Base, kvnm::CaseFolderFile::kReport);
  // Hidden, and apart from every run's own names: a base holds no "." after its first character.
  paths.LockFile = folder / ("." + paths.Base + ".lock");
  return paths;
}

}  // namespace kovra
