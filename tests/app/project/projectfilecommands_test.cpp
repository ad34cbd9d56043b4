// The File menu's project commands, run against scripted dialogs and message boxes.
#include "app/project/projectfilecommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/project/projectcommandhost.h"
#include "app/project/projectconversion.h"
#include "app/project/projectfile.h"
#include "app/project/unitfactors.h"
#include "app/shell/settings.h"
#include "projectfiletestdata.h"
#include "tests/support/recordingmessages.h"
#include "tests/support/scriptedfiledialogs.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;
using test::ProjectDataPath;
using test::ReadFixture;
using test::ScriptedFileDialogs;

// Counts each host callback, so tests can check how often pages were cleared, forms shown and
// files added to the recent list. SetBusy raises and lowers a depth that must be zero again when
// the fixture ends.
class RecordingHost : public ProjectCommandHost {
public:
  void ClearReportPages() override { ++pagesCleared; }
  void SetMainCaption() override { ++captions; }
  void AddRecentFile(const std::string& path) override { recent.push_back(path); }
  void ShowParameterForm() override { ++parameterForms; }
  void ShowDescriptionDialog() override { ++descriptionDialogs; }
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  int pagesCleared = 0, captions = 0, parameterForms = 0, descriptionDialogs = 0, busyDepth = 0;
  std::vector<std::string> recent;
};

using test::ReadFile;
using test::WriteFile;

// Wires the commands to the fixture's own state, settings, message log, presenter, scripted
// dialogs and host. Members are built in declaration order, so commands comes after everything it
// is given.
class ProjectFileCommandsTest : public ::testing::Test {
protected:
  ProjectFileCommandsTest() : commands(state, settings, rec.messages, rec.presenter, dialogs, host) {
    // With this off, opening a file shows no parameter form unless a test turns it on.
    settings.options.ShowInputScreenOnLoad = 0;
  }
  ~ProjectFileCommandsTest() override {
    // A test may leave the folder read-only; the scratch folder removes it afterwards.
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, ignored);
    // Every SetBusy(true) made by a command must be matched by SetBusy(false), on failure paths
    // too.
    EXPECT_EQ(host.busyDepth, 0);
  }

  // A project with unsaved changes, named after a file in the test folder.
  void MakeUnsavedProject() {
    // The file name points into the scratch folder, but no file is written there, so tests can
    // tell whether a save happened.
    state.FileName = (folder / "current.KVN").string();
    state.ProjectTitle = "Current";
    state.ProjParms.EntryHeight = 6;
    state.ProjParms.NumberEntries = 3;
    state.ProjParms.EntryCenters[1] = state.ProjParms.EntryCenters[2] = 60;
    state.ProjectSaved = false;
    state.ProjectEmpty = false;
    state.ProjectHasData = true;
  }

  test::ScratchFolder scratch;
  // Initialized from scratch, which is declared just above and is therefore constructed first.
  const fs::path folder = scratch.Path();
  ProjectState state;
  AppSettings settings;
  test::RecordingMessages rec;
  ScriptedFileDialogs dialogs;
  RecordingHost host;
  ProjectFileCommands commands;
};

// Checks the whole effect of a successful Open: state, recent list, host calls, log line and
// dialog request. The trailing slash of DataPath is dropped from the first dialog's folder, and
// the proposed name is "Untitled".
TEST_F(ProjectFileCommandsTest, OpenReadsTheFileAndHandsItToTheRecentList) {
  settings.options.ShowInputScreenOnLoad = 1;
  settings.settings.DataPath = "/data/projects/";
  const std::string path = ProjectDataPath("sample_602.KVN");
  dialogs.answers = {path};
  ASSERT_TRUE(commands.FileMenuOpen());
  EXPECT_EQ(state.FileName, path);
  EXPECT_EQ(state.ProjParms, test::SampleDocument().Parms);
  EXPECT_EQ(state.CalcParms, state.ProjParms);
  EXPECT_EQ(state.FileVersion, 53);
  EXPECT_EQ(state.ProjectTitle, "Sample Mine");
  EXPECT_TRUE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectEmpty);
  EXPECT_TRUE(state.ProjectHasData);
  EXPECT_EQ(host.recent, std::vector<std::string>{path});
  EXPECT_EQ(host.parameterForms, 1);
  EXPECT_EQ(host.pagesCleared, 1);
  EXPECT_EQ(commands.OpenDialogPath, path);
  EXPECT_NE(rec.messages.HistoryText().find("Opening: " + path), std::string::npos);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].MustExist);
  EXPECT_EQ(dialogs.requests[0].Filters[1].first, "KOVRA Files");
  EXPECT_EQ(dialogs.requests[0].Filters[1].second, "*.KVN *.kvn");
  EXPECT_EQ(dialogs.requests[0].SelectedFilter, 1);
  EXPECT_EQ(dialogs.requests[0].InitialFolder, "/data/projects");
  EXPECT_EQ(dialogs.requests[0].FileName, "Untitled");

  // The next Open starts where the last one ended.
  dialogs.answers = {std::nullopt};
  // A cancelled dialog makes FileMenuOpen return false with the project unchanged. That dialog
  // still started in the last file's folder and proposed that file's name.
  EXPECT_FALSE(commands.FileMenuOpen());
  EXPECT_EQ(dialogs.requests[1].InitialFolder, fs::path(path).parent_path().string());
  EXPECT_EQ(dialogs.requests[1].FileName, "sample_602.KVN");
  EXPECT_EQ(state.FileName, path);
}

