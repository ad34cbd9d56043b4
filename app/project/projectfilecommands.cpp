// The File menu's project commands.
#include "app/project/projectfilecommands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/project/busyguard.h"
#include "app/project/descriptionblock.h"
#include "app/project/projectcommandhost.h"
#include "app/project/projectfile.h"
#include "app/project/projectfileio.h"
#include "app/project/zundafile.h"
#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/settings.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

constexpr const char* kInvalidFileFormat = "Invalid file format";

bool IsUntitled(const std::string& fileName) {
  // Blanks and letter case are ignored: " untitled " and an empty name both count as no name.
  std::string upper = TrimBlanks(fileName);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.empty() || upper == "UNTITLED";
}

// Both letter cases of an extension: files made on Windows often carry either.
std::string ExtensionPatterns(const std::string& extension) {
  std::string lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // "KOV" gives "*.KOV *.kov"; an extension already in lower case gives one pattern only.
  return lower == extension ? "*." + extension : "*." + extension + " *." + lower;
}

}  // namespace

ProjectFileCommands::ProjectFileCommands(ProjectState& state, const AppSettings& settings, Messages& messages,
                                         MessagePresenter& presenter, FileDialogs& dialogs,
                                         ProjectCommandHost& host)
    : state_(state),
      settings_(settings),
      messages_(messages),
      presenter_(presenter),
      dialogs_(dialogs),
      host_(host) {}

bool ProjectFileCommands::FileMenuNew() {
  // The prompt comes first, so Cancel leaves the project untouched; the caption and menus are
  // refreshed only after FileNew has reset the state.
  if (!ConfirmSaveChanges(state_.FileName)) return false;
  FileNew(state_, true, true, settings_.settings.DefaultUnits, messages_,
          [this] { host_.ClearReportPages(); });
  host_.SetMainCaption();
  if (settings_.options.ShowInputScreenOnLoad == 1) host_.ShowDescriptionDialog();
  host_.SetGraphMenu();
  return true;
}

bool ProjectFileCommands::FileMenuOpen() {
  // The current name becomes the previous one before the dialog opens, even when the dialog is
  // then cancelled.
  state_.PreviousFileName = state_.FileName;
  const auto chosen = ShowFileDialog(FileDialogKind::kOpen, OpenDialogPath);
  const bool opened = chosen && LoadProjFile(*chosen);
  host_.SetGraphMenu();
  return opened;
}

bool ProjectFileCommands::OpenRecentFile(const std::string& path) {
  state_.PreviousFileName = state_.FileName;
  const bool opened = LoadProjFile(path);
  host_.SetGraphMenu();
  return opened;
}

bool ProjectFileCommands::FileMenuSaveCommand(bool saveAs) {
  // The recent list and the caption change only after a written file; the graph menu is refreshed
  // either way.
  const bool saved = FileMenuSave(saveAs);
  if (saved) {
    host_.AddRecentFile(state_.FileName);
    host_.SetMainCaption();
  }
  host_.SetGraphMenu();
  return saved;
}

bool ProjectFileCommands::FileMenuImport() {
  state_.PreviousFileName = state_.FileName;
  const auto chosen = ShowFileDialog(FileDialogKind::kImportZunda, OpenDialogPath);
  const bool imported = chosen && LoadZUNDAFile(*chosen);
  host_.SetGraphMenu();
  return imported;
}

bool ProjectFileCommands::LoadProjFile(const std::string& path) {
  const bool opened = ReadAndCommit(path, ReadProjectFile);
  if (!opened) return false;
  // An opened file's record also becomes the calculation record; an import leaves CalcParms as it
  // was.
  state_.CalcParms = state_.ProjParms;
  host_.SetGraphMenu();
  host_.AddRecentFile(path);
  host_.SetMainCaption();
  if (settings_.options.ShowInputScreenOnLoad == 1) host_.ShowParameterForm();
  return true;
}

