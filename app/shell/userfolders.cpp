// Locating and creating the program's folders.
#include "app/shell/userfolders.h"

#include <sys/stat.h>

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "app/shell/filehelpers.h"

namespace kovra {

namespace {

namespace fs = std::filesystem;

// False for an empty path and for a path that is missing or cannot be checked; the error_code
// overload keeps a failed check from throwing.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// Creates one folder level (never its parents); true when the folder exists afterwards.
bool CreateOneLevel(const std::string& folder) {
  ::mkdir(folder.c_str(), 0777);
  // The result of mkdir is not looked at, so a folder that already existed counts as success; the
  // only test is whether the folder is there now.
  return IsFolder(folder);
}

std::string StandardLocation(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location).toStdString();
}

}  // namespace

FolderBases StandardFolderBases() {
  return {StandardLocation(QStandardPaths::DocumentsLocation),
          StandardLocation(QStandardPaths::DesktopLocation), QDir::homePath().toStdString()};
}

UserFolders SetUserFolders(const std::string& appFolder, const FolderBases& bases,
                           const std::string& productShortName) {
  // Every field starts as the program folder, so each folder that cannot be created keeps that
  // fallback on its own.
  UserFolders folders{appFolder, appFolder, appFolder, appFolder, appFolder};
  std::string base;
  // The first base that exists wins: a missing documents folder and an existing desktop folder put
  // the user folders under the desktop.
  for (const std::string* candidate : {&bases.documents, &bases.desktop, &bases.home}) {
    if (IsFolder(*candidate)) {
      base = WithTrailingSeparator(*candidate);
      break;
    }
  }
  if (base.empty()) return folders;

  const std::string root = base + "MyHalvestrom/";
  if (CreateOneLevel(root)) folders.UserRootFolder = root;
  const std::string temp = root + "Temp/";
  if (CreateOneLevel(temp)) folders.UserTempFolder = temp;
  const std::string data = root + productShortName + "/";
  const std::string dataTemp = data + "Temp/";
  // Since one level is made at a time, a root that could not be created makes the data and temp
  // folders under it fail too, and they keep the program folder.
  if (CreateOneLevel(data)) folders.ProductDataFolder = data;
  if (CreateOneLevel(dataTemp)) folders.ProductTempFolder = dataTemp;
  return folders;
}

std::string CaseFileFolder(int iOptDir, const std::string& base, const UserFolders& folders,
                           const std::string& tempFolder, const std::string& homeFolder) {
  switch (iOptDir) {
    case 0:
      return folders.AppFolder + base + "/";
    case 1:
      return WithTrailingSeparator(tempFolder) + base + "/";
    case 2:
      return WithTrailingSeparator(homeFolder) + base + "/";
    // Option 3 and every out-of-range value give the product temp folder as it stands, without
    // `base`.
    default:
      return folders.ProductTempFolder;
  }
}

std::string FindShareFolder(const std::string& appFolder) {
  // The install-prefix layout is tried before the folder beside the executable; weakly_canonical
  // resolves the ".." in the path that is returned.
  const std::string candidates[] = {
      appFolder + "../share/kovra-nemba/",
      appFolder + "share/kovra-nemba/",
  };
  for (const std::string& folder : candidates) {
    if (IsFolder(folder)) {
      std::error_code ec;
      return WithTrailingSeparator(fs::weakly_canonical(folder, ec).string());
    }
  }
  return {};
}

}  // namespace kovra