struct BadFile {
  const char* name;
  const char* from;  // replaced in the sample file ("" to cut the file at `to`'s length)
  const char* to;
};

class RefusedOpen : public ProjectFileCommandsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedOpen, ShowsInvalidFileFormatAndKeepsTheProject) {
  std::string text = ReadFixture("sample_603.KVN");
  const BadFile& bad = GetParam();
  // An empty from cuts the sample to the length of to. That text is the sample's own opening, so
  // the cut falls inside the description.
  if (*bad.from == '\0') {
    text.resize(std::string(bad.to).size());
  } else {
    // find is not checked against npos, so every from must occur in the sample.
    text.replace(text.find(bad.from), std::string(bad.from).size(), bad.to);
  }
  const fs::path path = folder / "bad.KVN";
  WriteFile(path, text);
  MakeUnsavedProject();
  state.ProjectSaved = true;  // no save prompt in the way
  const ProjectState before = state;

  EXPECT_FALSE(commands.LoadProjFile(path.string()));
  EXPECT_EQ(state, before);
  EXPECT_EQ(rec.presenter.Prompts(), std::vector<std::string>{"Invalid file format"});
  EXPECT_TRUE(host.recent.empty());
}

// Each from string includes the surrounding CR LF so that it matches a whole line, not digits
// inside another value.
INSTANTIATE_TEST_SUITE_P(
    ProjectFileCommands, RefusedOpen,
    ::testing::Values(BadFile{"BadTag", "KOVRA_603", "KOVRA_604"},
                      BadFile{"TruncatedFile", "",
                              "KOVRA_603\r\n 0 \r\nSample Mine\r\n##StartDesc##\r\nPanel"},
                      BadFile{"ElevenEntries", "\r\n 4 \r\n", "\r\n 11 \r\n"},
                      BadFile{"BadLoadingCondition", "\r\n 1 \r\n 2 \r\n", "\r\n 1 \r\n 4 \r\n"},
                      BadFile{"NotANumber", "\r\n1000\r\n", "\r\nabc\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened reaches the general error box, whose prompt starts with "Error
// occurred: ", instead of the format message.
TEST_F(ProjectFileCommandsTest, MissingFileGoesToTheErrorHandlerAndKeepsTheProject) {
  MakeUnsavedProject();
  state.ProjectSaved = true;
  const ProjectState before = state;
  EXPECT_FALSE(commands.LoadProjFile((folder / "nowhere.KVN").string()));
  EXPECT_EQ(state, before);
  ASSERT_EQ(rec.presenter.boxes.size(), 1u);
  EXPECT_EQ(rec.presenter.boxes[0].prompt.rfind("Error occurred: ", 0), 0u);
}

// The save prompt before Open: Yes saves first, No discards, Cancel stops.
TEST_F(ProjectFileCommandsTest, SavePromptCancelStopsTheOpen) {
  MakeUnsavedProject();
  const ProjectState before = state;
  rec.presenter.answers = {MsgResult::kCancel};
  EXPECT_FALSE(commands.LoadProjFile(ProjectDataPath("sample_603.KVN")));
  EXPECT_EQ(state, before);
  ASSERT_EQ(rec.presenter.boxes.size(), 1u);
  EXPECT_EQ(rec.presenter.boxes[0].prompt, "Save changes to: " + before.FileName + "?");
  // Only the low four bits are compared, so other bits of the style cannot affect the check.
  EXPECT_EQ(rec.presenter.boxes[0].style & 0x0F, MsgStyle::kYesNoCancel);
  // Cancel writes nothing, so the current project's file still does not exist.
  EXPECT_FALSE(fs::exists(before.FileName));
}

TEST_F(ProjectFileCommandsTest, SavePromptNoDiscardsTheChanges) {
  MakeUnsavedProject();
  const std::string previous = state.FileName;
  rec.presenter.answers = {MsgResult::kNo};
  EXPECT_TRUE(commands.LoadProjFile(ProjectDataPath("sample_603.KVN")));
  // No skips the save, so the current file is never created, and the sample's entry height 7
  // replaces 6.
  EXPECT_FALSE(fs::exists(previous));
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);
}

// Yes writes the current project under its own name, and only then does the open read the sample.
TEST_F(ProjectFileCommandsTest, SavePromptYesSavesThePreviousProjectFirst) {
  MakeUnsavedProject();
  const std::string previous = state.FileName;
  rec.presenter.answers = {MsgResult::kYes};
  EXPECT_TRUE(commands.LoadProjFile(ProjectDataPath("sample_603.KVN")));
  const ProjectReadResult saved = ReadProjectFile(ReadFile(previous), 0);
  ASSERT_TRUE(saved.Document);
  EXPECT_EQ(saved.Document->ProjectTitle, "Current");
  EXPECT_EQ(saved.Document->Parms.EntryHeight, 6);
  EXPECT_EQ(state.ProjParms.EntryHeight, 7);  // and then the open went on
}

// Yes on an untitled project needs Save As. Cancelling that dialog stops the open, leaves the
// state equal and sets DialogCancelled.
TEST_F(ProjectFileCommandsTest, SavePromptYesWithCancelledSaveAsStopsTheOpen) {
  MakeUnsavedProject();
  state.FileName = kUntitledName;
  const ProjectState before = state;
  rec.presenter.answers = {MsgResult::kYes};
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(commands.LoadProjFile(ProjectDataPath("sample_603.KVN")));
  EXPECT_EQ(state, before);
  EXPECT_TRUE(commands.DialogCancelled);
}

// The save goes into a folder that does not exist, so it fails and its error box takes the
// scripted Ok. The open then stops with the project still unsaved.
TEST_F(ProjectFileCommandsTest, SavePromptYesWithFailedSaveStopsTheOpen) {
  MakeUnsavedProject();
  state.FileName = (folder / "missing-folder" / "current.KVN").string();
  const ProjectState before = state;
  rec.presenter.answers = {MsgResult::kYes, MsgResult::kOk};
  EXPECT_FALSE(commands.LoadProjFile(ProjectDataPath("sample_603.KVN")));
  EXPECT_EQ(state.ProjParms, before.ProjParms);
  EXPECT_EQ(state.FileName, before.FileName);
  EXPECT_FALSE(state.ProjectSaved);
  ASSERT_EQ(rec.presenter.boxes.size(), 2u);
  EXPECT_EQ(rec.presenter.boxes[1].prompt.rfind("Error occurred: ", 0), 0u);
}

// A lower-case "untitled" also counts as having no name, so Save opens a Save As dialog that
// confirms overwriting and adds the KVN suffix. The chosen path becomes the file name and enters
// the recent list.
TEST_F(ProjectFileCommandsTest, SaveOfAnUntitledProjectAsksForANameAndWritesIt) {
  MakeUnsavedProject();
  state.FileName = "untitled";
  const fs::path target = folder / "chosen.KVN";
  dialogs.answers = {target.string()};
  ASSERT_TRUE(commands.FileMenuSaveCommand(false));
  EXPECT_EQ(state.FileName, target.string());
  EXPECT_TRUE(state.ProjectSaved);
  EXPECT_EQ(host.recent, std::vector<std::string>{target.string()});
  EXPECT_EQ(dialogs.requests[0].Kind, FileDialogKind::kSaveAs);
  EXPECT_TRUE(dialogs.requests[0].ConfirmOverwrite);
  EXPECT_EQ(dialogs.requests[0].DefaultSuffix, "KVN");
  const ProjectReadResult saved = ReadProjectFile(ReadFile(target), 0);
  ASSERT_TRUE(saved.Document);
  EXPECT_EQ(saved.Document->Parms, state.ProjParms);
  EXPECT_NE(rec.messages.HistoryText().find("Saving: " + target.string()), std::string::npos);
}

TEST_F(ProjectFileCommandsTest, CancelledSaveAsChangesNothing) {
  MakeUnsavedProject();
  const ProjectState before = state;
  dialogs.answers = {std::nullopt};
  // true forces Save As even though the project already has a file name.
  EXPECT_FALSE(commands.FileMenuSaveCommand(true));
  EXPECT_EQ(state, before);
  EXPECT_TRUE(commands.DialogCancelled);
  EXPECT_TRUE(host.recent.empty());
}

// Permissions do not stop root: run the save as an unprivileged user when the tests run as root.
class UnprivilegedScope {
public:
  // seteuid changes only the effective user id, so the saved id stays root and the destructor can
  // switch back.
  UnprivilegedScope() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~UnprivilegedScope() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }

private:
  bool wasRoot_;
};

// The folder loses owner write permission, so the save cannot create or rename entries in it. The
// old file's text must survive whole, and the project stays unsaved.
TEST_F(ProjectFileCommandsTest, FailedSaveKeepsTheOldFileWhole) {
  MakeUnsavedProject();
  const std::string oldText = ReadFixture("sample_603.KVN");
  WriteFile(state.FileName, oldText);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  {
    UnprivilegedScope unprivileged;
    EXPECT_FALSE(commands.FileMenuSave(false));
  }
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(state.FileName), oldText);
  EXPECT_FALSE(state.ProjectSaved);
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "current.KVN");  // no temporary left
}

