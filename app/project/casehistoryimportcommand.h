// The options dialog's "Import Excel" command: asks, picks the workbook and
// the folder for the projects, writes one project per selected row and shows
// what was written, skipped and refused.
//
// Afterwards the current project is the last project written, as if opened
// from its file; an unsaved current project is offered for saving first.
// Nothing changes when the user says No, cancels a dialog, or the workbook
// cannot be read.
#pragma once

#include <functional>
#include <string>

#include "app/project/filedialogs.h"
#include "app/project/projectstate.h"

namespace kovra {

class Messages;
class ProjectCommandHost;

struct CaseHistoryImportServices {
  ProjectState& state;
  Messages& messages;
  FileDialogs& dialogs;
  ProjectCommandHost& host;
  // The save prompt of the file commands ("Save changes to: NAME?"): true when the import may go on.
  std::function<bool()> confirmSaveChanges;
  std::string dataPath;       // where the workbook dialog starts the first time
  std::string fileExtension;  // of the project files written
  int defaultUnits = 0;
};

inline constexpr const char* kCaseImportPrompt = "This operation will override current data. Proceed?";
inline constexpr const char* kCaseImportOutOfMemory =
    "There is not enough memory to import the workbook. The rows imported so far are saved.";

// Shows the progress label's text ("3:completed", "0:canceled", and
// "5000:reading" now and then while a large sheet is read) and lets the
// window repaint.
using ImportProgress = std::function<void(const std::string&)>;

class CaseHistoryImport {
public:
  // Runs the import for the text of the dialog's row box.
  void Run(CaseHistoryImportServices& services, const std::string& rowBoxText,
           const ImportProgress& showProgress);

  // The workbook chosen last; the next import's dialog starts with it.
  std::string WorkbookPath;

private:
  // Reads the workbook and writes the rows into `folder`.
  void Import(CaseHistoryImportServices& services, const std::string& folder, const std::string& rowBoxText,
              const ImportProgress& showProgress);
};

}  // namespace kovra
