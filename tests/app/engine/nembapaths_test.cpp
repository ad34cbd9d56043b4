// Tests of the laminated run's file names per folder option.
#include "app/engine/nembapaths.h"

#include <gtest/gtest.h>

#include "app/shell/userfolders.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  // Folder option passed to NembaInputFileName. The table covers options 0 to 3.
  int iOptDir;
  const char* projectPath;
  const char* caseFile;  // relative to the option folder
  const char* csvFile;
  // Run output file, relative to the option folder like the other three names.
  const char* runOut;
  // The case output sits one level below the run output, in a subfolder named after the project
  // base.
  const char* caseOut;
};

class NembaPathsTest : public ::testing::TestWithParam<PathCase> {};

// Each expected name is joined onto the same fixed folder, so the folder only prefixes the result
// and the table carries everything that varies between options.
TEST_P(NembaPathsTest, NamesFilesAfterTheProject) {
  const PathCase& c = GetParam();
  const fs::path folder = "/opt/folder";
  const NembaPaths paths = NembaInputFileName(c.projectPath, c.iOptDir, folder);
  EXPECT_EQ(paths.CaseFile, folder / c.caseFile);
  EXPECT_EQ(paths.CsvFile, folder / c.csvFile);
  EXPECT_EQ(paths.RunOutFile, folder / c.runOut);
  EXPECT_EQ(paths.CaseOutFile, folder / c.caseOut);
}

// Trace of the first case: option 3 with "/home/u/mine.second.KVN" cuts the base at the first dot,
// giving "mine", and puts the files straight in the folder. Options 0, 1 and 2 put every name one
// subfolder "mine/" deeper. The lambda names each instance after its name field, so that field
// must stay a valid test name.
INSTANTIATE_TEST_SUITE_P(
    PerFolderOption, NembaPathsTest,
    ::testing::Values(PathCase{"ProductTempCutsAtFirstDot", 3, "/home/u/mine.second.KVN", "mine.KVNM",
                               "mine_KVNM.csv", "mine.OUT", "mine/mine.OUT"},
                      PathCase{"NewProjectIsUntitled", 3, "Untitled", "Untitled.KVNM", "Untitled_KVNM.csv",
                               "Untitled.OUT", "Untitled/Untitled.OUT"},
                      PathCase{"ProgramFolderOwnSubfolder", 0, "/p/mine.KVN", "mine/mine.KVNM",
                               "mine/mine_KVNM.csv", "mine/mine.OUT", "mine/mine/mine.OUT"},
                      PathCase{"PrivateTempOwnSubfolder", 1, "/p/mine.KVN", "mine/mine.KVNM",
                               "mine/mine_KVNM.csv", "mine/mine.OUT", "mine/mine/mine.OUT"},
                      PathCase{"HomeOwnSubfolder", 2, "/p/mine.KVN", "mine/mine.KVNM", "mine/mine_KVNM.csv",
                               "mine/mine.OUT", "mine/mine/mine.OUT"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The lock is per project name and folder: beside the case file, hidden, and
// apart from every name a run of another project writes there.
TEST(NembaPaths, TheLockFileLiesBesideTheCaseFile) {
  // Option 0 puts the lock in the project's subfolder and option 3 directly in the folder. Either
  // way its name is a dot, the base, then ".lock".
  EXPECT_EQ(NembaInputFileName("/p/mine.KVN", 0, "/opt/folder").LockFile,
            fs::path("/opt/folder/mine/.mine.lock"));
  EXPECT_EQ(NembaInputFileName("/p/mine.KVN", 3, "/opt/folder").LockFile, fs::path("/opt/folder/.mine.lock"));
  // A leading dot is not taken as the cut, so ".mine.KVN" keeps the base ".mine" and the lock
  // gains a second dot.
  EXPECT_EQ(NembaInputFileName("/p/.mine.KVN", 3, "/opt/folder").LockFile,
            fs::path("/opt/folder/..mine.lock"));
}

TEST(NembaPaths, NamesWithoutUsableBaseGiveNoPaths) {
  // A path ending in a separator has no file name, and ".." and "..KVN" leave nothing before the
  // cut. Each must give an empty Base and CaseFile, and a failure is tagged with the path that
  // caused it.
  for (const char* projectPath : {"/p/folder/", "/p/..", "/p/..KVN"}) {
    const NembaPaths paths = NembaInputFileName(projectPath, 3, "/opt");
    EXPECT_TRUE(paths.Base.empty()) << projectPath;
    EXPECT_TRUE(paths.CaseFile.empty()) << projectPath;
  }
}

TEST(NembaOptionFolder, EachOptionSelectsItsFolder) {
  // The scratch folder stands in for all four roots, so each option's answer can be compared with
  // a known path.
  test::ScratchFolder scratch;
  UserFolders folders;
  folders.AppFolder = (scratch.Path() / "bin").string() + "/";
  folders.UserRootFolder = (scratch.Path() / "docs/MyHalvestrom").string() + "/";
  folders.ProductTempFolder = (scratch.Path() / "docs/MyHalvestrom/KOVRA/Temp").string() + "/";
  // These point the runtime folder used by option 1 and the home folder used by option 2 into the
  // scratch folder.
  test::ScopedEnv runtime("XDG_RUNTIME_DIR", scratch.Path().string());
  test::ScopedEnv home("HOME", (scratch.Path() / "home").string());
  fs::create_directories(scratch.Path() / "home");

  EXPECT_EQ(NembaOptionFolder(0, folders), fs::path(folders.AppFolder));
  const fs::path privateTemp = NembaOptionFolder(1, folders);
  // Both sides are normalised so a trailing separator on either side does not break the
  // comparison. Option 1 is the "kovra-nemba" subfolder of the runtime folder.
  EXPECT_EQ(privateTemp.lexically_normal(), (scratch.Path() / "kovra-nemba/").lexically_normal());
  // Masking with perms::all compares only the permission bits. The folder must exist after the
  // call and be open to its owner alone.
  EXPECT_EQ((fs::status(privateTemp).permissions() & fs::perms::all), fs::perms::owner_all);
  EXPECT_EQ(fs::path(NembaOptionFolder(2, folders)).lexically_normal(),
            (scratch.Path() / "home").lexically_normal());
  // Option 3 returns the product temp folder as given, trailing separator included.
  EXPECT_EQ(NembaOptionFolder(3, folders), fs::path(folders.ProductTempFolder));
}

}  // namespace
}  // namespace kovra
