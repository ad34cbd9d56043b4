// File and folder tests, path parts, the private temporary folder and file copy.
#include "app/shell/filehelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/shell/messages.h"
#include "tests/support/recordingpresenter.h"
#include "tests/support/testfiles.h"

namespace kovra {
namespace {

using test::RecordingPresenter;

namespace fs = std::filesystem;

// Fixture that gives each test a scratch folder under the system temp folder and a Messages object
// whose boxes go to the recording presenter, where tests read their prompts and titles.
class FileHelpersTest : public ::testing::Test {
protected:
  FileHelpersTest() : messages(presenter) {
    // The process id in the folder name gives each test process its own folder, so separate runs
    // do not clear each other's files.
    root = fs::temp_directory_path() / ("kovra-files-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The prefix must be set before SetMessageTitles builds the titles, or the FolderExists box
    // would be titled plain "Error" instead of "Project Description: Error".
    messages.MessagePrefixes[MessageTitles::kDescription] = "Project Description: ";
    messages.SetMessageTitles(MessageTitles::kDescription);
  }
  // remove_all also clears whatever a failed test left behind, so the next test starts from an
  // empty folder.
  ~FileHelpersTest() override { fs::remove_all(root); }
  // Binary mode keeps the "\r\n" in CopyTextFile's input from being changed on the way to disk.
  void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  fs::path root;
  RecordingPresenter presenter;
  // Declared after presenter because members are built in declaration order, and the constructor
  // hands presenter to Messages.
  Messages messages;
};

TEST_F(FileHelpersTest, FileExistsOnlyForVisibleFiles) {
  Write(root / "mine.KVN", "x");
  // A leading dot makes the file count as hidden, and FileExists is false for it just as for a
  // folder, a missing path and an empty string.
  Write(root / ".hidden", "x");
  EXPECT_TRUE(FileExists((root / "mine.KVN").string()));
  EXPECT_FALSE(FileExists((root / ".hidden").string()));
  EXPECT_FALSE(FileExists(root.string()));
  EXPECT_FALSE(FileExists((root / "missing").string()));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileHelpersTest, FolderExists) {
  EXPECT_TRUE(FolderExists(root.string(), true));
  EXPECT_TRUE(FolderExists(root.string() + "/", true));
  // A missing folder shows no box even with messages given; only the 5001-character path below is
  // reported, as "Invalid path".
  EXPECT_FALSE(FolderExists((root / "none").string(), false, &messages));
  EXPECT_TRUE(presenter.boxes.empty());
  const std::string tooLong = "/" + std::string(5000, 'x');
  EXPECT_FALSE(FolderExists(tooLong, false, &messages));
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Invalid path: " + tooLong);
  EXPECT_EQ(presenter.boxes[0].title, "Project Description: Error");
}

TEST_F(FileHelpersTest, FileTitle) {
  EXPECT_EQ(FileTitle("/a/b/mine.KVN", false), "mine.KVN");
  EXPECT_EQ(FileTitle("/a/b/mine.KVN", true), "mine");
  // The cut starts at the first dot that is not the leading one: "a.b.KVN" gives "a", while
  // ".hidden.KVN" keeps its leading dot.
  EXPECT_EQ(FileTitle("/a/a.b.KVN", true), "a");
  EXPECT_EQ(FileTitle("/a/.hidden.KVN", true), ".hidden");
  EXPECT_EQ(FileTitle("plain", true), "plain");
  EXPECT_EQ(FileTitle("", true), "");
  // A path ending in a separator has no file name, so the result is empty and the box quotes the
  // last folder with its slash, "b/".
  EXPECT_EQ(FileTitle("/a/b/", false, &messages), "");
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Error in filename: b/");
}

TEST_F(FileHelpersTest, TempFolderIsPrivate) {
  // With XDG_RUNTIME_DIR pointing at root, the folder is made inside root and the "/fallback/"
  // argument is not used.
  const test::ScopedEnv runtime("XDG_RUNTIME_DIR", root.string());
  const std::string folder = TempFolderPath("/fallback/");
  EXPECT_EQ(folder, (root / "kovra-nemba").string() + "/");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // Only the mode bits are compared: the owner may read, write and enter, and group and others get
  // nothing.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FileHelpersTest, CopyTextFileCopiesBytes) {
  // Mixed line endings and a last line with no newline show that the copy is byte for byte.
  Write(root / "a.KVN", "line1\nline2\r\nno end");
  EXPECT_TRUE(CopyTextFile((root / "a.KVN").string(), (root / "b.KVN").string(), &messages));
  EXPECT_EQ(test::ReadFile(root / "b.KVN"), "line1\nline2\r\nno end");
  // Each failure adds a single box: a missing source names the source, and a destination in a
  // missing folder names the destination as the TMP file.
  EXPECT_FALSE(CopyTextFile((root / "none.KVN").string(), (root / "c.KVN").string(), &messages));
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].prompt, "Requested File not found: " + (root / "none.KVN").string());
  EXPECT_FALSE(CopyTextFile((root / "a.KVN").string(), (root / "no/such/c.KVN").string(), &messages));
  EXPECT_EQ(presenter.boxes.back().prompt,
            "File I/O problem with TMP file: " + (root / "no/such/c.KVN").string());
}

// A name as long as a name can be leaves no room for the temporary's tag: the
// save then takes the short form and still replaces the file whole.
TEST_F(FileHelpersTest, SaveReplacesFilesOfEveryNameLength) {
  // Each pass writes "old", narrows the mode to owner read-write plus group read, and saves "new"
  // asking for 0644.
  for (const std::size_t length : {std::size_t{5}, std::size_t{240}, std::size_t{255}}) {
    const fs::path target = root / std::string(length, 'n');
    Write(target, "old");
    // This mode differs from the 0644 passed to the save, so the check after it shows that the
    // existing file's permissions win over the requested mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(SaveFileReplacing(target.string(), "new", 0644), 0) << length;
    EXPECT_EQ(test::ReadFile(target), "new") << length;
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << length;
    // Listing root after the save shows that no temporary file is left beside the target.
    std::vector<fs::path> left(fs::directory_iterator(root), fs::directory_iterator{});
    EXPECT_EQ(left, std::vector<fs::path>{target}) << length;
    // Removing the target keeps the next pass's listing down to that pass's own file.
    fs::remove(target);
  }
  // A missing parent folder makes the save return the errno value ENOENT, where success returns 0.
  EXPECT_EQ(SaveFileReplacing((root / "none" / "x.KVN").string(), "new", 0644), ENOENT);
}

}  // namespace
}  // namespace kovra