bool ProjectFileCommands::LoadZUNDAFile(const std::string& path) {
  if (!ReadAndCommit(path, ReadZundaFile)) return false;
  // The imported project has no file of its own until it is saved, so it is
  // unsaved: New, Open, Import and closing ask before it is dropped.
  state_.FileName = kUntitledName;
  state_.FileVersion = 0;
  state_.ProjectSaved = false;
  host_.SetMainCaption();
  if (settings_.options.ShowInputScreenOnLoad == 1) host_.ShowParameterForm();
  return true;
}

template <class Parse>
bool ProjectFileCommands::ReadAndCommit(const std::string& path, Parse parse) {
  // The save prompt, the read and the parse all come before FileNew and the assignments below, so
  // an unreadable or refused file leaves record, name and flags as they were.
  if (!ConfirmSaveChanges(state_.FileName)) return false;
  BusyGuard busy(host_);
  messages_.AddHistoryLine("Opening: " + path);
  const std::optional<std::string> text = ReadWithRetry(path);
  if (!text) return false;
  // The current Spare is passed on, so a file without that field keeps the value the project
  // already had.
  ProjectReadResult read = parse(*text, state_.ProjParms.Spare);
  if (!read.Document) {
    messages_.ShowMessage(kInvalidFileFormat);
    return false;
  }
  // FileNew clears the old project first; every field the document carries is then written over
  // the fresh state.
  FileNew(state_, false, true, settings_.settings.DefaultUnits, messages_,
          [this] { host_.ClearReportPages(); });
  ProjectDocument& doc = *read.Document;
  state_.FileName = path;
  state_.Units = doc.Units;
  state_.ProjectTitle = std::move(doc.ProjectTitle);
  state_.ProjectDescription = std::move(doc.ProjectDescription);
  state_.ProjParms = doc.Parms;
  state_.FileVersion = doc.FileVersion;
  state_.ProjectSaved = true;
  state_.NameNotWritten = false;
  state_.ProjectEmpty = false;
  state_.ProjectHasData = true;
  return true;
}

std::optional<std::string> ProjectFileCommands::ReadWithRetry(const std::string& path) {
  // Each retry reads the file afresh; any answer other than Retry gives up with no text.
  for (;;) {
    TextReadResult read = ReadProjectText(path);
    if (read.Text) return std::move(read.Text);
    if (messages_.ReportError(read.Error, true) != ErrorAction::kRetry) return std::nullopt;
  }
}

bool ProjectFileCommands::FileMenuSave(bool SaveAs) {
  std::string path = state_.FileName;
  std::error_code error;
  // A converted project's new name may be taken by another file: its first save
  // goes through the dialog, which asks before replacing it.
  const bool nameTaken = state_.NameNotWritten && std::filesystem::exists(path, error);
  // The dialog opens for Save As, for a project without a name, and for a converted name that an
  // existing file already holds.
  if (SaveAs || IsUntitled(path) || nameTaken) {
    std::string converted = path;
    const auto chosen =
        ShowFileDialog(FileDialogKind::kSaveAs, nameTaken && !SaveAs ? converted : SaveDialogPath);
    if (!chosen) return false;
    path = *chosen;
  }
  return FileSave(path);
}

bool ProjectFileCommands::FileSave(const std::string& path) {
  messages_.AddHistoryLine("Saving: " + path);
  BusyGuard busy(host_);
  // The stored description itself is reflowed, so after a save it equals what the file holds; it
  // stays reflowed even when the write fails.
  state_.ProjectDescription = WrapProjectDescription(state_.ProjectDescription);
  ProjectDocument doc;
  doc.Units = state_.Units;
  doc.ProjectTitle = state_.ProjectTitle;
  doc.ProjectDescription = state_.ProjectDescription;
  doc.Parms = state_.ProjParms;
  const std::string text = WriteProjectFile(doc);
  for (;;) {
    const std::optional<AppError> failure = SaveProjectText(path, text);
    if (!failure) break;
    // A skipped or abandoned save wrote nothing: it must not count as saved.
    if (messages_.ReportError(*failure, true) != ErrorAction::kRetry) return false;
  }
  // After a successful write a count of 0 becomes 1, the value the reader gives when it meets 0 in
  // the file.
  if (state_.ProjParms.NumberEntries == 0) state_.ProjParms.NumberEntries = 1;
  state_.FileName = path;
  state_.ProjectSaved = true;
  state_.NameNotWritten = false;
  return true;
}

