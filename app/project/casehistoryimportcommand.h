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

#include "app/project/casehistoryimport.h"
#include "app/project/casehistoryimportread.h"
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
  // Reads the workbook, on a thread of its own (tests give a reader of their own).
  CaseWorkbookReader readWorkbook = ReadCaseWorkbook;
};

inline constexpr const char* kCaseImportPrompt = "This operation will override current data. Proceed?";
inline constexpr const char* kCaseImportOutOfMemory =
    "There is not enough memory to import the workbook. The rows imported so far are saved.";

inline constexpr const char* kCaseImportCanceled = "Import canceled.";

// What the import shows while it runs, and its Cancel.
struct ImportProgress {
  // The workbook and the folder are chosen: the long part begins. `end` comes
  // when it is over, before the message that says how it went.
  std::function<void()> begin = {};
  std::function<void()> end = {};
  // Shows the progress label's text ("3:completed", "0:canceled", and
  // "5000:reading" now and then while a large sheet is read) and lets the
  // windows repaint and take a Cancel: for the first and the last row and a
  // few times a second between, as the reading is paced by what it has read.
  std::function<void(const std::string&)> show = {};
  // Asked while the workbook is read, once it is read and after each row:
  // true stops the import there. A read is broken off and nothing is
  // written; otherwise the rows written stay written. The label shows the
  // last row done ("7:canceled", "0:canceled") and the summary says how many
  // files were written.
  std::function<bool()> cancelRequested = {};
  // Lets the windows repaint and take a Cancel while the workbook is read on
  // a thread of its own: a few dozen times a second.
  std::function<void()> answer = {};
};

class CaseHistoryImport {
public:
  // Runs the import for the text of the dialog's row box.
  void Run(CaseHistoryImportServices& services, const std::string& rowBoxText,
           const ImportProgress& progress);

  // The workbook chosen last; the next import's dialog starts with it.
  std::string WorkbookPath;

private:
  struct ImportMessage {
    std::string text;
    int style = 0;
  };
  // Reads the workbook and writes the rows into `folder`; the message to show.
  ImportMessage Import(CaseHistoryImportServices& services, const std::string& folder,
                       const std::string& rowBoxText, const ImportProgress& progress);
  // The message of an import a Cancel stopped, with what it wrote.
  static ImportMessage Canceled(const CaseHistoryImportReport& report);
  // Writes the rows of `range` into `report`; true when a Cancel stopped it.
  bool ImportRows(CaseHistoryImportServices& services, const Worksheet& sheet, CaseRowRange range,
                  const std::string& folder, const ImportProgress& progress, CaseHistoryImportReport& report);
};

}  // namespace kovra