// After the save, the file holds the newest tag and the folder holds exactly one file.
TEST_F(ProjectFileCommandsTest, SaveReplacesTheFileWithoutLeavingATemporary) {
  MakeUnsavedProject();
  WriteFile(state.FileName, "old");
  ASSERT_TRUE(commands.FileMenuSave(false));
  EXPECT_EQ(ReadFile(state.FileName).substr(0, 11), "KOVRA_603\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
}

// A save clears what a killed save of this project left, never the user's own copies beside it.
TEST_F(ProjectFileCommandsTest, SaveKeepsTheUsersCopiesAndClearsItsOwnStaleTemporary) {
  MakeUnsavedProject();
  // All three files get the same age, so only the name separates the temporary, which is removed,
  // from the user's copies, which stay.
  const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const char* name : {".current.KVN.backup", ".current.KVN.before", ".current.KVN.kovra-tmp.Ab12Cd"}) {
    WriteFile(folder / name, name);
    fs::last_write_time(folder / name, twoMinutesAgo);
  }
  ASSERT_TRUE(commands.FileMenuSave(false));
  EXPECT_EQ(ReadFile(folder / ".current.KVN.backup"), ".current.KVN.backup");
  EXPECT_EQ(ReadFile(folder / ".current.KVN.before"), ".current.KVN.before");
  EXPECT_FALSE(fs::exists(folder / ".current.KVN.kovra-tmp.Ab12Cd"));
}