bool ProjectFileCommands::ConfirmSaveChanges(const std::string& name) {
  if (state_.ProjectSaved) return true;
  const int answer = presenter_.Present(
      "Save changes to: " + name + "?",
      MsgStyle::kYesNoCancel + MsgStyle::kQuestion + MsgStyle::kDefaultButton2, messages_.ApplicationTitle);
  if (answer == MsgResult::kNo) return true;
  // Any answer other than Yes or No stops the caller; Yes saves, and an untitled project then gets
  // the Save As dialog, whose cancel also stops the caller.
  if (answer != MsgResult::kYes) return false;
  return FileMenuSave(false);
}

FileDialogRequest ProjectFileCommands::DialogRequest(FileDialogKind kind,
                                                     const std::string& initialPath) const {
  FileDialogRequest r;
  r.Kind = kind;
  const std::string& extension = settings_.settings.FileExtension;
  // An import filters on the sibling program's extension and name; Open and Save As use the
  // project's own.
  const std::string filterExtension = kind == FileDialogKind::kImportZunda ? kZundaExtension : extension;
  const std::string filterName = kind == FileDialogKind::kImportZunda ? kZundaProductName : ProductShortName;
  r.Filters = {{"All Files", "*"}, {filterName + " Files", ExtensionPatterns(filterExtension)}};
  r.SelectedFilter = 1;
  // An imported file is looked for under the sibling program's extension.
  r.DefaultSuffix = filterExtension;
  // Open and Import need an existing file; only Save As asks before replacing one.
  r.MustExist = kind != FileDialogKind::kSaveAs;
  r.ConfirmOverwrite = kind == FileDialogKind::kSaveAs;
  if (kind == FileDialogKind::kImportZunda) r.Title = "Import ZUNDA Project Files";
  // The current project's name is no sibling file: the import starts without one.
  if (kind != FileDialogKind::kImportZunda && !TrimBlanks(state_.FileName).empty())
    r.FileName = std::filesystem::path(state_.FileName).filename().string();
  // A remembered path starts the dialog in its folder; otherwise the data folder is used with one
  // trailing slash removed unless it is the root, so "/data/" becomes "/data".
  if (!initialPath.empty()) {
    r.InitialFolder = std::filesystem::path(initialPath).parent_path().string();
  } else if (!settings_.settings.DataPath.empty()) {
    r.InitialFolder = settings_.settings.DataPath;
    if (r.InitialFolder.size() > 1 && r.InitialFolder.back() == '/') r.InitialFolder.pop_back();
  }
  return r;
}

std::optional<std::string> ProjectFileCommands::ShowFileDialog(FileDialogKind kind,
                                                               std::string& initialPath) {
  DialogCancelled = false;
  std::optional<std::string> chosen = dialogs_.ChooseFile(DialogRequest(kind, initialPath));
  // An empty answer counts as cancelled, like no answer, and is reported with the dialog-cancelled
  // error.
  if (!chosen || chosen->empty()) {
    DialogCancelled = true;
    messages_.ReportError(AppError::FromNumber(ErrorNumber::kDialogCancelled), true);
    return std::nullopt;
  }
  // The callers pass OpenDialogPath, SaveDialogPath or a local copy, so the next dialog of that
  // kind starts where this one ended.
  initialPath = *chosen;
  return chosen;
}

}  // namespace kovra
