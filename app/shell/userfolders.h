// The program's folders: the program folder, the user folders under the
// user's documents ("MyHalvestrom" and its subfolders) and the folder of the
// data that ships with the program.
//
// Every folder text ends with "/".
#pragma once

#include <string>

namespace kovra {

// Where the user folders may go, in order of preference. A folder that does not
// exist is passed over: documents, then desktop, then home.
struct FolderBases {
  std::string documents;
  std::string desktop;
  std::string home;
};

// The desktop's documents, desktop and home folders (QStandardPaths).
FolderBases StandardFolderBases();

struct UserFolders {
  std::string AppFolder;          // the folder of the program file
  std::string UserRootFolder;     // base + "MyHalvestrom/" (the settings file)
  std::string UserTempFolder;     // base + "MyHalvestrom/Temp/"
  std::string ProductDataFolder;  // base + "MyHalvestrom/" + ProductShortName + "/"
  std::string ProductTempFolder;  // ProductDataFolder + "Temp/"
};

// Builds and creates the user folders one level at a time; a folder that does
// not exist afterwards falls back to the program folder. With no usable base
// all four are the program folder.
UserFolders SetUserFolders(const std::string& appFolder, const FolderBases& bases,
                           const std::string& productShortName);

// The folder of a laminated run's case file (the option iOptDir), ending with
// "/": 0 the program folder + base + "/", 1 the private temporary folder
// (TempFolderPath) + base + "/", 2 the home folder + base + "/", 3 (and any
// other value) ProductTempFolder. The caller creates it and refuses the run
// with a clear message when it cannot be written.
std::string CaseFileFolder(int iOptDir, const std::string& base, const UserFolders& folders,
                           const std::string& tempFolder, const std::string& homeFolder);

// The folder of read-only data shipped with the program: "share/kovra-nemba/"
// of the install prefix (the build tree has a copy in the same place beside
// its bin/), or beside the executable; "" when none exists. The source tree
// is never looked into.
std::string FindShareFolder(const std::string& appFolder);

}  // namespace kovra