// A zero entry count becomes one in the state before writing, so the written file is one the
// reader accepts.
TEST_F(ProjectFileCommandsTest, SaveTurnsAnEntryCountOfZeroIntoOne) {
  MakeUnsavedProject();
  state.ProjParms.NumberEntries = 0;
  ASSERT_TRUE(commands.FileMenuSave(false));
  EXPECT_EQ(state.ProjParms.NumberEntries, 1);
  EXPECT_TRUE(ReadProjectFile(ReadFile(state.FileName), 0).Document);
}

// An imported project has no file of its own: it counts as unsaved, so that no
// command drops it without the save question.
TEST_F(ProjectFileCommandsTest, ImportLeavesAnUntitledUnsavedProjectAndCalcParmsAlone) {
  // Spare and CalcParms are given marked values to show that the import keeps Spare and leaves
  // CalcParms alone.
  state.ProjParms.Spare = 7;
  state.CalcParms.EntryHeight = 99;
  const ProjectParms calcBefore = state.CalcParms;
  const std::string path = ProjectDataPath("zunda_sample.ZND");
  dialogs.answers = {path};
  ASSERT_TRUE(commands.FileMenuImport());
  // The imported project takes the untitled name, metric units, file version 0 and no recent-list
  // entry.
  EXPECT_EQ(state.FileName, "Untitled");
  EXPECT_EQ(state.Units, UnitSystem::kMetric);
  EXPECT_EQ(state.ProjParms.DepthCover, 300);
  EXPECT_EQ(state.ProjParms.Spare, 7);
  EXPECT_EQ(state.CalcParms, calcBefore);
  EXPECT_FALSE(state.ProjectSaved);
  EXPECT_FALSE(state.ProjectEmpty);
  EXPECT_EQ(state.FileVersion, 0);
  EXPECT_TRUE(host.recent.empty());
  EXPECT_EQ(dialogs.requests[0].Title, "Import ZUNDA Project Files");
  EXPECT_EQ(dialogs.requests[0].Filters[1],
            (std::pair<std::string, std::string>{"ZUNDA Files", "*.ZND *.znd"}));
  EXPECT_EQ(dialogs.requests[0].DefaultSuffix, "ZND");
  EXPECT_EQ(dialogs.requests[0].FileName, "") << "the current project's name is no sibling file";

  // New now asks before the import is dropped.
  rec.presenter.answers = {MsgResult::kCancel};
  EXPECT_FALSE(commands.FileMenuNew());
  EXPECT_EQ(rec.presenter.boxes.back().prompt, "Save changes to: Untitled?");
  EXPECT_EQ(state.ProjParms.DepthCover, 300);
}

