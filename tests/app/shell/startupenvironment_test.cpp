// The window-free start: user folders in a temporary home, the settings file
// check, example projects and the command-line path.
#include "app/shell/startupenvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/inifile.h"
#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

class StartupTest : public ::testing::Test {
protected:
  // The member initializers run in declaration order, so presenter must stay declared before
  // messages and messages before env; reordering the fields below would hand unbuilt objects to
  // Messages or StartupEnvironment.
  StartupTest() : messages(presenter), env(messages) {
    // The process id keeps the temporary home apart for each test process, and remove_all clears
    // anything an earlier run with the same id left behind.
    home = fs::temp_directory_path() / ("kovra-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "Documents");
    fs::create_directories(home / "opt/bin");
    fs::create_directories(home / "share/examples");
    inputs.executablePath = (home / "opt/bin/KOVRA-NEMBA").string();
    // The bases are documents, desktop and home, in that order, matching the fields assigned in
    // FolderFallbacks; no Desktop folder is created, so that base never exists here.
    inputs.folderBases = {(home / "Documents").string(), (home / "Desktop").string(), home.string()};
    inputs.defaultProportionalFont = "Liberation Sans";
    inputs.shareFolder = (home / "share").string();
  }
  // Deleting the whole home undoes every folder and file a test created, including the settings
  // file and copied examples.
  ~StartupTest() override { fs::remove_all(home); }

  // The trailing slash lets callers append relative names directly, as IniPath does.
  std::string Documents() const { return (home / "Documents").string() + "/"; }
  std::string IniPath() const { return Documents() + "MyHalvestrom/KOVRA-NEMBA.INI"; }
  // The settings file lives inside MyHalvestrom, so that folder must exist before the file can be
  // written.
  void WriteIni(const std::string& text) {
    fs::create_directories(Documents() + "MyHalvestrom");
    WriteFile(IniPath(), text);
  }

  fs::path home;
  RecordingPresenter presenter;
  Messages messages;
  StartupEnvironment env;
  StartupInputs inputs;
};

// With no settings file present, one Run derives every folder from the executable path and the
// first existing base, creates the tree, writes a default settings file and shows no message box.
TEST_F(StartupTest, FirstStartCreatesFoldersAndAFreshSettingsFile) {
  env.Run(inputs);
  // AppFolder is the executable's directory plus a slash: home/opt/bin/KOVRA-NEMBA gives
  // home/opt/bin/.
  EXPECT_EQ(env.folders.AppFolder, (home / "opt/bin").string() + "/");
  EXPECT_EQ(env.folders.UserRootFolder, Documents() + "MyHalvestrom/");
  EXPECT_EQ(env.folders.UserTempFolder, Documents() + "MyHalvestrom/Temp/");
  EXPECT_EQ(env.folders.ProductDataFolder, Documents() + "MyHalvestrom/KOVRA-NEMBA/");
  EXPECT_EQ(env.folders.ProductTempFolder, Documents() + "MyHalvestrom/KOVRA-NEMBA/Temp/");
  EXPECT_TRUE(fs::is_directory(env.folders.ProductTempFolder));
  EXPECT_EQ(env.IniFilePath, IniPath());
  EXPECT_EQ(env.DescTempFile, Documents() + "MyHalvestrom/Temp/~tmpdesc.tmp");

  // Reading the file back from disk checks what Run actually wrote, not only the in-memory
  // settings.
  const IniFile ini(ReadFile(IniPath()));
  EXPECT_EQ(ini.Read("Version", "INIFileVersion"), "050817");
  EXPECT_EQ(ini.Read("Settings", "DisplayHistoryWin"), "0");
  EXPECT_EQ(ini.Read("Settings", "DataPath"), env.folders.ProductDataFolder);
  EXPECT_EQ(ini.Read("Graph", "GraphTitle"), env.texts.ProgramTitle + " - Nembaform");
  EXPECT_EQ(ini.Read("KOVRAOptions", "iOptDir"), "3");

  EXPECT_TRUE(env.SettingsFileUsable());
  // 4096 comes from the written file; the built-in fallback in
  // UnusableSettingsFileNeverStopsTheStart gives 2048, so this value tells the two paths apart.
  EXPECT_EQ(env.settings.settings.MaxDisplaySize, 4096);
  EXPECT_EQ(messages.DisplayHistoryWin, 0);
  EXPECT_EQ(messages.HistoryText(), "");
  EXPECT_TRUE(presenter.boxes.empty());
  EXPECT_EQ(messages.MessagePrefixes[MessageTitles::kOptions], "Program Options: ");
  EXPECT_EQ(messages.ProgramTitle, env.texts.ProgramTitle);
  EXPECT_EQ(env.CommandLinePath(), "");
}

// A file with the expected version is loaded as it stands, except RoundKOVRASF, which is reset at
// every start.
TEST_F(StartupTest, SettingsAreKeptAcrossStarts) {
  WriteIni(
      "[Version]\nINIFileVersion=050817\n[Settings]\nDefaultUnits=1\nDisplayHistoryWin=1\n"
      "LoadLastInputFile=1\n[FileMenu]\nMaxLastFiles=1\nLastFile1=a.KVN\nLastFileMode1=1\n"
      "LastFileLong1=/p/a.KVN\n[KOVRAOptions]\nRoundKOVRASF=2\n");
  env.Run(inputs);
  EXPECT_EQ(env.settings.settings.DefaultUnits, 1);
  EXPECT_EQ(env.settings.options.RoundKOVRASF, 0);  // forced at every start
  EXPECT_EQ(messages.DisplayHistoryWin, 1);
  // LoadLastInputFile=1 plus a recent entry makes reopening expected; the recent lists are indexed
  // from 1, matching LastFileLong1.
  EXPECT_TRUE(env.ShouldReopenLastProject());
  EXPECT_EQ(env.settings.recent.LastFileLong[1], "/p/a.KVN");
}

// A file with any other INIFileVersion is thrown away: its values are ignored, defaults are used
// and the file is rewritten with the current version.
TEST_F(StartupTest, OldLayoutIsReplacedByDefaults) {
  WriteIni("[Version]\nINIFileVersion=050816\n[Settings]\nDefaultUnits=1\n");
  env.Run(inputs);
  EXPECT_EQ(env.settings.settings.DefaultUnits, 0);
  const IniFile ini(ReadFile(IniPath()));
  EXPECT_EQ(ini.Read("Version", "INIFileVersion"), "050817");
  EXPECT_EQ(ini.Read("Settings", "DefaultUnits"), "0");
  EXPECT_TRUE(env.SettingsFileUsable());
}

TEST_F(StartupTest, UnusableSettingsFileNeverStopsTheStart) {
  // A folder where the file should be: it can be neither read, deleted nor replaced.
  fs::create_directories(fs::path(IniPath()) / "blocker");
  env.Run(inputs);
  EXPECT_FALSE(env.SettingsFileUsable());
  // Exactly one message box is expected, and Run still completes with built-in values; the
  // blocking folder is left untouched.
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_NE(presenter.boxes[0].prompt.find("built-in settings"), std::string::npos);
  EXPECT_EQ(env.settings.settings.MaxDisplaySize, 2048);  // built-in values
  EXPECT_EQ(env.settings.options.iOptDir, 3);
  EXPECT_TRUE(fs::is_directory(IniPath()));
}

TEST_F(StartupTest, FolderFallbacks) {
  // Documents points at a missing folder and desktop is empty, so the third base, home itself,
  // must be chosen.
  inputs.folderBases.documents = (home / "NoDocuments").string();
  inputs.folderBases.desktop = "";
  env.Run(inputs);
  EXPECT_EQ(env.folders.UserRootFolder, home.string() + "/MyHalvestrom/");

  // A second environment sharing the same messages starts from fresh state, so the earlier Run
  // cannot influence these results.
  StartupEnvironment second(messages);
  inputs.folderBases.documents = Documents();  // ends with the separator already
  fs::create_directories(Documents() + "MyHalvestrom/KOVRA-NEMBA");
  // A plain file where the product Temp folder belongs cannot be turned into a folder, so
  // ProductTempFolder must fall back to AppFolder.
  WriteFile(Documents() + "MyHalvestrom/KOVRA-NEMBA/Temp", "a file, not a folder");
  second.Run(inputs);
  // A base already ending in a separator must not produce a doubled slash.
  EXPECT_EQ(second.folders.UserRootFolder, Documents() + "MyHalvestrom/");
  EXPECT_EQ(second.folders.ProductDataFolder, Documents() + "MyHalvestrom/KOVRA-NEMBA/");
  EXPECT_EQ(second.folders.ProductTempFolder, second.folders.AppFolder);
}

TEST_F(StartupTest, NoBaseAtAllGivesTheProgramFolder) {
  // SetUserFolders called directly: when no base is usable, both the user root and the product
  // temp folder become the given program folder.
  const UserFolders folders = SetUserFolders("/app/", {"", "", (home / "none").string()}, "KOVRA-NEMBA");
  EXPECT_EQ(folders.UserRootFolder, "/app/");
  EXPECT_EQ(folders.ProductTempFolder, "/app/");
}

// Only .KVN files, in either case and not starting with a dot, are copied; notes.txt and
// .hidden.KVN are skipped, and a second start leaves an existing copy as the user changed it.
TEST_F(StartupTest, ExampleProjectsAreCopiedOnceAndNeverReplaced) {
  WriteFile(home / "share/examples/Panel.KVN", "KOVRA_603\n");
  WriteFile(home / "share/examples/lower.kvn", "KOVRA_603\n");
  WriteFile(home / "share/examples/.hidden.KVN", "x");
  WriteFile(home / "share/examples/notes.txt", "x");
  env.Run(inputs);
  // The vector comparison also fixes the order of the reported names.
  EXPECT_EQ(env.CopiedExamples(), (std::vector<std::string>{"Panel.KVN", "lower.kvn"}));
  const fs::path copy = env.folders.ProductDataFolder + "Panel.KVN";
  EXPECT_EQ(ReadFile(copy), "KOVRA_603\n");
  EXPECT_FALSE(fs::exists(env.folders.ProductDataFolder + ".hidden.KVN"));

  WriteFile(copy, "changed by the user");
  StartupEnvironment second(messages);
  second.Run(inputs);
  EXPECT_TRUE(second.CopiedExamples().empty());
  EXPECT_EQ(ReadFile(copy), "changed by the user");
}

TEST_F(StartupTest, BuildTreeFindsTheShippedExamples) {
  // Nothing beside a program: no shipped data, wherever it was built.
  inputs.shareFolder.clear();
  StartupEnvironment elsewhere(messages);
  elsewhere.Run(inputs);
  EXPECT_EQ(elsewhere.ShareFolder, "");

  // A program in the build tree finds the build's copy beside its bin/.
  inputs.executablePath = KOVRA_BIN_DIR "/KOVRA-NEMBA";
  // inputs.shareFolder is still cleared, so the share folder found here can only come from the
  // executable's location: bin/../share/kovra-nemba, normalized, with a trailing slash.
  env.Run(inputs);
  EXPECT_EQ(env.ShareFolder,
            fs::weakly_canonical(fs::path(KOVRA_BIN_DIR) / ".." / "share" / "kovra-nemba").string() + "/");
  ASSERT_FALSE(env.ShareFolder.empty());
  EXPECT_TRUE(fs::is_directory(env.ShareFolder + "examples"));
  EXPECT_FALSE(env.CopiedExamples().empty());
  for (const std::string& name : env.CopiedExamples())
    EXPECT_TRUE(fs::exists(env.folders.ProductDataFolder + name)) << name;
}

// CopyExampleFiles=0 in a current-version file switches copying off even though an example is
// waiting.
TEST_F(StartupTest, ExamplesAreNotCopiedWhenSwitchedOff) {
  WriteFile(home / "share/examples/Panel.KVN", "KOVRA_603\n");
  WriteIni("[Version]\nINIFileVersion=050817\n[Settings]\nCopyExampleFiles=0\n");
  env.Run(inputs);
  EXPECT_TRUE(env.CopiedExamples().empty());
}

// Options 0, 1 and 2 pick the app folder, the run folder argument or the home argument, each with
// the case name and a slash appended; option 3 gives the product temp folder without the case
// name.
TEST(CaseFileFolderTest, FollowsTheOption) {
  UserFolders folders{"/app/", "/d/MyHalvestrom/", "/d/MyHalvestrom/Temp/", "/d/MyHalvestrom/KOVRA-NEMBA/",
                      "/d/MyHalvestrom/KOVRA-NEMBA/Temp/"};
  EXPECT_EQ(CaseFileFolder(0, "Panel", folders, "/run/kovra-nemba/", "/home/u"), "/app/Panel/");
  EXPECT_EQ(CaseFileFolder(1, "Panel", folders, "/run/kovra-nemba/", "/home/u"), "/run/kovra-nemba/Panel/");
  EXPECT_EQ(CaseFileFolder(2, "Panel", folders, "/run/kovra-nemba/", "/home/u"), "/home/u/Panel/");
  EXPECT_EQ(CaseFileFolder(3, "Panel", folders, "/run/kovra-nemba/", "/home/u"),
            "/d/MyHalvestrom/KOVRA-NEMBA/Temp/");
}

// Arguments are joined with single spaces and surrounding quotes are removed, so a quoted path
// split at a blank is rebuilt; unquoted separate names are joined the same way, and no arguments
// give an empty path.
TEST(CommandLineTest, QuotesAreRemovedAndArgumentsJoined) {
  EXPECT_EQ(CommandLineProjectPath({"/home/u/My Projects/a.KVN"}), "/home/u/My Projects/a.KVN");
  EXPECT_EQ(CommandLineProjectPath({"\"/home/u/My", "Projects/a.KVN\""}), "/home/u/My Projects/a.KVN");
  EXPECT_EQ(CommandLineProjectPath({"a.KVN", "b.KVN"}), "a.KVN b.KVN");
  EXPECT_EQ(CommandLineProjectPath({}), "");
}

TEST(ProductNameTest, IsTheProgramFileNameInUpperCase) {
  EXPECT_EQ(ProductShortNameOf("/usr/bin/KOVRA-NEMBA"), "KOVRA-NEMBA");
  // The extension is dropped before upper-casing: kovra-nemba.bin gives KOVRA-NEMBA.
  EXPECT_EQ(ProductShortNameOf("/x/kovra-nemba.bin"), "KOVRA-NEMBA");
}

TEST(DecimalSymbolTest, ProcessReadsAndWritesWithADot) {
  // ForceDotDecimal must be paired with RestoreDecimalSeparator so the changed number format does
  // not outlast this test.
  ForceDotDecimal();
  EXPECT_EQ(std::to_string(2.5), "2.500000");
  RestoreDecimalSeparator();
}

}  // namespace
}  // namespace kovra
