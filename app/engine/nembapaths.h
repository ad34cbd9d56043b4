// Where a laminated run's files go: the case file, the results summary and the ".OUT" reports, by the folder
// option.
#pragma once

#include <filesystem>
#include <string>

namespace kovra {

struct UserFolders;

// Values of the iOptDir option ("Temporary File Location").
namespace NembaFolderOption {
constexpr int kProgramFolder = 0;
constexpr int kPrivateTemp = 1;
constexpr int kHome = 2;
constexpr int kProductTemp = 3;
}  // namespace NembaFolderOption

struct NembaPaths {
  std::string Base;                   // the project file's name up to its first "." ("Untitled")
  std::filesystem::path CaseFile;     // folder / base.KVNM
  std::filesystem::path CsvFile;      // folder / base_KVNM.csv, the results summary
  std::filesystem::path RunOutFile;   // folder / base.OUT, the library's run-level messages
  std::filesystem::path CaseOutFile;  // folder / base / base.OUT, the case's report
  std::filesystem::path LockFile;     // folder / .base.lock, held while a run uses these files
};

// The folder iOptDir selects: 0 the program folder, 1 the private temporary
// folder (created, mode 0700), 2 the user's home folder, 3 (and any other value)
// the program's Temp folder under the user's documents.
std::filesystem::path NembaOptionFolder(int iOptDir, const UserFolders& folders);

// Whether option iOptDir keeps each project's files in a folder of their own,
// named after the base, inside the option's folder (options 0 to 2).
bool NembaOwnSubfolder(int iOptDir);

// The run's paths for the project file `projectPath` ("Untitled" for a new
// project). Options 0 to 2 keep each project's files in a subfolder named after
// the base name; option 3 puts them straight into its folder. A path that
// gives no usable base (one ending in "/", or a base of "." or "..") gives
// empty paths.
NembaPaths NembaInputFileName(const std::string& projectPath, int iOptDir,
                              const std::filesystem::path& optionFolder);

}  // namespace kovra
