// The file dialog the project commands ask for a path, behind a small interface
// (a Qt one in app/platform, a scripted one in tests).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kovra {

// The three uses of the project file dialog.
enum class FileDialogKind {
  kOpen = 1,          // open a project file
  kSaveAs = 2,        // save the project under a chosen name
  kImportZunda = 3,   // open a sibling-program project for import
  kChooseFolder = 4,  // choose an existing folder (filters and suffix unused)
};

struct FileDialogRequest {
  FileDialogKind Kind = FileDialogKind::kOpen;
  std::string Title;          // empty: the toolkit's own title for the kind
  std::string InitialFolder;  // empty: the toolkit's choice
  std::string FileName;       // pre-filled name, without folder
  // Filter entries: a description ("KOVRA Files") and its blank-separated
  // patterns ("*.KVN *.kvn"); the dialog shows the patterns after the description.
  std::vector<std::pair<std::string, std::string>> Filters;
  int SelectedFilter = 0;         // index into Filters
  std::string DefaultSuffix;      // added to a typed name without extension
  bool MustExist = false;         // the chosen file must exist (open kinds)
  bool ConfirmOverwrite = false;  // ask before replacing an existing file (save kind)
};

class FileDialogs {
public:
  virtual ~FileDialogs() = default;
  // The chosen full path; nullopt when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
};

}  // namespace kovra