// A conversion names the project "Metric_..." beside the old file; a file of that
// name already there is replaced only after the save dialog's own question.
TEST_F(ProjectFileCommandsTest, FirstSaveOfAConvertedProjectAsksBeforeReplacingAFileOfItsNewName) {
  // ConvertProjectUnits renames the project to Metric_current.KVN in the same folder, where a
  // different file already sits.
  MakeUnsavedProject();
  const fs::path taken = folder / "Metric_current.KVN";
  WriteFile(taken.string(), "someone else's project");
  ConvertProjectUnits(state, UnitSystem::kMetric);
  ASSERT_EQ(state.FileName, taken.string());

  // Because the new name is taken, the first Save opens Save As with that name and folder
  // proposed. Cancelling leaves the other file untouched.
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(commands.FileMenuSave(false));
  EXPECT_EQ(ReadFile(taken.string()), "someone else's project");
  EXPECT_FALSE(state.ProjectSaved);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].Kind, FileDialogKind::kSaveAs);
  EXPECT_TRUE(dialogs.requests[0].ConfirmOverwrite);
  EXPECT_EQ(dialogs.requests[0].FileName, "Metric_current.KVN");
  EXPECT_EQ(dialogs.requests[0].InitialFolder, folder.string());

  dialogs.answers = {taken.string()};  // the user confirmed the replacement in the dialog
  ASSERT_TRUE(commands.FileMenuSave(false));
  EXPECT_EQ(ReadFile(taken.string()).substr(0, 10), "KOVRA_603\r");
  EXPECT_TRUE(commands.FileMenuSave(false)) << "once written under its name, Save asks no more";
  EXPECT_EQ(dialogs.requests.size(), 2u);
}

// When no file has the converted name, Save writes straight to it without any dialog.
TEST_F(ProjectFileCommandsTest, ConvertedProjectWhoseNewNameIsFreeSavesWithoutADialog) {
  MakeUnsavedProject();
  ConvertProjectUnits(state, UnitSystem::kMetric);
  ASSERT_TRUE(commands.FileMenuSave(false));
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(fs::exists(folder / "Metric_current.KVN"));
}

// Cancelling the import dialog keeps both the file name and the parameters.
TEST_F(ProjectFileCommandsTest, CancelledImportKeepsTheProjectsName) {
  MakeUnsavedProject();
  const ProjectState before = state;
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(commands.FileMenuImport());
  EXPECT_EQ(state.FileName, before.FileName);
  EXPECT_EQ(state.ProjParms, before.ProjParms);
}

// New asks the save question first, and Cancel leaves the state equal. No starts an untitled,
// empty project in the default units and shows the description dialog once.
TEST_F(ProjectFileCommandsTest, NewAsksAboutUnsavedChangesAndUsesTheDefaultUnits) {
  MakeUnsavedProject();
  settings.settings.DefaultUnits = UnitSystem::kMetric;
  settings.options.ShowInputScreenOnLoad = 1;
  const ProjectState before = state;
  rec.presenter.answers = {MsgResult::kCancel};
  EXPECT_FALSE(commands.FileMenuNew());
  EXPECT_EQ(state, before);

  rec.presenter.answers = {MsgResult::kNo};
  EXPECT_TRUE(commands.FileMenuNew());
  EXPECT_EQ(state.FileName, "Untitled");
  EXPECT_EQ(state.Units, UnitSystem::kMetric);
  // The metric default strength is exactly 900 psi divided by kPsiPerMPa, unrounded.
  EXPECT_EQ(state.ProjParms.CoalStrength, 900.0 / kPsiPerMPa);
  EXPECT_TRUE(state.ProjectEmpty);
  EXPECT_EQ(host.descriptionDialogs, 1);
}

}  // namespace
}  // namespace kovra
