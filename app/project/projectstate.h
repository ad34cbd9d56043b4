// The open project: the stored and the working parameter record plus the file state around them.
//
// One ProjectState is owned by the main window and passed by reference to every
// routine that reads or changes the project (file commands, imports, conversion,
// the parameter form, the engine). Nothing here is global.
#pragma once

#include <functional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

class Messages;

// Name of a project that has no file yet.
inline constexpr const char* kUntitledName = "Untitled";

// First history line of every new project.
inline constexpr const char* kFileInitializedLine =
    "File initialized. Use Edit-Project Parameters to enter data";

struct ProjectState {
  ProjectParms ProjParms;                // the stored project (edited by the form, written to file)
  ProjectParms CalcParms;                // the working copy of one run; FileNew leaves it alone
  std::string FileName = kUntitledName;  // full path of the project file, or "Untitled"
  std::string PreviousFileName;          // the project before an Open, Import or recent pick
  int Units = 0;                         // UnitSystem: 0 English, 1 Metric
  std::string ProjectTitle;              // one line
  std::string ProjectDescription;        // lines joined by CR LF
  int FileVersion = 0;                   // 50..54 while a file is read, else informational
  bool ProjectSaved = true;              // no unsaved changes
  bool NameNotWritten = false;           // FileName was made by a conversion, no file written under it yet
  bool ProjectEmpty = true;              // no data yet
  bool ProjectHasData = false;           // data entered or loaded; the unit system is then fixed
  int CurrentFileMode = 1;               // kind of file, stored with the recent-file list

  bool operator==(const ProjectState&) const = default;
};

// The record of a new project in the given unit system. Spare is the caller's
// (a new project keeps the Spare of the project before it).
ProjectParms NewProjectParms(int units, std::int16_t spare = 0);

// Resets `state` to a new, empty project:
//   1. resetUnits: Units := defaultUnits;   2. resetName: FileName := "Untitled";
//   3. Saved, Empty, no data, file mode 1;  4. clearReportPages() (report pages 1..5,
//      which the engine owns; the caller passes the engine's clearer or nothing);
//   5. ProjParms := the defaults of Units, Spare kept;  6. title and description "";
//   7. history line "File initialized. Use Edit-Project Parameters to enter data".
// CalcParms is never touched.
void FileNew(ProjectState& state, bool ResetName, bool ResetUnits, int defaultUnits, Messages& messages,
             const std::function<void()>& clearReportPages = {});

}  // namespace kovra
