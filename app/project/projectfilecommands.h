// The File menu's project commands: New, Open (and recent files), Save, Save As,
// Import of a sibling-program project, and the "Save changes to: " prompt.
//
// The commands work on the caller's ProjectState and reach the screen only
// through Messages, the message presenter, FileDialogs and ProjectCommandHost,
// so they run without a window in tests.
//
// Rules every command keeps:
//  * A file is parsed whole before anything changes. A refused file shows
//    "Invalid file format" and leaves the project (record, name, flags) as it was.
//  * The project's name changes only when a file was read or written under it;
//    a cancelled dialog changes nothing.
//  * Before New, Open and Import an unsaved project is offered for saving with
//    Yes, No and Cancel; Cancel, or a save that was cancelled or failed, stops
//    the command.
//  * Saving writes a temporary file and renames it over the target; ProjectSaved
//    is set only after that.
#pragma once

#include <optional>
#include <string>

#include "app/project/filedialogs.h"
#include "app/project/projectstate.h"

namespace kovra {

class Messages;
class MessagePresenter;
class ProjectCommandHost;
struct AppSettings;

class ProjectFileCommands {
public:
  ProjectFileCommands(ProjectState& state, const AppSettings& settings, Messages& messages,
                      MessagePresenter& presenter, FileDialogs& dialogs, ProjectCommandHost& host);

  // File > New. False when the save prompt stopped it.
  bool FileMenuNew();
  // File > Open: the dialog, then LoadProjFile. False when cancelled or not opened.
  bool FileMenuOpen();
  // File > Save (saveAs false) and Save As (true); on success the file joins the
  // recent list and the caption is refreshed.
  bool FileMenuSaveCommand(bool saveAs);
  // File > Import ZUNDA Project: the dialog, then LoadZUNDAFile.
  bool FileMenuImport();
  // A recent-file entry picked from the menu.
  bool OpenRecentFile(const std::string& path);

  // Opens a project file (Open, recent files, the command line): the save prompt,
  // then the read. On success the file joins the recent list, the caption is
  // refreshed and, when ShowInputScreenOnLoad is 1, the parameter form opens.
  bool LoadProjFile(const std::string& path);
  // Imports a sibling-program file; the project is then "Untitled" and saved,
  // CalcParms is left alone and the file does not join the recent list.
  bool LoadZUNDAFile(const std::string& path);

  // Save (false) or Save As (true): asks for a name when asked to or when the
  // project has none ("Untitled" in any letter case). True when written.
  bool FileMenuSave(bool SaveAs);
  // Writes the project to `path`; the project is then named after it and saved.
  bool FileSave(const std::string& path);

  // When the project has unsaved changes, asks "Save changes to: NAME?" with
  // Yes, No and Cancel and saves on Yes. True when the caller may go on: the
  // project was saved, the user chose No, or there was nothing to save.
  bool ConfirmSaveChanges(const std::string& name);

  // The project file dialog; the chosen path also becomes `initialPath`.
  std::optional<std::string> ShowFileDialog(FileDialogKind kind, std::string& initialPath);

  // Kept for the run: the folders the Open/Import and Save As dialogs start in,
  // and whether the last dialog was cancelled.
  std::string OpenDialogPath;
  std::string SaveDialogPath;
  bool DialogCancelled = false;
  // Name of the project file type in the dialog's filter.
  std::string ProductShortName = "KOVRA";

private:
  template <class Parse>
  bool ReadAndCommit(const std::string& path, Parse parse);
  std::optional<std::string> ReadWithRetry(const std::string& path);
  FileDialogRequest DialogRequest(FileDialogKind kind, const std::string& initialPath) const;

  ProjectState& state_;
  const AppSettings& settings_;
  Messages& messages_;
  MessagePresenter& presenter_;
  FileDialogs& dialogs_;
  ProjectCommandHost& host_;
};

}  // namespace kovra
